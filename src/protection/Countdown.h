#pragma once

#include <QObject>

class QLabel;
class QTimer;

// The 30 seconds a password prompt waits: one tick a second, the seconds left
// shown in a label, and the end announced once.
class Countdown final : public QObject
{
    Q_OBJECT
public:
    static constexpr int Seconds = 30;

    // `timerName` names the timer, so that tests can drive its ticks.
    Countdown(QLabel* label, const QString& timerName, QObject* parent);

    void start();
    void stop();
    bool isRunning() const;

signals:
    // After every tick that left time.
    void ticked();
    // At the tick that reaches zero; the countdown has stopped.
    void expired();

private:
    void tick();

    QLabel* m_label;
    QTimer* m_timer;
    int m_secondsLeft = Seconds;
};
