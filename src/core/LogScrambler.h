#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The coding of log files: hex text, the MurmurHash2 key hash and the keyed
// XOR scrambler, with the single-byte code page that carries scrambled bytes
// through text.
namespace LogScrambler {

inline constexpr std::uint32_t HashSeed = 0x4B4C4D31u;
inline constexpr std::uint32_t WordMask = 0x00000A5Cu; // upper 20 bits zero
inline constexpr std::uint8_t ByteMask = 0x0Bu;        // below 16

// Upper-case hexadecimal of the text's UTF-8 bytes.
QString hexEncode(const QString& text);
// The bytes given by pairs of hex digits (either case); nullopt for an odd
// length or a character that is not a hex digit.
std::optional<QByteArray> hexDecodeBytes(QStringView hex);

// MurmurHash2, 32-bit, over the given bytes.
std::uint32_t murmurHash2(const QByteArray& bytes, std::uint32_t seed);

// XORs whole little-endian 4-byte words with (hash ^ WordMask) and the 0-3
// tail bytes with ByteMask. Applying it twice with one key restores the bytes.
QByteArray scrambleBytes(const QByteArray& bytes, const QString& key);

// The scrambled text of `text`: its UTF-8 bytes scrambled and shown through
// the code page above. unscramble() gives the text back; nullopt when the
// bytes are not UTF-8 (a file written under another key, or damaged).
QString scramble(const QString& text, const QString& key);
std::optional<QString> unscramble(const QString& scrambled, const QString& key);

// The log file's hex text of bytes already scrambled: each byte as its
// code-page character, in upper-case hex of that character's UTF-8 form. Bytes
// encode one by one, so the text of a whole grows as its bytes do.
QByteArray hexOfScrambled(const QByteArray& scrambled);

// Log file content of a text, and back. Decoding also reads the logs of the
// older program, which scrambled Windows-1251 bytes: where the unscrambled
// bytes are not UTF-8, they are read as Windows-1251 when they are text made
// of log lines. nullopt when the content is neither.
QString encodeLogFile(const QString& text, const QString& key);
std::optional<QString> decodeLogFile(QStringView fileText, const QString& key);

} // namespace LogScrambler
