/*
 * Turns a fold angle in degrees into what the display animation needs: a duration, a blend towards
 * the inner screen, a yaw in radians and a glass shade.
 */
#include "vexa_core/mockup/core_fold_display_camera.h"

#include "vexa_core/mockup/core_mockup_fold.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

namespace varnel::vexa_core {

int CoreFoldDisplayCamera::durationFor(double delta) const
{
    const double span = std::min(std::abs(delta), 180.0);
    // A 45 degree change takes sqrt(0.25) * 720 + 260 = 620 ms; no change gives 260, and 180 or
    // more gives 980.
    return static_cast<int>(std::lround(std::sqrt(span / 180) * 720 + 260));
}

double CoreFoldDisplayCamera::innerViewWeight(double angle, double foldThreshold) const
{
    return CoreMockupFold::_smoothStep(foldThreshold - 37, foldThreshold + 21, angle);
}

double CoreFoldDisplayCamera::yaw(double angle, double hinge, double foldThreshold) const
{
    const double base = 0.6 * angle * std::numbers::pi / 180;
    // At weight 0 this is base, at weight 1 base cancels out and leaves -hinge / 2, so hinge has
    // to be in radians too.
    return base + (-hinge / 2 - base) * innerViewWeight(angle, foldThreshold);
}

double CoreFoldDisplayCamera::glassShade(double x) const { return std::pow(1 - std::abs(std::cos(x)), 5); }

void PrintTo(const CoreFoldDisplayCamera& camera, std::ostream* out) { *out << camera.toString().toStdString(); }

} // namespace varnel::vexa_core
