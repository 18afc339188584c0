#pragma once
// A point that flies on a circular arc from begin to end (a quarter-circle-like curve, as heroes
// do), or straight when it moves by 2 logical pixels or less on either axis. Derived values are
// recomputed lazily after begin or end changes; t = 0 and t = 1 give begin and end exactly.

#include <QPointF>
#include <optional>

namespace varnel::vexa_kit {

class VexaPointArcTween {
public:
    VexaPointArcTween(QPointF begin, QPointF end) : begin_(begin), end_(end) {}

    QPointF begin() const { return begin_; }
    QPointF end() const { return end_; }
    void setBegin(QPointF begin);
    void setEnd(QPointF end);

    QPointF lerp(double t) const;

    // Derived arc; the angles are absent for a straight move.
    QPointF center() const;
    double radius() const;
    std::optional<double> beginAngle() const;
    std::optional<double> endAngle() const;

private:
    void ensureComputed() const;

    QPointF begin_;
    QPointF end_;
    mutable bool dirty_ = true;
    mutable QPointF center_;
    mutable double radius_ = 0;
    mutable std::optional<double> beginAngle_;
    mutable std::optional<double> endAngle_;
};

} // namespace varnel::vexa_kit
