#pragma once
// Every kit animation's duration passes through here, so the platform's reduce-motion setting
// silences short state animations (1–500 ms) while long, meaningful ones keep their length. Views
// read the flag from the reduced-motion scope (`ReducedMotionScope.reduced`, see README.md).

#include <chrono>

namespace varnel::vexa_kit {

struct MotionRules {
    static std::chrono::milliseconds resolveMotionDuration(bool reducedMotion, std::chrono::milliseconds duration);
};

} // namespace varnel::vexa_kit
