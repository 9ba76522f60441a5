#include "PhotoDecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace PhotoDecoder {

namespace {

bool hasJpegSignature(const QByteArray& bytes)
{
    // Start of image, then a marker.
    return bytes.size() >= 4 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xD8 && quint8(bytes[2]) == 0xFF;
}

// Whether the file holds every segment up to its end-of-image marker. The
// JPEG reader paints what a file cut short lacks in grey and calls it a
// picture; this walk finds the cut. Segments with a length are stepped over
// (a thumbnail inside one has markers of its own); in the entropy-coded data
// after a start of scan, FF is followed by 00 or a restart marker, so the next
// other marker ends it.
bool reachesEndOfImage(const QByteArray& bytes)
{
    const auto byte = [&bytes](qsizetype at) { return quint8(bytes[at]); };
    qsizetype at = 2; // after the start of image
    while (at + 1 < bytes.size()) {
        if (byte(at) != 0xFF)
            return false;
        const quint8 marker = byte(at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            at += 2;
            continue;
        }
        if (at + 3 >= bytes.size())
            return false;
        const qsizetype length = (qsizetype(byte(at + 2)) << 8) | byte(at + 3);
        if (length < 2)
            return false;
        at += 2 + length;
        if (marker != 0xDA)
            continue;
        while (at + 1 < bytes.size() &&
               !(byte(at) == 0xFF && byte(at + 1) != 0x00 && !(byte(at + 1) >= 0xD0 && byte(at + 1) <= 0xD7)))
            ++at;
    }
    return false;
}

} // namespace

Result decode(const QByteArray& bytes)
{
    Result result;
    if (!hasJpegSignature(bytes)) {
        result.failure = Failure::NotJpeg;
        return result;
    }
    QByteArray data = bytes; // the buffer needs a device it may open
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid()) {
        result.failure = Failure::Damaged;
        return result;
    }
    if (qint64(size.width()) * size.height() > MaxPixels) {
        result.failure = Failure::TooLarge;
        return result;
    }
    if (!reachesEndOfImage(bytes) || !reader.read(&result.image) || result.image.isNull()) {
        result.failure = Failure::Damaged;
        // The reader may leave a picture begun before the damage: no photo is shown from it.
        result.image = QImage();
    }
    return result;
}

QImage fitted(const QImage& image, const QSize& frame)
{
    if (image.isNull() || frame.isEmpty())
        return {};
    const QSize limit = image.size() * 2;
    const QSize target = image.size().scaled(frame.boundedTo(limit), Qt::KeepAspectRatio);
    return image.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace PhotoDecoder
