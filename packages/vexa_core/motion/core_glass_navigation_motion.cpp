/*
 * Animates a position together with activation, energy and swell, each on its own damped spring.
 * moveTo and configure set targets and mode; advance then cuts the elapsed time into small steps,
 * in which the position moves first and its speed drives the others. Reduced motion skips the
 * springs and puts values straight at rest. Activation, energy and direction are read through
 * clamping accessors, and isSettled tells whether all four springs have arrived.
 */
#include "vexa_core/motion/core_glass_navigation_motion.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_core {

namespace {
constexpr CoreGlassSpringParameters kPositionHeld{1800, 85};
constexpr CoreGlassSpringParameters kPositionFree{520, 36};
constexpr CoreGlassSpringParameters kEnergy{420, 27};
constexpr CoreGlassSpringParameters kActivation{520, 38};
constexpr CoreGlassSpringParameters kSwellEngaged{320, 24};
constexpr CoreGlassSpringParameters kSwellReleased{320, 17};
constexpr double kSwellTarget = 0.03;
constexpr double kMaxSubStep = 0.008333333333333333;
} // namespace

bool CoreGlassSpring::isAt(double x) const
{
    // Both tests are needed: a spring rushing through its target is close to it but not at rest.
    return std::fabs(value - x) < 0.0005 && std::fabs(velocity) < 0.005;
}

void CoreGlassSpring::advance(CoreGlassSpringParameters parameters, double h, double target)
{
    if (isAt(target)) {
        snap(target);
        return;
    }
    // Solves the damped spring equation exactly for the step, so a large h does not make it
    // unstable. The sign of the discriminant picks the form: damping 85 with stiffness 1800 gives
    // 42.5² − 1800 = 6.25, which returns without oscillating.
    const double c = parameters.damping / 2;
    const double discriminant = c * c - parameters.stiffness;
    const double e = value - target, v = velocity;
    if (discriminant > 0) {
        const double root = std::sqrt(discriminant);
        const double r1 = -c + root, r2 = -c - root;
        const double b = (v - r2 * e) / (r1 - r2);
        // This term already contains its decay over h, so the velocity line multiplies it by r2
        // alone.
        const double a = (e - b) * std::exp(r2 * h);
        value = target + b * std::exp(r1 * h) + a;
        velocity = r1 * b * std::exp(r1 * h) + r2 * a;
    } else if (discriminant == 0) {
        const double f = v + c * e;
        const double g = e + f * h;
        value = target + std::exp(-c * h) * g;
        velocity = std::exp(-c * h) * (f - c * g);
    } else {
        // Too little damping to prevent overshoot: the offset swings at frequency w while its
        // amplitude decays.
        const double w = std::sqrt(-discriminant);
        const double f = (v + c * e) / w;
        const double g = e * std::cos(w * h) + f * std::sin(w * h);
        value = target + std::exp(-c * h) * g;
        velocity = std::exp(-c * h) * (w * (f * std::cos(w * h) - e * std::sin(w * h)) - c * g);
    }
}

CoreGlassNavigationMotion::CoreGlassNavigationMotion(double initialPosition) : target_(initialPosition)
{
    position_.snap(initialPosition);
}

void CoreGlassNavigationMotion::snapAll()
{
    position_.snap(target_);
    // Activation goes to 0 even when active, matching activationRest and swellRest under reduced
    // motion; otherwise isSettled would stay false.
    activationSpring_.snap(0);
    energySpring_.snap(0);
    swellSpring_.snap(0);
    lastSpeed_ = 0;
}

void CoreGlassNavigationMotion::moveTo(double target, bool active)
{
    target_ = target;
    active_ = active;
    // Without reduced motion only the goal changes here, and the springs keep their current speed
    // until advance runs.
    if (reducedMotion_)
        snapAll();
}

