#pragma once
// The five functions that turn a primitive palette into schemes. Two sets are equal when they name the
// same functions; the system uses one, CoreSemanticMapping::standardSet().

#include "vexa_core/color/core_color_scheme.h"
#include "vexa_core/theme/core_brightness.h"

namespace varnel::vexa_core {

class PrimitiveColors;

struct CoreSemanticMappingSet {
    using FromPalette = CoreColorScheme (*)(const PrimitiveColors& palette);
    using RaiseContrast = CoreColorScheme (*)(const CoreColorScheme& scheme, const PrimitiveColors& palette,
                                              CoreBrightness brightness);

    FromPalette light = nullptr;
    FromPalette dark = nullptr;
    FromPalette highContrastLight = nullptr;
    FromPalette highContrastDark = nullptr;
    RaiseContrast raiseContrast = nullptr;

    bool operator==(const CoreSemanticMappingSet&) const = default;
};

size_t qHash(const CoreSemanticMappingSet& set, size_t seed = 0);

} // namespace varnel::vexa_core
