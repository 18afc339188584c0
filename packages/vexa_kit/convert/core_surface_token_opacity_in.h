#pragma once
// A surface's opacity for the brightness of the theme it is drawn in.

#include "vexa_core/surface/core_surface_token.h"
#include "vexa_kit/theme/theme_data.h"

namespace varnel::vexa_kit {

struct CoreSurfaceTokenOpacityIn {
    static double opacityIn(const vexa_core::CoreSurfaceToken& token, const ThemeData& theme);
};

} // namespace varnel::vexa_kit
