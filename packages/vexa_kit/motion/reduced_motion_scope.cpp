/*
 * Stores the flag in a publication that items below look up, so a reader needs no reference to the
 * scope.
 */
#include "vexa_kit/motion/reduced_motion_scope.h"

namespace varnel::vexa_kit {

void ReducedMotionScope::setReduced(bool reduced)
{
    if (published_.set(reduced))
        emit reducedChanged();
}

bool ReducedMotionScope::resolveReducedMotion(QQuickItem* item)
{
    auto* publication = ScopePublication<ReducedMotionValue>::nearest(item);
    return publication && publication->value();
}

} // namespace varnel::vexa_kit
