/*
 * Encodes and decodes log files. Text goes to UTF-8 bytes, is XOR-scrambled with a word derived
 * from a MurmurHash2 of the key, is carried through Windows-1251 characters, and is written as
 * upper-case hex of those characters' UTF-8 bytes. decodeLogFile runs that path backwards and
 * accepts the result when it is UTF-8. Otherwise the same unscrambled bytes are tried as an older
 * Windows-1251 log, kept only when they hold no stray control bytes and every line has a log
 * line's shape.
 */
#include "LogScrambler.h"

#include "core/Cp1251.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <array>

namespace LogScrambler {

namespace {

// Returns -1 for anything that is not a hex digit, which hexDecodeBytes treats as a failure.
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

// Logs of the older program scrambled their Windows-1251 bytes. Such bytes
// are text when they hold no control character other than line breaks and
// tabs, and no byte that Windows-1251 leaves unassigned.
bool isWindows1251Text(const QByteArray& bytes)
{
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F || b == 0x98)
            return false;
    }
    return true;
}

// Every line of a log is an event or block line ("time / date | text") or a
// separator of '=' or '-'. Bytes unscrambled under another key keep none of
// these shapes, however plausible their characters.
bool hasLogLines(const QString& text)
{
    static const QRegularExpression separator(QStringLiteral("^(=+|-+)$"));
    // An empty line, such as the one after a trailing CR LF, fails both tests, so a text ending in
    // a line break is refused.
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        if (!line.contains(QStringLiteral(" | ")) && !separator.match(line).hasMatch())
            return false;
    }
    return true;
}

} // namespace

QString hexEncode(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toHex().toUpper());
}

std::optional<QByteArray> hexDecodeBytes(QStringView hex)
{
    // Refusing an odd length first keeps hex[i + 1] inside the view in the loop.
    if (hex.size() % 2 != 0)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int high = hexValue(hex[i]);
        const int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // Example: "A1" gives 10 * 16 + 1 = 0xA1.
        bytes.append(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

std::uint32_t murmurHash2(const QByteArray& bytes, std::uint32_t seed)
{
    constexpr std::uint32_t m = 0x5bd1e995u;
    constexpr int r = 24;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    std::size_t len = static_cast<std::size_t>(bytes.size());
    std::uint32_t h = seed ^ static_cast<std::uint32_t>(len);

    while (len >= 4) {
        // Each block is read little-endian whatever the platform's byte order; data[3] is widened
        // before its shift so the byte never lands in int's sign bit.
        std::uint32_t k = data[0] | (data[1] << 8) | (data[2] << 16) | (std::uint32_t(data[3]) << 24);
        k *= m;
        k ^= k >> r;
        k *= m;
        h *= m;
        h ^= k;
        data += 4;
        len -= 4;
    }
    // The 1 to 3 leftover bytes are folded in through fallthrough; with no tail the multiply in
    // case 1 is skipped.
    switch (len) {
    case 3: h ^= std::uint32_t(data[2]) << 16; [[fallthrough]];
    case 2: h ^= std::uint32_t(data[1]) << 8; [[fallthrough]];
    case 1: h ^= data[0]; h *= m;
    }
    // Final mixing, so that changes in late bytes reach every bit of the result.
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

QByteArray scrambleBytes(const QByteArray& bytes, const QString& key)
{
    // One word per key: byte b of each whole word is XORed with byte b of wordXor, least
    // significant first, matching the little-endian reading of the hash.
    const std::uint32_t wordXor = murmurHash2(key.toUtf8(), HashSeed) ^ WordMask;
    QByteArray out = bytes;
    auto* data = reinterpret_cast<unsigned char*>(out.data());
    // Example: 10 bytes give whole = 8, so bytes 8 and 9 are XORed with ByteMask alone.
    const qsizetype whole = out.size() / 4 * 4;
    for (qsizetype i = 0; i < whole; i += 4) {
        for (int b = 0; b < 4; ++b)
            data[i + b] ^= static_cast<unsigned char>(wordXor >> (8 * b));
    }
    for (qsizetype i = whole; i < out.size(); ++i)
        data[i] ^= ByteMask;
    return out;
}

QString scramble(const QString& text, const QString& key)
{
    // Each scrambled byte becomes one code-page character; unscramble encodes those characters
    // back to bytes before repeating the same XOR.
    return Cp1251::decode(scrambleBytes(text.toUtf8(), key));
}

std::optional<QString> unscramble(const QString& scrambled, const QString& key)
{
    const QByteArray bytes = scrambleBytes(Cp1251::encode(scrambled), key);
    if (!Cp1251::isValidUtf8(bytes))
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

QByteArray hexOfScrambled(const QByteArray& scrambled)
{
    return Cp1251::decode(scrambled).toUtf8().toHex().toUpper();
}

QString encodeLogFile(const QString& text, const QString& key)
{
    return QString::fromLatin1(hexOfScrambled(scrambleBytes(text.toUtf8(), key)));
}

std::optional<QString> decodeLogFile(QStringView fileText, const QString& key)
{
    const auto bytes = hexDecodeBytes(fileText);
    if (!bytes)
        return std::nullopt;
    // A stateless decoder reports invalid UTF-8 through hasError, which refuses hex that was not
    // written by hexOfScrambled.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString scrambled = decoder.decode(*bytes);
    if (decoder.hasError())
        return std::nullopt;
    // The current format is tried first; only when its bytes are not UTF-8 is the older reading
    // tried.
    if (auto text = unscramble(scrambled, key))
        return text;
    // The same XOR on the same code-page bytes as unscramble; only the reading of the result
    // differs.
    const QByteArray older = scrambleBytes(Cp1251::encode(scrambled), key);
    if (!isWindows1251Text(older))
        return std::nullopt;
    QString text = Cp1251::decode(older);
    if (!hasLogLines(text))
        return std::nullopt;
    return text;
}

} // namespace LogScrambler
