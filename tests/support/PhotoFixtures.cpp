/*
 * Builds pictures in memory for the photo tests. encoded draws a one-colour picture through Qt's
 * image writer. jpegOfSize pads such a JPEG to an exact byte count with a comment segment placed
 * after its start marker. withClaimedSize rewrites the height and width in the baseline frame
 * header. Any failure stops the run with qFatal.
 */
#include "PhotoFixtures.h"

#include <QBuffer>
#include <QImage>

namespace PhotoFixtures {

QByteArray encoded(const QSize& size, const char* format, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        qFatal("cannot encode %s", format);
    return bytes;
}

QByteArray jpegOfSize(qsizetype size)
{
    const QByteArray jpeg = encoded(QSize(40, 30), "JPG");
    // The total is the JPEG, plus 2 marker bytes, plus 2 length bytes, plus the padding. For
    // example, a target of 1000 with a 700-byte JPEG gives padding 296 and a stored length of 298,
    // because the length counts its own two bytes.
    const qsizetype padding = size - jpeg.size() - 4;
    if (padding < 0 || padding + 2 > 0xFFFF)
        qFatal("cannot pad a JPEG to %lld bytes", static_cast<long long>(size));
    const quint16 length = quint16(padding + 2);
    QByteArray comment("\xFF\xFE", 2);
    comment += char(length >> 8);
    comment += char(length & 0xFF);
    comment += QByteArray(padding, 'k');
    return jpeg.left(2) + comment + jpeg.mid(2);
}

QByteArray withClaimedSize(QByteArray jpeg, quint16 width, quint16 height)
{
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0)
        qFatal("no baseline frame header");
    // FF C0, length (2), precision (1), height (2), width (2).
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 0xFF);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xFF);
    return jpeg;
}

} // namespace PhotoFixtures
