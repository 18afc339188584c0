#pragma once
// The spring that drives a panel growing out of its trigger: the step response of a spring with
// damping ratio 0.73, which overshoots slightly past 1 before settling.

#include "base/enum_text.h"

#include <QHash>

namespace varnel::vexa_core {

VARNEL_ENUM(CoreMorphSpeed, normal, fast)

// The spring stiffness of a speed: normal 120, fast 200.
double stiffnessOf(CoreMorphSpeed speed);

class CoreMorphSpring {
public:
    constexpr explicit CoreMorphSpring(CoreMorphSpeed speed = CoreMorphSpeed::normal) : speed_(speed) {}
    CoreMorphSpeed speed() const { return speed_; }
    // Progress at t seconds (0 for t ≤ 0).
    double at(double t) const;
    // The time after which the envelope stays below 0.001.
    double settleSeconds() const;
    double dampedOmega() const;
    bool operator==(const CoreMorphSpring&) const = default;

private:
    double decay() const;
    CoreMorphSpeed speed_;
};

inline size_t qHash(const CoreMorphSpring& spring, size_t seed = 0) { return ::qHash(int(spring.speed()), seed); }

} // namespace varnel::vexa_core
