#include "TextDecoding.h"

#include "core/Cp1251.h"

#include <QStringDecoder>

namespace {

std::optional<QString> strictly(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

namespace TextDecoding {

bool looksLikeBareUtf16(const QByteArray& bytes)
{
    // Latin and Cyrillic text alike have a zero or a 0x04 high byte; a
    // sample of the start is enough and keeps the test linear.
    const qsizetype sample = std::min<qsizetype>(bytes.size() & ~qsizetype(1), 4096);
    if (sample < 4)
        return false;
    qsizetype zeroHigh = 0;
    qsizetype zeroLow = 0;
    for (qsizetype i = 0; i < sample; i += 2) {
        zeroLow += bytes[i] == 0;
        zeroHigh += bytes[i + 1] == 0;
    }
    const qsizetype units = sample / 2;
    // A zero low byte is rare (U+0100, U+DE00 of an emoji) but not impossible.
    return zeroHigh * 4 >= units && zeroLow * 16 <= units;
}

std::optional<QString> decode(const QByteArray& bytes)
{
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        return strictly(QStringConverter::Utf8, view.sliced(3));
    if (view.startsWith("\xFF\xFE")) {
        if (view.size() % 2 != 0)
            return std::nullopt;
        return strictly(QStringConverter::Utf16LE, view.sliced(2));
    }
    if (view.startsWith("\xFE\xFF")) {
        if (view.size() % 2 != 0)
            return std::nullopt;
        return strictly(QStringConverter::Utf16BE, view.sliced(2));
    }
    if (looksLikeBareUtf16(bytes)) {
        if (view.size() % 2 != 0)
            return std::nullopt;
        return strictly(QStringConverter::Utf16LE, view);
    }
    if (std::optional<QString> utf8 = strictly(QStringConverter::Utf8, view))
        return utf8;
    return Cp1251::decode(bytes);
}

} // namespace TextDecoding
