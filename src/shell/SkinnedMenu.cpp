/*
 * A popup menu that paints its items first and then draws a band StripWidth wide down its left
 * edge, in the palette's highlight colour, holding a bold caption turned to read upward. The left
 * contents margin of StripWidth keeps the items clear of the band.
 */
#include "SkinnedMenu.h"

#include <QPainter>

SkinnedMenu::SkinnedMenu(QWidget* parent) : QMenu(parent)
{
    QFont itemFont = font();
    itemFont.setPointSize(9);
    setFont(itemFont);
    setContentsMargins(StripWidth, 0, 0, 0);
}

void SkinnedMenu::paintEvent(QPaintEvent* event)
{
    QMenu::paintEvent(event);
    QPainter painter(this);
    const QRect strip(0, 0, StripWidth, height());
    painter.fillRect(strip, palette().color(QPalette::Highlight));
    QFont stripFont(QStringLiteral("Tahoma"));
    stripFont.setBold(true);
    stripFont.setPixelSize(15);
    painter.setFont(stripFont);
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.translate(strip.center().x() + 1, height() - 6);
    painter.rotate(-90);
    painter.drawText(QPoint(0, QFontMetrics(stripFont).ascent() / 2 - 2), QStringLiteral("KELMORA"));
}
