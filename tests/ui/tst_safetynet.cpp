#include "ui/SafetyNetApplication.h"

#include <QTest>
#include <QTimer>

#include <stdexcept>

class Emitter final : public QObject
{
    Q_OBJECT
signals:
    void happened();
};

// An exception that escapes a handler not wrapped in `guarded` reaches the
// net, and the program goes on handling events.
class TestSafetyNet final : public QObject
{
    Q_OBJECT

private slots:
    void anEscapeFromASlotReachesTheNetAndTheProgramGoesOn()
    {
        auto* app = dynamic_cast<SafetyNetApplication*>(QCoreApplication::instance());
        QVERIFY(app);
        QStringList caught;
        app->setNet([&](const std::exception& error) { caught << QString::fromUtf8(error.what()); });

        // A queued slot runs from the event loop, as a click's or a timer's does.
        Emitter emitter;
        connect(
            &emitter, &Emitter::happened, this, [] { throw std::runtime_error("database is locked"); },
            Qt::QueuedConnection);
        emit emitter.happened();
        QTRY_COMPARE(caught, QStringList{QStringLiteral("database is locked")});

        // The event loop still runs: a timer after the escape fires.
        bool fired = false;
        QTimer::singleShot(0, this, [&] { fired = true; });
        QTRY_VERIFY(fired);

        QTimer::singleShot(0, this, [] { throw 7; });
        QTRY_COMPARE(caught.size(), 2);
        app->setNet({});
    }
};

int main(int argc, char** argv)
{
    SafetyNetApplication app(argc, argv);
    TestSafetyNet test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_safetynet.moc"
