#pragma once
// Clockwise quarter turns inside a box, as the measured preview turns marks and poses: each turn
// maps (x, y) to (b − y, x), b being the box's current height, and then swaps the box's sides.

#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <utility>

namespace varnel::ui {

struct PreviewQuarterTurns {
    int turns = 0;
    // The box before the first turn.
    double width = 0;
    double height = 0;

    QPointF point(QPointF p) const
    {
        double b = height;
        double other = width;
        for (int i = 0; i < turns; ++i) {
            p = QPointF(b - p.y(), p.x());
            std::swap(b, other);
        }
        return p;
    }
    QRectF rect(const QRectF& r) const
    {
        const QPointF a = point(r.topLeft());
        const QPointF c = point(r.bottomRight());
        return QRectF(QPointF(std::min(a.x(), c.x()), std::min(a.y(), c.y())), QPointF(std::max(a.x(), c.x()), std::max(a.y(), c.y())));
    }
};

} // namespace varnel::ui
