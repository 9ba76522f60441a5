/*
 * Puts text on the system clipboard and reads it back; the secret variant sends the text and the
 * hint format together as one mime data object.
 */
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace Clipboard {

void setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

void setSecretText(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(QLatin1String(SecretHintFormat), QByteArray(SecretHintValue));
    QGuiApplication::clipboard()->setMimeData(data); // the clipboard owns it
}

QString text()
{
    return QGuiApplication::clipboard()->text();
}

void clear()
{
    QGuiApplication::clipboard()->clear();
}

} // namespace Clipboard
