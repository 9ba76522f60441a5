/*
 * Puts a password on the clipboard and keeps a wiped copy, so a single-shot 30-second timer can
 * later clear the clipboard only while it still holds that password.
 */
#include "PasswordClipboard.h"

#include "platform/Clipboard.h"

#include <QTimer>

PasswordClipboard::PasswordClipboard(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("CLEAR_BUFFER"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(ClearAfterMs);
    connect(m_timer, &QTimer::timeout, this, &PasswordClipboard::clear);
}

void PasswordClipboard::copy(const SecretBytes& password, bool clearLater)
{
    Clipboard::setSecretText(password.toText());
    // The copy is what clear() compares the clipboard with.
    m_copied = password.copy();
    if (!clearLater)
        m_timer->stop();
    else if (!m_timer->isActive())
        m_timer->start();
}

void PasswordClipboard::clear()
{
    // Whatever the user has copied since stays on the clipboard.
    if (!m_copied.isEmpty() && m_copied.holds(Clipboard::text()))
        Clipboard::clear();
    m_copied = SecretBytes();
}
