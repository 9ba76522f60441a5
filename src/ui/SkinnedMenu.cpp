/*
 * Paints the standard menu, then a highlight-coloured strip down its left edge with the name set
 * vertically; the contents margin keeps items off the strip.
 */
#include "SkinnedMenu.h"

#include <QAction>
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
    // A short menu has a shorter strip: the name is made smaller to fit it whole.
    const QString name = QStringLiteral("KELMORA");
    // The size falls one pixel at a time, not below 7: a 60-pixel menu needs the name within 50
    // pixels.
    while (stripFont.pixelSize() > 7 && QFontMetrics(stripFont).horizontalAdvance(name) > height() - 10)
        stripFont.setPixelSize(stripFont.pixelSize() - 1);
    painter.setFont(stripFont);
    painter.setPen(palette().color(QPalette::HighlightedText));
    // The origin moves to the strip's bottom and rotates by -90 degrees, so the name reads upward.
    painter.translate(strip.center().x() + 1, height() - 6);
    painter.rotate(-90);
    painter.drawText(QPoint(0, QFontMetrics(stripFont).ascent() / 2 - 2), name);
}

QAction* addNamedItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}
