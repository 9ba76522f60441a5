#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

// Pictures for the photo tests, made in memory.
namespace PhotoFixtures {

// A one-colour picture of `size` in an image format Qt writes ("JPG", "PNG").
QByteArray encoded(const QSize& size, const char* format, QColor colour = QColor(30, 120, 200));
// A real JPEG of exactly `size` bytes: a comment segment after its start
// marker takes up the difference.
QByteArray jpegOfSize(qsizetype size);
// A real JPEG whose frame header claims another size.
QByteArray withClaimedSize(QByteArray jpeg, quint16 width, quint16 height);

} // namespace PhotoFixtures
