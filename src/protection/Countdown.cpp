/*
 * Counts down with a one-second timer, writing the seconds left into the label on each tick.
 */
#include "Countdown.h"

#include <QLabel>
#include <QTimer>

Countdown::Countdown(QLabel* label, const QString& timerName, QObject* parent)
    : QObject(parent), m_label(label), m_timer(new QTimer(this))
{
    m_timer->setObjectName(timerName);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &Countdown::tick);
}

void Countdown::start()
{
    // Every start begins again at 30.
    m_secondsLeft = Seconds;
    m_timer->start();
}

void Countdown::stop()
{
    m_timer->stop();
}

bool Countdown::isRunning() const
{
    return m_timer->isActive();
}

void Countdown::tick()
{
    // Decremented before it is shown, so the first tick shows 29 and the last shows 0.
    --m_secondsLeft;
    m_label->setText(QString::number(m_secondsLeft));
    if (m_secondsLeft <= 0) {
        stop();
        emit expired();
        return;
    }
    emit ticked();
}
