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
    if (!reader.read(&result.image) || result.image.isNull()) {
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