void CoreGlassNavigationMotion::configure(bool reducedMotion, double itemExtent)
{
    itemExtent_ = itemExtent;
    // Only switching reduced motion on snaps. After switching it off, the springs start again from
    // their resting values.
    if (reducedMotion != reducedMotion_) {
        reducedMotion_ = reducedMotion;
        if (reducedMotion)
            snapAll();
    }
}

double CoreGlassNavigationMotion::activationRest() const { return active_ && !reducedMotion_ ? 1 : 0; }
double CoreGlassNavigationMotion::swellRest() const { return active_ && !reducedMotion_ ? kSwellTarget : 0; }

void CoreGlassNavigationMotion::substep(double h)
{
    position_.advance(active_ ? kPositionHeld : kPositionFree, h, target_);
    const double speed = std::fabs(position_.velocity * itemExtent_);
    // Only speeding up counts; slowing down gives 0 instead of a negative push.
    const double acceleration = std::max((speed - lastSpeed_) / h, 0.0);
    lastSpeed_ = speed;
    // Each share saturates, so the target stays below 1. A speed of 650 with no acceleration gives
    // 0.39.
    energySpring_.advance(kEnergy, h, 0.78 * speed / (speed + 650) + 0.22 * acceleration / (acceleration + 10000));
    // Checked after the position has moved, so an inactive motion stays swollen and activated
    // until it reaches its target.
    const bool engaged = active_ || !position_.isAt(target_);
    activationSpring_.advance(kActivation, h, engaged ? 1 : 0);
    if (engaged)
        swellSpring_.advance(kSwellEngaged, h, kSwellTarget);
    else
        swellSpring_.advance(kSwellReleased, h, 0);
}

void CoreGlassNavigationMotion::advance(double dt)
{
    lastSubSteps_ = 0;
    // Rejecting infinite and NaN times here also protects the conversion to int below.
    if (reducedMotion_ || !std::isfinite(dt) || !(dt > 0))
        return;
    // Rest targets follow `active` alone here: reduced motion has already returned.
    const double activationTarget = active_ ? 1 : 0;
    const double swellTarget = active_ ? kSwellTarget : 0;
    // After a long pause everything jumps to its end state, which also limits the number of steps
    // per call.
    if (dt > 0.5) {
        position_.snap(target_);
        activationSpring_.snap(activationTarget);
        energySpring_.snap(0);
        swellSpring_.snap(swellTarget);
        lastSpeed_ = 0;
        return;
    }
    // Rounding up keeps each step within the limit: 0.02 becomes three steps of about 0.0067.
    const int steps = int(std::ceil(dt / kMaxSubStep));
    const double h = dt / steps;
    for (int i = 0; i < steps; ++i)
        substep(h);
    lastSubSteps_ = steps;
    // Snaps only once all four are at rest, removing the small remainders that the tolerance
    // allows.
    if (position_.isAt(target_) && energySpring_.isAt(0) && activationSpring_.isAt(activationTarget)
        && swellSpring_.isAt(swellTarget)) {
        position_.snap(target_);
        energySpring_.snap(0);
        activationSpring_.snap(activationTarget);
        swellSpring_.snap(swellTarget);
    }
}

bool CoreGlassNavigationMotion::isSettled() const
{
    return position_.isAt(target_) && energySpring_.isAt(0) && activationSpring_.isAt(activationRest())
        && swellSpring_.isAt(swellRest());
}

double CoreGlassNavigationMotion::activation() const { return std::clamp(activationSpring_.value, 0.0, 1.0); }
// Leaves room for a slight undershoot below zero, which the energy spring can produce.
double CoreGlassNavigationMotion::energy() const { return std::clamp(energySpring_.value, -0.12, 1.0); }
double CoreGlassNavigationMotion::direction() const { return std::clamp(position_.velocity * itemExtent_ / 900, -1.0, 1.0); }

// Runs against t: 0 gives 0.875, 0.5 gives 0.5 and 1 gives 0.125.
double CoreGlassNavigationMotion::barSwellOrigin(double t) { return (0.5 - std::clamp(t, 0.0, 1.0)) * 0.75 + 0.5; }

} // namespace varnel::vexa_core
