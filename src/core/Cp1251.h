#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Windows-1251, the ANSI code page of the files the program shares with older
// copies and with spreadsheet readers. Extended so that every byte 0x00-0xFF
// maps to exactly one character and back (the unassigned 0x98 stands for
// U+0098), so bytes survive a round trip through text.
namespace Cp1251 {

QString decode(const QByteArray& bytes);
// The byte of one character; none when the code page cannot hold it.
std::optional<char> encodeChar(char16_t character);
// Characters the code page cannot hold become '?'.
QByteArray encode(const QString& text);

// The text of bytes that may be either UTF-8 or the older Windows-1251: UTF-8
// when the bytes are valid UTF-8, else Windows-1251.
QString decodeUtf8OrCp1251(const QByteArray& bytes);
bool isValidUtf8(const QByteArray& bytes);

} // namespace Cp1251
