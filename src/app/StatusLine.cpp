/*
 * Fills the window's status bar with a stretching text label on the left and a fixed-width
 * progress bar without text on the right, which a WebProgress object drives.
 */
#include "StatusLine.h"

#include "WebProgress.h"

#include <QAccessible>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

StatusLine::StatusLine(QStatusBar& bar)
    : QObject(&bar), m_text(new QLabel(&bar)), m_progressBar(new QProgressBar(&bar)),
      m_webProgress(new WebProgress(m_progressBar, this))
{
    // A label rather than a temporary message: a screen reader hears each new text.
    m_text->setObjectName(QStringLiteral("statusText"));
    bar.addWidget(m_text, 1);

    m_progressBar->setObjectName(QStringLiteral("sProgressBar1"));
    m_progressBar->setMaximumWidth(160);
    m_progressBar->setTextVisible(false);
    bar.addPermanentWidget(m_progressBar);
}

void StatusLine::show(const QString& text)
{
    m_text->setText(text);
    m_text->setAccessibleName(text);
    // The NameChanged event tells assistive tools that the name changed, so the new text is read
    // out.
    QAccessibleEvent changed(m_text, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void StatusLine::startWebProgress()
{
    m_webProgress->start();
}
