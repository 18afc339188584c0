#pragma once
// The generic semantic mapping: builds light and dark schemes from a primitive palette by taking
// fixed steps of its ramps, and raises contrast by overriding a fixed set of slots with the ramps'
// extreme steps, whatever the raised scheme holds there.

#include "vexa_core/color/core_color_scheme.h"
#include "vexa_core/color/core_semantic_mapping_set.h"
#include "vexa_core/theme/core_brightness.h"

namespace varnel::vexa_core {

class PrimitiveColors;

class CoreSemanticMapping {
public:
    static CoreColorScheme light(const PrimitiveColors& palette);
    static CoreColorScheme dark(const PrimitiveColors& palette);
    // The dark overrides for `dark`, the light ones for any other brightness; the category slots
    // switch to their high-contrast tones.
    static CoreColorScheme raiseContrast(const CoreColorScheme& scheme, const PrimitiveColors& palette,
                                         CoreBrightness brightness);
    static CoreColorScheme highContrastLight(const PrimitiveColors& palette);
    static CoreColorScheme highContrastDark(const PrimitiveColors& palette);

    // The five functions above, as the one mapping set the system uses.
    static CoreSemanticMappingSet standardSet();
};

} // namespace varnel::vexa_core
