#pragma once
// Conversions between colours and the two cylindrical spaces the design core derives colours in:
// HSL for tonal variants, OKLCh for moving lightness and chroma while keeping the hue. Colour
// arguments must be resolved (reading their channels raises StateError otherwise).

#include "vexa_core/color/core_color.h"
#include "vexa_core/color/hsl_components.h"
#include "vexa_core/color/oklch_components.h"

namespace varnel::vexa_core {

class CoreColorConversion {
public:
    // Linear-light sRGB components, not clamped: values outside 0..1 mean "out of gamut".
    struct LinearSrgb {
        double r = 0;
        double g = 0;
        double b = 0;
    };

    static CoreColor fromHSL(double hue, double saturation, double lightness, double alpha = 1.0);
    // The alpha component is the colour's opacity factor (1.0 for every literal), not its alpha byte.
    static HSLComponents colorToHSL(const CoreColor& color);

    static CoreColor oklchToColor(double lightness, double chroma, double hue, double alpha);
    static LinearSrgb oklchToLinearSrgb(double lightness, double chroma, double hue);
    static OKLchComponents colorToOKLch(const CoreColor& color);
};

} // namespace varnel::vexa_core
