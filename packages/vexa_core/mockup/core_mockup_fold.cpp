/*
 * Turns a raw fold angle into what a foldable mockup shows: which screen is active, how brightly
 * each one is lit and how strongly it blurs. Both light curves rest on one shared smooth step, and
 * nothing is stored between calls.
 */
#include "vexa_core/mockup/core_mockup_fold.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnel::vexa_core {

double CoreMockupFold::clampAngle(double angle) { return std::clamp(angle, 0.0, 180.0); }

bool CoreMockupFold::innerIsFlat(double angle) { return clampAngle(angle) == 180; }

CoreFoldState CoreMockupFold::foldState(double angle)
{
    return clampAngle(angle) >= 150 ? CoreFoldState::flat : CoreFoldState::halfOpened;
}

CoreMockupFoldScreen CoreMockupFold::activeScreen(double angle, double foldThreshold)
{
    const double clamped = clampAngle(angle);
    if (std::isnan(clamped) || std::isnan(foldThreshold) || clamped > foldThreshold)
        return CoreMockupFoldScreen::inner;
    return CoreMockupFoldScreen::cover;
}

double CoreMockupFold::coverScreenLight(double angle, double foldThreshold)
{
    // A cover that lights only when fully shut: any opening at all, even a negative overshoot, is dark.
    if (foldThreshold == 0)
        return angle == 0 ? 1 : 0;
    // With a threshold of 30 the cover is fully lit up to 10 degrees, half lit at 20 and dark from
    // 30, where innerScreenLight starts to rise.
    return 1 - _smoothStep(foldThreshold * 10 / 30, foldThreshold, clampAngle(angle));
}

double CoreMockupFold::innerScreenLight(double angle, double foldThreshold)
{
    return _smoothStep(foldThreshold, std::min(foldThreshold + 60 - 30, 180.0), clampAngle(angle));
}

double CoreMockupFold::motionBlurSigma(double angle)
{
    // 1.5 at both ends, 7 at 90 degrees.
    return std::sin(clampAngle(angle) * std::numbers::pi / 180) * 5.5 + 1.5;
}

double CoreMockupFold::_smoothStep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

} // namespace varnel::vexa_core
