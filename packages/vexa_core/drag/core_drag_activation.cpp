#include "vexa_core/drag/core_drag_activation.h"

#include "vexa_core/base/number_text.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

bool CoreDragActivationConstraint::isSatisfiedBy(const CoreDragPoint& point, varnel::vexa_core::Micros elapsed,
                                                 const CoreDragPoint& origin) const
{
    if (elapsed < delay)
        return false;
    return distanceBetween(origin, point) >= distance;
}

QString CoreDragActivationConstraint::toString() const
{
    return QStringLiteral("CoreDragActivationConstraint(distance: %1, delay: %2)")
        .arg(varnel::vexa_core::realText(distance), varnel::vexa_core::formatDuration(delay));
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
