#pragma once
// The two pure computations of the hover logic: the insertion slot among card centres, and an
// item's box in window coordinates.

#include <QList>
#include <QRectF>
#include <optional>

class QQuickItem;

namespace varnel::flexi_board {

// `centres` are the vertical centres of the visible slots, top to bottom, in list coordinates;
// `count` is the number of slots the index may reach. The first slot whose centre lies below `y`,
// within 0..count; `count` when there is none or `y` is not a number; 0 when `count` is 0.
int computeInsertIndex(const QList<qreal>& centres, int count, qreal y);

// The item's box in window (scene) coordinates; none when the item is missing or not in a window,
// where it has no place to measure.
std::optional<QRectF> globalRectOf(const QQuickItem* item);

} // namespace varnel::flexi_board
