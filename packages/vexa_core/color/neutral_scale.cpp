/*
 * Builds the grey ramp for one hue by giving each step a fixed saturation and lightness.
 */
#include "vexa_core/color/neutral_scale.h"

#include "vexa_core/color/core_color_conversion.h"

namespace varnel::vexa_core {

NeutralScale NeutralScale::fromHue(double hue)
{
    const auto grey = [hue](double saturation, double lightness) {
        return CoreColorConversion::fromHSL(hue, saturation, lightness);
    };
    // A tone's number is its lightness in percent, so tone84 has lightness 0.84. Designated
    // initialisers must follow the order in which the struct declares its fields.
    return {
        .white = CoreColor(0xFFFFFFFF),
        .tone99 = grey(0.06, 0.99),
        .tone95 = grey(0.05, 0.95),
        .tone90 = grey(0.04, 0.90),
        .tone84 = grey(0.03, 0.84),
        .tone77 = grey(0.03, 0.77),
        .tone69 = grey(0.02, 0.69),
        .tone50 = grey(0.02, 0.50),
        .tone40 = grey(0.02, 0.40),
        .tone31 = grey(0.03, 0.31),
        .tone23 = grey(0.04, 0.23),
        .tone16 = grey(0.05, 0.16),
        .tone10 = grey(0.06, 0.10),
        .black = CoreColor(0xFF000000),
    };
}

} // namespace varnel::vexa_core
