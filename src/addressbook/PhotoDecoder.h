#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// A contact's stored photo turned into a picture. Only JPEG is decoded, and
// only up to a size a photo of at most 30,000 bytes can sensibly have: the
// header is read first, so a hostile file that claims a huge picture is
// refused before any memory is taken for it.
namespace PhotoDecoder {

// 4 megapixels (16 MB decoded): far beyond any real photo of 30,000 bytes.
inline constexpr qint64 MaxPixels = qint64(2048) * 2048;

enum class Failure {
    None,
    NotJpeg,  // the bytes are no JPEG image
    TooLarge, // the header claims more than MaxPixels
    Damaged,  // a JPEG header, but the picture is cut short or does not decode
};

struct Result
{
    QImage image;
    Failure failure = Failure::None;
    bool ok() const { return failure == Failure::None; }
};

Result decode(const QByteArray& bytes);

// The picture fitted into `frame` without distortion (never enlarged beyond
// twice its size, so that a tiny photo does not turn into blocks).
QImage fitted(const QImage& image, const QSize& frame);

} // namespace PhotoDecoder
