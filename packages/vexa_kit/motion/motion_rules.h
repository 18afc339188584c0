#pragma once
// Every kit animation's duration passes through here, so the platform's reduce-motion setting
// silences short state animations (1–500 ms) while long, meaningful ones keep their length. C++
// views ask with their item; QML views use the attached `Motion` (motion.h).

#include <QQuickItem>
#include <chrono>

namespace varnel::vexa_kit {

struct MotionRules {
    static std::chrono::milliseconds resolveMotionDuration(bool reducedMotion, std::chrono::milliseconds duration);
    // The flag of the nearest ReducedMotionScope above `item`, false without one. On Linux the
    // desktop has one animation setting that stands for both "disable animations" and "reduce motion";
    // the application layer feeds it into its scope, so the scope is the only place to look.
    static bool resolveReducedMotion(QQuickItem* item);
    static std::chrono::milliseconds resolveMotionDuration(QQuickItem* item, std::chrono::milliseconds duration);
};

} // namespace varnel::vexa_kit
