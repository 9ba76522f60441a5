/*
 * Draws the floating button's pictures in code: a rounded plate filled with a vertical gradient
 * from the chosen scheme, a translucent gloss over its upper half, a padlock icon tinted to the
 * scheme's text colour, and the name shrunk until it fits. picture() picks the scheme, scales the
 * pixmap by the device pixel ratio and paints in logical coordinates, so callers get the same 70
 * by 20 layout at any detail.
 */
#include "ButtonPictures.h"

#include "ui/GuiResources.h"

#include <QFont>
#include <QFontMetricsF>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// One row of Schemes per picture index, read by picture() in field order.
struct Scheme
{
    QRgb top;    // the plate's colour at its upper edge
    QRgb bottom; // and at its lower edge
    QRgb border;
    QRgb text; // the name and the padlock
};

// Sized by Count, so the index clamp in picture() keeps every read inside this table.
constexpr Scheme Schemes[ButtonPictures::Count] = {
    {0xfff4f4f4, 0xffc4c4c4, 0xff8a8a8a, 0xff2b2b2b}, // silver
    {0xff5b5f66, 0xff2b2e33, 0xff16181b, 0xffeaeaea}, // graphite
    {0xff7cc7ff, 0xff1f6fc1, 0xff124a85, 0xffffffff}, // sky blue
    {0xff7fd88a, 0xff2e8b3e, 0xff1d5e28, 0xffffffff}, // leaf green
    {0xffff8a80, 0xffc62828, 0xff7f1717, 0xffffffff}, // ruby
    {0xffffe082, 0xffe0a100, 0xff9a6b00, 0xff3b2a00}, // amber
    {0xffc9a0ff, 0xff6a3ab8, 0xff44237a, 0xffffffff}, // violet
    {0xff7fe0d6, 0xff13857b, 0xff0b5751, 0xffffffff}, // teal
    {0xffffb774, 0xffe0620f, 0xff94400a, 0xffffffff}, // orange
    {0xff4f6f95, 0xff1b2f4b, 0xff0c1829, 0xffd9e6f5}, // night blue
};

// Renders the SVG at side by side logical pixels for the given ratio, then SourceIn paints the
// colour only where the glyph has alpha, keeping its shape and its antialiased edges.
QImage tintedPadlock(int side, qreal ratio, const QColor& colour)
{
    GuiResources::load();
    QImage glyph = QIcon(QStringLiteral(":/icons/padlock.svg"))
                       .pixmap(QSize(side, side), ratio)
                       .toImage()
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter tint(&glyph);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(glyph.rect(), colour);
    return glyph;
}

} // namespace

namespace ButtonPictures {

QPixmap picture(int index, qreal devicePixelRatio)
{
    // Out-of-range indexes are clamped: -3 gives scheme 0 and 12 gives scheme 9.
    const Scheme& scheme = Schemes[std::clamp(index, 0, Count - 1)];
    // Size times the ratio gives the physical pixels, 140 by 40 at ratio 2; setting the ratio
    // afterwards lets painting use the logical 70 by 20.
    QPixmap pixmap(Size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border on pixel centres, so it is not cut at the
    // edges.
    const QRectF plate = QRectF(QPointF(0, 0), QSizeF(Size)).adjusted(0.5, 0.5, -0.5, -0.5);
    constexpr qreal Radius = 5.0;

    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    fill.setColorAt(0.0, QColor::fromRgb(scheme.top));
    fill.setColorAt(1.0, QColor::fromRgb(scheme.bottom));
    painter.setPen(QPen(QColor::fromRgb(scheme.border), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(plate, Radius, Radius);

    // A soft gloss over the upper half gives the plate its relief.
    QPainterPath gloss;
    // The gloss stops at the plate's middle, its bottom raised by half the height; its radius is
    // cut by the same 1.5 as its inset.
    gloss.addRoundedRect(plate.adjusted(1.5, 1.5, -1.5, -plate.height() / 2), Radius - 1.5, Radius - 1.5);
    QLinearGradient shine(plate.topLeft(), QPointF(plate.left(), plate.center().y()));
    shine.setColorAt(0.0, QColor(255, 255, 255, 110));
    shine.setColorAt(1.0, QColor(255, 255, 255, 20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawPath(gloss);

    const QColor ink = QColor::fromRgb(scheme.text);
    constexpr int Lock = 12;
    // The 12-pixel padlock is centred vertically: (20 - 12) / 2 = 4, so it spans y 4 to 16,
    // starting at x 5.
    const QRectF lockArea(5, (Size.height() - Lock) / 2.0, Lock, Lock);
    painter.drawImage(lockArea, tintedPadlock(Lock, devicePixelRatio, ink));

    // The name fills the room right of the padlock, whatever font the desktop has.
    const QRectF textArea(lockArea.right() + 3, 0, Size.width() - lockArea.right() - 7, Size.height());
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(10);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    const QString name = QStringLiteral("KELMORA");
    // The text area starts at x 20 and is 46 wide; the size steps down one pixel from 10 while the
    // name is wider, stopping at 6 even if it still overflows.
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(name) > textArea.width())
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(textArea, Qt::AlignCenter, name);
    return pixmap;
}

} // namespace ButtonPictures
