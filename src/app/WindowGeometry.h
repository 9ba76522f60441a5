#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where a window may come back: inside the screen's available area, never
// smaller than its design size.
namespace WindowGeometry {

// The stored size brought within [minimum, available size], centred in `available`.
// A screen smaller than `minimum` keeps the top left corner (and so the title bar) visible.
QRect fit(QSize stored, QSize minimum, const QRect& available);

// The size worth storing: the normal size, never larger than the screen's available area.
QSize toStore(QSize normal, QSize minimum, const QRect& available);

// Places the window at `stored` size within its screen's available area.
void restore(QWidget& window, QSize stored);
// What `window` stores at the end: a maximised or minimised window comes back in its normal size.
QSize sizeToStore(const QWidget& window);

} // namespace WindowGeometry
