#pragma once

#include <QString>

// The system clipboard, as Unicode text.
namespace Clipboard {
void setText(const QString& text);
QString text();
void clear();
} // namespace Clipboard
