#pragma once

#include <QByteArray>
#include <QString>

// Windows-1251, the ANSI code page of the files the program shares with older
// copies and with spreadsheet readers. Extended so that every byte 0x00-0xFF
// maps to exactly one character and back (the unassigned 0x98 stands for
// U+0098), so bytes survive a round trip through text.
namespace Cp1251 {

QString decode(const QByteArray& bytes);
// Characters the code page cannot hold become '?'.
QByteArray encode(const QString& text);

} // namespace Cp1251
