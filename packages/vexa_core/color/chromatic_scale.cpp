/*
 * Derives every step from the seed alone, moving its lightness 55, 85 or 95 percent of the way to
 * the end value.
 */
#include "vexa_core/color/chromatic_scale.h"

#include "vexa_core/color/core_color_conversion.h"

namespace varnel::vexa_core {

ChromaticScale ChromaticScale::fromHSL(double hue, double saturation, double lightness)
{
    const double l = lightness;
    const auto at = [&](double stepLightness) { return CoreColorConversion::fromHSL(hue, saturation, stepLightness); };
    // For a lightness of 0.5, lightest is 0.5 + 0.45 * 0.95 = 0.9275 and darkest is 0.5 - 0.95 *
    // 0.35 = 0.1675.
    return {
        .lightest = at(l + (0.95 - l) * 0.95),
        .lighter = at(l + (0.95 - l) * 0.85),
        .light = at(l + (0.95 - l) * 0.55),
        .base = at(l),
        .dark = at(l - 0.55 * (l - 0.15)),
        .darker = at(l - 0.85 * (l - 0.15)),
        .darkest = at(l - 0.95 * (l - 0.15)),
    };
}

} // namespace varnel::vexa_core
