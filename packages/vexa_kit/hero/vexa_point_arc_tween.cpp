/*
 * Moves a point along a circular arc whose centre, radius and angles are worked out on demand. The
 * setters only mark the arc stale; lerp and the arc getters call ensureComputed first, which fills
 * the mutable fields. lerp then turns t into an angle between the two stored ones, or into a point
 * on a straight line when they are absent.
 */
#include "vexa_kit/hero/vexa_point_arc_tween.h"

#include <cmath>
#include <numbers>

namespace varnel::vexa_kit {

namespace {

double sign(double v)
{
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

double length(QPointF p)
{
    return std::hypot(p.x(), p.y());
}

} // namespace

void VexaPointArcTween::setBegin(QPointF begin)
{
    if (begin != begin_) {
        begin_ = begin;
        dirty_ = true;
    }
}

void VexaPointArcTween::setEnd(QPointF end)
{
    if (end != end_) {
        end_ = end;
        dirty_ = true;
    }
}

void VexaPointArcTween::ensureComputed() const
{
    if (!dirty_)
        return;
    dirty_ = false;
    constexpr double pi = std::numbers::pi;
    const QPointF delta = end_ - begin_;
    const double dx = std::abs(delta.x());
    const double dy = std::abs(delta.y());
    const double distance = length(delta);
    const QPointF corner(end_.x(), begin_.y());
    // Cleared before the early return below, so a move that has become straight keeps no angles
    // from an earlier arc.
    beginAngle_.reset();
    endAngle_.reset();
    center_ = QPointF();
    radius_ = 0;
    if (!(dx > 2 && dy > 2))
        return;
    if (dx < dy) {
        // Taller than wide: the centre lies level with end, so the point arrives moving
        // vertically, and radius = distance² / (2 * dx). From (0,0) to (10,20) that is 500 / 10 /
        // 2 = 25 with centre (-15,20); the sweep is about 0.927, and angle -0.927 leads back to
        // (0,0).
        radius_ = distance * distance / length(corner - begin_) / 2;
        center_ = QPointF(end_.x() + radius_ * sign(begin_.x() - end_.x()), end_.y());
        const double sweep = 2 * std::asin(distance / (2 * radius_));
        if (begin_.x() < end_.x()) {
            beginAngle_ = sweep * sign(begin_.y() - end_.y());
            endAngle_ = 0.0;
        } else {
            // End lies left of the centre here, so the angles are counted from pi instead of 0.
            beginAngle_ = pi + sweep * sign(end_.y() - begin_.y());
            endAngle_ = pi;
        }
    } else {
        // Wide or equal: the centre lies straight above or below begin, so the point leaves
        // horizontally. From (0,0) to (20,10) the radius is 25 and the centre (0,25).
        radius_ = distance * distance / length(corner - end_) / 2;
        center_ = QPointF(begin_.x(), begin_.y() + sign(end_.y() - begin_.y()) * radius_);
        const double sweep = 2 * std::asin(distance / (2 * radius_));
        if (begin_.y() < end_.y()) {
            beginAngle_ = -pi / 2;
            endAngle_ = -pi / 2 + sweep * sign(end_.x() - begin_.x());
        } else {
            beginAngle_ = pi / 2;
            endAngle_ = pi / 2 + sweep * sign(begin_.x() - end_.x());
        }
    }
}

QPointF VexaPointArcTween::lerp(double t) const
{
    ensureComputed();
    if (t == 0)
        return begin_;
    if (t == 1)
        return end_;
    if (!beginAngle_ || !endAngle_)
        return begin_ + (end_ - begin_) * t;
    const double angle = *beginAngle_ + (*endAngle_ - *beginAngle_) * t;
    return center_ + QPointF(std::cos(angle) * radius_, std::sin(angle) * radius_);
}

QPointF VexaPointArcTween::center() const
{
    ensureComputed();
    return center_;
}

double VexaPointArcTween::radius() const
{
    ensureComputed();
    return radius_;
}

std::optional<double> VexaPointArcTween::beginAngle() const
{
    ensureComputed();
    return beginAngle_;
}

std::optional<double> VexaPointArcTween::endAngle() const
{
    ensureComputed();
    return endAngle_;
}

} // namespace varnel::vexa_kit
