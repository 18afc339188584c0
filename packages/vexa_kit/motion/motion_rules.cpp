/*
 * Joins the core's reduced-motion rule with the scope lookup, so callers can pass either a flag or
 * an item.
 */
#include "vexa_kit/motion/motion_rules.h"

#include "vexa_core/motion/core_reduced_motion.h"
#include "vexa_kit/motion/reduced_motion_scope.h"

namespace varnel::vexa_kit {

std::chrono::milliseconds MotionRules::resolveMotionDuration(bool reducedMotion, std::chrono::milliseconds duration)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
            vexa_core::CoreReducedMotion::resolve(duration, reducedMotion));
}

bool MotionRules::resolveReducedMotion(QQuickItem* item)
{
    return ReducedMotionScope::resolveReducedMotion(item);
}

std::chrono::milliseconds MotionRules::resolveMotionDuration(QQuickItem* item, std::chrono::milliseconds duration)
{
    // The flag is read at the call; a duration already returned does not follow later changes.
    return resolveMotionDuration(resolveReducedMotion(item), duration);
}

} // namespace varnel::vexa_kit
