#pragma once
// Points, offsets and rectangles of a drag, in logical pixels of the drag scope's coordinate space.
// Doubles compare numerically, so a value holding NaN equals nothing, itself included.

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct CoreDragPoint {
    double x = 0;
    double y = 0;

    CoreDragPoint translate(double dx, double dy) const { return {x + dx, y + dy}; }
    // "CoreDragPoint(1.0, 2.0)".
    QString toString() const;
    bool operator==(const CoreDragPoint&) const = default;
};

struct CoreDragOffset {
    double dx = 0;
    double dy = 0;

    // "CoreDragOffset(1.0, 2.0)".
    QString toString() const;
    bool operator==(const CoreDragOffset&) const = default;
};

struct CoreDragRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    CoreDragPoint center() const { return {left + width / 2, top + height / 2}; }
    // Every edge counts as inside; a NaN coordinate is outside.
    bool containsInclusive(const CoreDragPoint& point) const;
    // "CoreDragRect(left: 0.0, top: 0.0, width: 10.0, height: 10.0)".
    QString toString() const;
    bool operator==(const CoreDragRect&) const = default;
};

// Euclidean distance; NaN when either point holds NaN.
double distanceBetween(const CoreDragPoint& a, const CoreDragPoint& b);

size_t qHash(const CoreDragPoint& point, size_t seed = 0);
size_t qHash(const CoreDragOffset& offset, size_t seed = 0);
size_t qHash(const CoreDragRect& rect, size_t seed = 0);
void PrintTo(const CoreDragPoint& point, std::ostream* out);
void PrintTo(const CoreDragOffset& offset, std::ostream* out);
void PrintTo(const CoreDragRect& rect, std::ostream* out);

} // namespace varnel::vexa_core
