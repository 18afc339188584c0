#pragma once
// The design system's own colour schemes: four fixed tables (light, dark and their high-contrast
// forms) completed by the syntax and category palettes, and the rule that raises any scheme to high
// contrast by the difference between a normal table and its high-contrast table. Every call builds a
// new scheme.

#include "vexa_core/color/core_color_scheme.h"
#include "vexa_core/theme/core_brightness.h"

namespace varnel::vexa_core {

class VexaSemanticMapping {
public:
    static CoreColorScheme light();
    static CoreColorScheme dark();
    // Raises with the dark tables for `dark`, with the light ones for any other brightness.
    static CoreColorScheme raiseContrast(const CoreColorScheme& scheme, CoreBrightness brightness);
    static CoreColorScheme highContrastLight();
    static CoreColorScheme highContrastDark();

private:
    friend class VexaSemanticMappingTest;
    static CoreColorScheme highContrastLightTable();
    static CoreColorScheme highContrastDarkTable();
};

} // namespace varnel::vexa_core
