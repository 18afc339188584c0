/*
 * Moves a rectangle by sending two opposite corners along point arcs and rebuilding the frame from
 * them. A setter marks the choice of diagonal stale; the next diagonal or lerp call scores the
 * four directions against the motion of the centre and replaces both corner tweens. Those work out
 * their own arcs at their first lerp.
 */
#include "vexa_kit/hero/vexa_rect_arc_tween.h"

#include <cmath>
#include <utility>

namespace varnel::vexa_kit {

namespace {

using Corner = QPointF (QRectF::*)() const;

// One direction across the rectangle: the `from` corner drives first_, the `to` corner second_.
struct DiagonalCorners {
    VexaRectArcTween::Diagonal diagonal;
    Corner from;
    Corner to;
};

// The row order decides ties, so reordering changes the path of some flights.
constexpr DiagonalCorners kDiagonals[] = {
        {VexaRectArcTween::Diagonal::topLeftToBottomRight, &QRectF::topLeft, &QRectF::bottomRight},
        {VexaRectArcTween::Diagonal::bottomRightToTopLeft, &QRectF::bottomRight, &QRectF::topLeft},
        {VexaRectArcTween::Diagonal::topRightToBottomLeft, &QRectF::topRight, &QRectF::bottomLeft},
        {VexaRectArcTween::Diagonal::bottomLeftToTopRight, &QRectF::bottomLeft, &QRectF::topRight},
};

} // namespace

void VexaRectArcTween::setBegin(QRectF begin)
{
    if (begin != begin_) {
        begin_ = begin;
        dirty_ = true;
    }
}

void VexaRectArcTween::setEnd(QRectF end)
{
    if (end != end_) {
        end_ = end;
        dirty_ = true;
    }
}

void VexaRectArcTween::ensureComputed() const
{
    if (!dirty_)
        return;
    dirty_ = false;
    const QPointF v = end_.center() - begin_.center();
    const DiagonalCorners* best = &kDiagonals[0];
    double bestSupport = 0;
    bool first = true;
    for (const auto& candidate : kDiagonals) {
        // The score is the length of the centre's motion projected on this diagonal of begin. For
        // a 10 by 10 rectangle moving by (3,4), top left to bottom right scores 70 / 14.14 = 4.95
        // and top right to bottom left 0.71, so the former wins.
        const QPointF direction = (begin_.*candidate.to)() - (begin_.*candidate.from)();
        const double norm = std::hypot(direction.x(), direction.y());
        const double support = (v.x() * direction.x() + v.y() * direction.y()) / norm;
        // Strictly larger only: ties (and a degenerate begin rectangle) keep the earlier diagonal.
        if (first || support > bestSupport) {
            best = &candidate;
            bestSupport = support;
        }
        first = false;
    }
    diagonal_ = best->diagonal;
    first_ = VexaPointArcTween((begin_.*best->from)(), (end_.*best->from)());
    second_ = VexaPointArcTween((begin_.*best->to)(), (end_.*best->to)());
}

VexaRectArcTween::Diagonal VexaRectArcTween::diagonal() const
{
    ensureComputed();
    return diagonal_;
}

QRectF VexaRectArcTween::lerp(double t) const
{
    ensureComputed();
    if (t == 0)
        return begin_;
    if (t == 1)
        return end_;
    const QPointF a = first_.lerp(t);
    const QPointF b = second_.lerp(t);
    // The `from` corner can be the right or lower one, as with bottomRightToTopLeft; sorting the
    // coordinates keeps width and height from turning negative.
    return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                  QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace varnel::vexa_kit
