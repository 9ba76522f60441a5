/*
 * Each 50 ms tick adds one to the bar. At 100 the bar resets, hides and stops, so a run lasts
 * about 100 ticks, or 5 s.
 */
#include "WebProgress.h"

#include <QProgressBar>
#include <QTimer>

WebProgress::WebProgress(QProgressBar* bar, QObject* parent) : QObject(parent), m_bar(bar), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("ZAGRUZKA_WEB"));
    m_timer->setInterval(50);
    m_bar->setRange(0, 100);
    m_bar->hide();
    connect(m_timer, &QTimer::timeout, this, &WebProgress::tick);
}

void WebProgress::start()
{
    // Calling start while a run is going starts it again from 0.
    m_bar->setValue(0);
    m_bar->show();
    m_timer->start();
}

void WebProgress::tick()
{
    m_bar->setValue(m_bar->value() + 1);
    if (m_bar->value() >= 100) {
        m_bar->setValue(0);
        m_timer->stop();
        m_bar->hide();
    }
}
