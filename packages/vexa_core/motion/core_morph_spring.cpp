/*
 * Evaluates the unit step response of an underdamped spring in closed form from decay rate and
 * damped frequency, so progress at a time needs no stepping or stored state.
 */
#include "vexa_core/motion/core_morph_spring.h"

#include <cmath>

namespace varnel::vexa_core {

namespace {
constexpr double kDampingRatio = 0.73;
constexpr double kDampedFactor = 0.6834471449936711; // √(1 − 0.73²)
} // namespace

double stiffnessOf(CoreMorphSpeed speed) { return speed == CoreMorphSpeed::fast ? 200.0 : 120.0; }

double CoreMorphSpring::decay() const { return kDampingRatio * std::sqrt(stiffnessOf(speed_)); }

double CoreMorphSpring::dampedOmega() const { return std::sqrt(stiffnessOf(speed_)) * kDampedFactor; }

double CoreMorphSpring::at(double t) const
{
    if (t <= 0)
        return 0;
    const double delta = decay(), omegaD = dampedOmega();
    return 1 - std::exp(-delta * t) * (std::cos(omegaD * t) + (delta / omegaD) * std::sin(omegaD * t));
}

// Solves (1 + delta / omegaD) · e^(−delta · t) = 0.001 for t; at normal speed delta is about 8.0,
// giving about 0.95 s.
double CoreMorphSpring::settleSeconds() const
{
    const double delta = decay();
    return std::log((delta / dampedOmega() + 1) / 0.001) / delta;
}

} // namespace varnel::vexa_core
