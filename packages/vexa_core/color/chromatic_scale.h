#pragma once
// A seven-step ramp of one hue and saturation, light to dark: the upper steps move the seed's
// lightness towards 0.95, the lower ones towards 0.15. Nothing is clamped, so a seed beyond either
// end turns its steps round.

#include "vexa_core/color/core_color.h"

namespace varnel::vexa_core {

struct ChromaticScale {
    CoreColor lightest;
    CoreColor lighter;
    CoreColor light;
    CoreColor base;
    CoreColor dark;
    CoreColor darker;
    CoreColor darkest;

    static ChromaticScale fromHSL(double hue, double saturation, double lightness);
    bool operator==(const ChromaticScale&) const = default;
};

} // namespace varnel::vexa_core
