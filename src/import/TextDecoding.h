#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text of an exported file whatever encoding its program chose: UTF-8
// with or without a byte-order mark, UTF-16 in either byte order with a mark,
// UTF-16 little endian without one (as Windows programs write "Unicode"
// text), else Windows-1251 for bytes that are no valid UTF-8.
namespace TextDecoding {

// None when the bytes are valid in no encoding tried (an odd UTF-16 length, a lone surrogate).
std::optional<QString> decode(const QByteArray& bytes);

// True when the bytes look like UTF-16 little endian without a mark: text
// whose every second byte is mostly zero.
bool looksLikeBareUtf16(const QByteArray& bytes);

} // namespace TextDecoding
