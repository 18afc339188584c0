#pragma once
// A design-core gradient resolved against a scheme. `alphaScale` fades every colour (a surface's
// own opacity, for instance) before the scheme resolves it.

#include "vexa_core/color/resolved_color_scheme.h"
#include "vexa_core/component/contracts/gradient/core_gradient.h"
#include "vexa_kit/convert/toolkit_gradient.h"

namespace varnel::vexa_kit {

struct CoreGradientToToolkit {
    static ToolkitGradient toValue(const vexa_core::CoreGradient& gradient, const vexa_core::ResolvedColorScheme& scheme,
                                   double alphaScale = 1);
};

} // namespace varnel::vexa_kit
