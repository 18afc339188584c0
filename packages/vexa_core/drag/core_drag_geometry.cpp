/*
 * Does the hit testing and distance measurement for drags, and gives points, offsets and
 * rectangles their text, hash and printed form. NaN passes through both calculations without a
 * special branch: the hit test answers false and the distance becomes NaN, which fails any later
 * ordering comparison.
 */
#include "vexa_core/drag/core_drag_geometry.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <cmath>
#include <ostream>

namespace varnel::vexa_core {

using varnel::realText;

// The far edges are computed, so left 10 and width 20 accept x = 30 but not 30.5. A rectangle of
// zero size still contains its one corner point.
bool CoreDragRect::containsInclusive(const CoreDragPoint& point) const
{
    // Written so that any NaN makes a comparison false and the point falls outside.
    return left <= point.x && point.x <= left + width && top <= point.y && point.y <= top + height;
}

QString CoreDragPoint::toString() const
{
    return QStringLiteral("CoreDragPoint(%1, %2)").arg(realText(x), realText(y));
}

QString CoreDragOffset::toString() const
{
    return QStringLiteral("CoreDragOffset(%1, %2)").arg(realText(dx), realText(dy));
}

QString CoreDragRect::toString() const
{
    return QStringLiteral("CoreDragRect(left: %1, top: %2, width: %3, height: %4)")
        .arg(realText(left), realText(top), realText(width), realText(height));
}

// From (1, 2) to (4, 6) the differences are 3 and 4, giving 5. Squaring removes the sign, so the
// order of the points does not matter.
double distanceBetween(const CoreDragPoint& a, const CoreDragPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Equal points must hash alike; Qt's double hash treats 0.0 and -0.0 as one value, just as ==
// does.
size_t qHash(const CoreDragPoint& point, size_t seed) { return qHashMulti(seed, point.x, point.y); }
size_t qHash(const CoreDragOffset& offset, size_t seed) { return qHashMulti(seed, offset.dx, offset.dy); }
size_t qHash(const CoreDragRect& rect, size_t seed)
{
    return qHashMulti(seed, rect.left, rect.top, rect.width, rect.height);
}

void PrintTo(const CoreDragPoint& point, std::ostream* out) { *out << point.toString().toStdString(); }
void PrintTo(const CoreDragOffset& offset, std::ostream* out) { *out << offset.toString().toStdString(); }
void PrintTo(const CoreDragRect& rect, std::ostream* out) { *out << rect.toString().toStdString(); }

} // namespace varnel::vexa_core
