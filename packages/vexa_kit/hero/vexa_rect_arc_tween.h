#pragma once
// A rectangle whose two opposite corners each fly on a point arc, so a hero's frame curves the way
// its centre moves. The diagonal is the one most aligned with the centre's motion (the first of
// TL→BR, BR→TL, TR→BL, BL→TR on ties); t = 0 and t = 1 give begin and end exactly.

#include "vexa_kit/hero/vexa_point_arc_tween.h"

#include <QRectF>

namespace varnel::vexa_kit {

class VexaRectArcTween {
public:
    enum class Diagonal { topLeftToBottomRight, bottomRightToTopLeft, topRightToBottomLeft, bottomLeftToTopRight };

    VexaRectArcTween(QRectF begin, QRectF end) : begin_(begin), end_(end) {}

    QRectF begin() const { return begin_; }
    QRectF end() const { return end_; }
    void setBegin(QRectF begin);
    void setEnd(QRectF end);

    Diagonal diagonal() const;
    QRectF lerp(double t) const;

private:
    void ensureComputed() const;

    QRectF begin_;
    QRectF end_;
    mutable bool dirty_ = true;
    mutable Diagonal diagonal_ = Diagonal::topLeftToBottomRight;
    mutable VexaPointArcTween first_{QPointF(), QPointF()};
    mutable VexaPointArcTween second_{QPointF(), QPointF()};
};

} // namespace varnel::vexa_kit
