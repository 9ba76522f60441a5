/*
 * Turns a log's text into the hex text stored on disk and back. The text's UTF-8 bytes are XORed
 * with a word derived from the key, each resulting byte becomes one Windows-1251 character, and
 * that string's UTF-8 bytes are written as upper-case hex. Decoding runs the same chain backwards.
 * Because XOR with the same mask undoes itself, scrambleBytes serves both directions. Bad hex or
 * invalid UTF-8 at any step yields nullopt rather than a partial text.
 */
#include "LogScrambler.h"

#include <QStringDecoder>

#include <array>

namespace LogScrambler {

namespace {

// Windows-1251 upper half; 0x98 is unassigned there and maps to U+0098.
constexpr std::array<char16_t, 128> Cp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Gives 0 to 15 for one hex digit of either case, and -1 for any other character.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

// Writes two upper-case hex digits per UTF-8 byte, so the result is pure ASCII: "é" has the bytes
// C3 A9 and so becomes "C3A9".
QString hexEncode(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toHex().toUpper());
}

// Gives nullopt for an odd length or any non-hex character, never a partial result, and an empty
// array for an empty view. For example, "4a" gives one byte, 4*16+10 = 74.
std::optional<QByteArray> hexDecodeBytes(QStringView hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int high = hexValue(hex[i]);
        const int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

// MurmurHash2 over the bytes. Whole 4-byte blocks are read little-endian whatever the platform's
// byte order and mixed into h. The one to three trailing bytes come next, then a final mix. All
// arithmetic wraps mod 2^32, and an empty array still gives a value from the seed alone.
std::uint32_t murmurHash2(const QByteArray& bytes, std::uint32_t seed)
{
    constexpr std::uint32_t m = 0x5bd1e995u;
    constexpr int r = 24;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    std::size_t len = static_cast<std::size_t>(bytes.size());
    std::uint32_t h = seed ^ static_cast<std::uint32_t>(len);

    while (len >= 4) {
        std::uint32_t k = data[0] | (data[1] << 8) | (data[2] << 16) | (std::uint32_t(data[3]) << 24);
        k *= m;
        k ^= k >> r;
        k *= m;
        h *= m;
        h ^= k;
        data += 4;
        len -= 4;
    }
    switch (len) {
    case 3: h ^= std::uint32_t(data[2]) << 16; [[fallthrough]];
    case 2: h ^= std::uint32_t(data[1]) << 8; [[fallthrough]];
    case 1: h ^= data[0]; h *= m;
    }
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

// The key fixes one 32-bit word. Each byte inside whole 4-byte groups is XORed with that word's
// byte at the same position, lowest first. The up to three bytes past the last group take ByteMask
// instead. For 10 bytes, bytes 0 to 7 take the word and bytes 8 and 9 take ByteMask. Running it
// twice with the same key restores the input.
QByteArray scrambleBytes(const QByteArray& bytes, const QString& key)
{
    const std::uint32_t wordXor = murmurHash2(key.toUtf8(), HashSeed) ^ WordMask;
    QByteArray out = bytes;
    auto* data = reinterpret_cast<unsigned char*>(out.data());
    const qsizetype whole = out.size() / 4 * 4;
    for (qsizetype i = 0; i < whole; i += 4) {
        for (int b = 0; b < 4; ++b)
            data[i + b] ^= static_cast<unsigned char>(wordXor >> (8 * b));
    }
    for (qsizetype i = whole; i < out.size(); ++i)
        data[i] ^= ByteMask;
    return out;
}

// Makes one character per byte: bytes below 0x80 keep their code and the others come from the
// table.
QString fromCp1251(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(b < 0x80 ? char16_t(b) : Cp1251High[b - 0x80]);
    }
    return text;
}

// Undoes fromCp1251 for every character the table holds, found by a linear search; any other
// character above 0x7F becomes '?'.
QByteArray toCp1251(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            bytes.append(static_cast<char>(u));
            continue;
        }
        char out = '?';
        for (int i = 0; i < 128; ++i) {
            if (Cp1251High[i] == u) {
                out = static_cast<char>(0x80 + i);
                break;
            }
        }
        bytes.append(out);
    }
    return bytes;
}

QString scramble(const QString& text, const QString& key)
{
    return fromCp1251(scrambleBytes(text.toUtf8(), key));
}

// Returns nullopt when the unscrambled bytes are not valid UTF-8, which a wrong key can cause.
std::optional<QString> unscramble(const QString& scrambled, const QString& key)
{
    const QByteArray utf8 = scrambleBytes(toCp1251(scrambled), key);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(utf8);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString encodeLogFile(const QString& text, const QString& key)
{
    return hexEncode(scramble(text, key));
}

// The hex holds the UTF-8 form of the scrambled characters, so decoding takes three steps: hex to
// bytes, bytes to the scrambled string, then unscramble.
std::optional<QString> decodeLogFile(QStringView fileText, const QString& key)
{
    const auto bytes = hexDecodeBytes(fileText);
    if (!bytes)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString scrambled = decoder.decode(*bytes);
    if (decoder.hasError())
        return std::nullopt;
    return unscramble(scrambled, key);
}

} // namespace LogScrambler
