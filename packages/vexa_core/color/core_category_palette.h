#pragma once
// The categorical palette: fixed colours for the 45 category slots, which depend only on brightness
// and contrast, never on a scheme's accents.

#include "vexa_core/color/core_category_color.h"
#include "vexa_core/color/core_category_slot.h"
#include "vexa_core/color/core_category_tone.h"
#include "vexa_core/color/core_color.h"
#include "vexa_core/theme/core_brightness.h"

namespace varnel::vexa_core {

class CoreColorScheme;

class CoreCategoryPalette {
public:
    static CoreColor tone(CoreCategoryColor color, CoreCategoryTone tone);
    static CoreColor valueOf(CoreCategoryColor color, CoreCategorySlot slot, CoreBrightness brightness,
                             bool highContrast);
    // The scheme with all 45 category slots set; every other slot copied.
    static CoreColorScheme applyTo(const CoreColorScheme& scheme, CoreBrightness brightness, bool highContrast);
};

} // namespace varnel::vexa_core
