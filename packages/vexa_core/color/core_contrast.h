#pragma once
// WCAG 2 relative luminance and contrast ratio. A translucent colour has no contrast of its own, so
// backgrounds must be opaque and a translucent foreground is composited over the background first.
// Translucent inputs where opacity is required raise InvalidArgumentError; unresolved token colours
// raise StateError.

#include "vexa_core/color/core_color.h"
#include "vexa_core/color/core_contrast_level.h"

namespace varnel::vexa_core {

class CoreContrast {
public:
    static double relativeLuminance(const CoreColor& color);
    // The foreground blended over an opaque background; an opaque foreground comes back unchanged.
    static CoreColor compositeOver(const CoreColor& foreground, const CoreColor& background);
    // 1 to 21.
    static double ratio(const CoreColor& foreground, const CoreColor& background);
    static bool meets(const CoreColor& foreground, const CoreColor& background, CoreContrastLevel level);
};

} // namespace varnel::vexa_core
