/*
 * Turns the theme geometry's rim layers into box shadows for surfaces that have shadow layers of
 * their own; the layers passed in serve only as that condition and are not converted.
 */
#include "vexa_kit/surface/inset_shadow_style.h"

#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/surface/surface_token_colour.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::vexa_kit {

QList<ToolkitBoxShadow> resolveSurfaceRim(const ThemeData& theme, const vexa_core::CoreShadowLayers& shadowLayers)
{
    const vexa_core::CoreShadowLayers& rim = theme.geometry().surfaceRim;
    if (rim.isEmpty() || shadowLayers.isEmpty())
        return {};
    return CoreShadowLayersToToolkit::toValue(
            rim, surfaceTokenColour(theme, vexa_core::CoreColorTokens::surfaceHighlight), vexa_core::CoreSurfaceGeometryConstraint{});
}

} // namespace varnel::vexa_kit
