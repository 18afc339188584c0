#pragma once
// The syntax palette: fixed hues for keywords, types and strings; function names take the seed
// colour the mapping passes (its link colour in the fixed schemes).

#include "vexa_core/color/core_color.h"
#include "vexa_core/color/core_syntax_hue.h"
#include "vexa_core/color/core_syntax_shade.h"
#include "vexa_core/color/core_syntax_slot.h"
#include "vexa_core/theme/core_brightness.h"

namespace varnel::vexa_core {

class CoreColorScheme;

class CoreSyntaxPalette {
public:
    static CoreColor tone(CoreSyntaxHue hue, CoreSyntaxShade shade);
    static CoreColor valueOf(CoreSyntaxSlot slot, CoreBrightness brightness, const CoreColor& seed);
    // The scheme with its four syntax slots set; every other slot copied.
    static CoreColorScheme applyTo(const CoreColorScheme& scheme, CoreBrightness brightness, const CoreColor& seed);
};

} // namespace varnel::vexa_core
