#pragma once
// Turns a kit theme into the theme in force for one window: the window's surface recipe (geometry,
// colour tint, glass materials, morph spring, refraction, type weight), adapted to the theme's
// brightness, the device pixel ratio and the breakpoint tier, honouring high contrast; tokens and
// refraction settle at the quality tier in force. Every step is
// a copyWith on the previous result, and a step that changes nothing leaves the theme as it was.

#include "vexa_core/component/contracts/breakpoint/breakpoint_tier.h"
#include "vexa_core/quality/core_quality_ladder.h"
#include "vexa_core/surface/core_surface_style_id.h"
#include "vexa_core/surface/core_surface_tuning.h"
#include "vexa_kit/theme/theme_data.h"

namespace varnel::vexa_kit {

ThemeData applySurfaceStyle(const ThemeData& theme, bool highContrast, vexa_core::CoreBreakpointTier tier,
                            double devicePixelRatio,
                            vexa_core::CoreSurfaceStyleId style = vexa_core::CoreSurfaceStyleId::defaultStyle,
                            const vexa_core::CoreSurfaceTuning& tuning = {},
                            vexa_core::CoreQualityTier quality = vexa_core::CoreQualityTier::full);

} // namespace varnel::vexa_kit
