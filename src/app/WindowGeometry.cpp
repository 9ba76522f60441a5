/*
 * Holds the pure rules, fit and toStore. restore and sizeToStore apply them to a widget through
 * its screen's available area.
 */
#include "WindowGeometry.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace WindowGeometry {

QSize toStore(QSize normal, QSize minimum, const QRect& available)
{
    QSize size = normal;
    // Bounded first and then expanded, so the minimum wins over a smaller screen. For example,
    // 1600×1000 on a 1280×800 area with a minimum of 800×600 stores 1280×800.
    if (!available.isEmpty())
        size = size.boundedTo(available.size());
    return size.expandedTo(minimum);
}

QRect fit(QSize stored, QSize minimum, const QRect& available)
{
    const QSize size = toStore(stored.isValid() ? stored : minimum, minimum, available);
    if (available.isEmpty())
        return QRect(QPoint(0, 0), size);
    // Centred: 1280×800 in a 1920×1040 area at the origin gives (320, 120). A size larger than the
    // area is clamped to the area's corner.
    const int x = available.x() + std::max(0, (available.width() - size.width()) / 2);
    const int y = available.y() + std::max(0, (available.height() - size.height()) / 2);
    return QRect(QPoint(x, y), size);
}

namespace {

QRect availableArea(const QWidget& window)
{
    const QScreen* display = window.screen();
    return display ? display->availableGeometry() : QRect();
}

} // namespace

void restore(QWidget& window, QSize stored)
{
    window.setGeometry(fit(stored, window.minimumSize(), availableArea(window)));
}

QSize sizeToStore(const QWidget& window)
{
    const QSize normal = window.isMaximized() || window.isMinimized() || window.isFullScreen()
                             ? window.normalGeometry().size()
                             : window.size();
    return toStore(normal.isValid() ? normal : window.size(), window.minimumSize(), availableArea(window));
}

} // namespace WindowGeometry
