/*
 * Tests a press against a drag constraint, elapsed time first and straight-line travel from the
 * origin second, and gives the constraint its text and hash.
 */
#include "vexa_core/drag/core_drag_activation.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

bool CoreDragActivationConstraint::isSatisfiedBy(const CoreDragPoint& point, varnel::Micros elapsed,
                                                 const CoreDragPoint& origin) const
{
    if (elapsed < delay)
        return false;
    // NaN compares false here, so such a press stays inactive. With distance 5, a move from (0, 0)
    // to (3, 4) measures exactly 5 and passes.
    return distanceBetween(origin, point) >= distance;
}

QString CoreDragActivationConstraint::toString() const
{
    return QStringLiteral("CoreDragActivationConstraint(distance: %1, delay: %2)")
        .arg(varnel::realText(distance), varnel::formatDuration(delay));
}

size_t qHash(const CoreDragActivationConstraint& constraint, size_t seed)
{
    return qHashMulti(seed, constraint.distance, qint64(constraint.delay.count()));
}

void PrintTo(const CoreDragActivationConstraint& constraint, std::ostream* out)
{
    *out << constraint.toString().toStdString();
}

} // namespace varnel::vexa_core
