/*
 * Finds an insertion slot by scanning card centres from the top, and measures an item's box
 * through its scene mapping.
 */
#include "flexi_board/drag/drag_geometry.h"

#include <QQuickItem>
#include <cmath>

namespace varnel::flexi_board {

int computeInsertIndex(const QList<qreal>& centres, int count, qreal y)
{
    if (count <= 0)
        return 0;
    if (centres.isEmpty() || std::isnan(y))
        return count;
    for (int i = 0; i < centres.size(); ++i) {
        // With centres 10, 30, 50 and y 35 the scan stops at 2; a count of 1 lowers that to 1.
        if (y < centres.at(i))
            return qMin(i, count);
    }
    return count;
}

std::optional<QRectF> globalRectOf(const QQuickItem* item)
{
    if (!item || !item->window())
        return std::nullopt;
    return QRectF(item->mapToScene(QPointF(0, 0)), QSizeF(item->width(), item->height()));
}

} // namespace varnel::flexi_board
