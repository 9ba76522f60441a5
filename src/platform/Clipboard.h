#pragma once

#include <QString>

// The system clipboard, as Unicode text.
namespace Clipboard {

// The format by which clipboard managers on the Linux desktops recognise a
// password and keep it out of their histories.
inline constexpr char SecretHintFormat[] = "x-kde-passwordManagerHint";
inline constexpr char SecretHintValue[] = "secret";

void setText(const QString& text);
// The text with the secret hint beside it.
void setSecretText(const QString& text);
QString text();
void clear();

} // namespace Clipboard
