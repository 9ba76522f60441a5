/*
 * Checks SlowStep::run, which runs a function beside the calling thread and returns only when it
 * ends, while the calling thread keeps handling events. A timer counting on the calling thread
 * shows that events keep flowing. A zero-delay single shot samples the progress bar and isRunning
 * in the middle of the step. The other tests check that an exception thrown in the step is
 * rethrown to the caller, and that a request to leave the event loop does not cut the step short.
 */
#include "ui/SlowStep.h"

#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

// A slow step runs beside the window's thread, which goes on meanwhile.
class TestSlowStep final : public QObject
{
    Q_OBJECT

private slots:
    void theWindowsThreadGoesOnWhileTheStepRuns()
    {
        std::atomic<int> ticks{0};
        QTimer countdown;
        connect(&countdown, &QTimer::timeout, this, [&] { ++ticks; });
        countdown.start(5);
        QProgressBar bar;
        bar.setRange(0, 100);
        bar.setValue(40);

        bool sawBusy = false;
        bool sawRunning = false;
        // This can only fire while run is handling events. A maximum of 0 puts the bar in its busy
        // state, and afterwards the range 0–100 and the value 40 must be back.
        QTimer::singleShot(0, this, [&] {
            sawBusy = bar.maximum() == 0;
            sawRunning = SlowStep::isRunning();
        });
        bool reached = false;
        SlowStep::run(&bar, [&] {
            // Only the window's thread moves the count: the step waits for it.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            // The 30-second limit turns a run that blocks events into a failure rather than a
            // hang.
            while (ticks < 3 && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            reached = ticks >= 3;
        });
        QVERIFY(reached);
        QVERIFY(sawBusy);
        QVERIFY(sawRunning);
        QVERIFY(!SlowStep::isRunning());
        QCOMPARE(bar.maximum(), 100);
        QCOMPARE(bar.value(), 40);
    }

    void theStepsFailureReachesTheCaller()
    {
        try {
            SlowStep::run(nullptr, [] { throw std::runtime_error("derivation failed"); });
            QFAIL("the failure was lost");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QByteArray(error.what()), QByteArray("derivation failed"));
        }
        QVERIFY(!SlowStep::isRunning());
    }

    // The program asked to end meanwhile: the step still ends before the call returns.
    void anEndOfTheEventLoopWaitsForTheStep()
    {
        std::atomic<bool> finished{false};
        // The exit is posted before the step starts, and run must still wait the full 50 ms for
        // it.
        QTimer::singleShot(0, this, [] { QCoreApplication::exit(0); });
        SlowStep::run(nullptr, [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finished = true;
        });
        QVERIFY(finished);
    }
};

QTEST_MAIN(TestSlowStep)
#include "tst_slowstep.moc"
