#include "vexa_kit/motion/reduced_motion_scope.h"

#include "vexa_kit/theme/ancestor_watch.h"

namespace varnel::vexa_kit {

void ReducedMotionScope::setReduced(bool reduced)
{
    if (reduced == reduced_)
        return;
    reduced_ = reduced;
    emit reducedChanged();
}

bool ReducedMotionScope::resolveReducedMotion(QQuickItem* item)
{
    auto* scope = qobject_cast<ReducedMotionScope*>(AncestorWatch::nearest(
            item, [](QQuickItem* at) { return qobject_cast<ReducedMotionScope*>(at) != nullptr; }));
    return scope && scope->reduced();
}

} // namespace varnel::vexa_kit
