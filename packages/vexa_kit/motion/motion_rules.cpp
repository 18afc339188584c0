#include "vexa_kit/motion/motion_rules.h"

#include "vexa_core/motion/core_reduced_motion.h"

namespace varnel::vexa_kit {

std::chrono::milliseconds MotionRules::resolveMotionDuration(bool reducedMotion, std::chrono::milliseconds duration)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
            vexa_core::CoreReducedMotion::resolve(duration, reducedMotion));
}

} // namespace varnel::vexa_kit
