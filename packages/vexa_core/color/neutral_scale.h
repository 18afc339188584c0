#pragma once
// The grey ramp of a palette, white to black: twelve greys of one hue whose saturation is lowest in
// the middle (0.02) and rises towards both ends (0.06), between pure white and pure black.

#include "vexa_core/color/core_color.h"

namespace varnel::vexa_core {

struct NeutralScale {
    CoreColor white;
    CoreColor tone99;
    CoreColor tone95;
    CoreColor tone90;
    CoreColor tone84;
    CoreColor tone77;
    CoreColor tone69;
    CoreColor tone50;
    CoreColor tone40;
    CoreColor tone31;
    CoreColor tone23;
    CoreColor tone16;
    CoreColor tone10;
    CoreColor black;

    static NeutralScale fromHue(double hue);
    bool operator==(const NeutralScale&) const = default;
};

} // namespace varnel::vexa_core
