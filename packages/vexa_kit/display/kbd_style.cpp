/*
 * Builds a key cap's look by laying the caller's record over fixed defaults and converting the
 * result to toolkit values. The order matters: the fill colour is needed for the glass layer, and
 * the background and border colours then depend on that layer. Shadows are split last into cast
 * ones and rim ones.
 */
#include "vexa_kit/display/kbd_style.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"
#include "vexa_kit/surface/inset_shadow_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_kit {

ResolvedKbd resolveKbd(const ThemeData& theme, int depth, const std::optional<vexa_core::CoreKbdStyle>& callerStyle)
{
    using namespace vexa_core;
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const double s = theme.scaling();
    const CoreKbdStyle style = resolveStyleChain(CoreKbdStyle{}, {std::nullopt, callerStyle});
    ResolvedKbd r;

    const QColor fill = CoreColorToToolkit::toValue(
            scheme.resolve(style.backgroundColor.value_or(CoreColor::fromToken(CoreColorTokens::surface))));
    r.glassLayer = resolveDisplayGlass(theme, depth, fill);
    // At scaling 1.5 the default least size is 18 * 1.5 = 27.
    r.minSize = style.minSize.value_or(18) * s;
    r.padding = CoreEdgeInsetsToToolkit::toValue(style.padding.value_or(CoreEdgeInsets(6, 2, 6, 2)), geometry);
    r.borderRadius = CoreBorderRadiusToToolkit::toValue(style.borderRadius.value_or(CoreBorderRadius{4, 4, 4, 4}),
                                                        geometry);
    // Must follow the glass layer, which adjusts the fill it was itself worked out from.
    r.backgroundColor = r.glassLayer.scaled(fill);

    const QColor border = CoreColorToToolkit::toValue(
            scheme.resolve(style.borderColor.value_or(CoreColor::fromToken(CoreColorTokens::outlineSubtle))));
    // The border goes through the surface stroke only when the glass layer has a token; otherwise
    // it keeps its resolved colour.
    r.borderColor = r.glassLayer.token ? resolveSurfaceStroke(theme, border) : border;
    // Tests the alpha of the border colour before any stroke treatment: a fully transparent border
    // gets width 0, whatever width the caller gave.
    r.borderWidth = border.alpha() == 0 ? 0 : resolveStrokeWidth(style.borderWidth.value_or(0.5), geometry, s, false);

    CoreTextStyle text;
    text.role = CoreTextStyleToken::labelXs;
    text.color = CoreColor::fromToken(CoreColorTokens::onSurfaceVariant);
    // The caller's label style is merged over the defaults, so it can replace the role and colour
    // set above.
    r.textStyle.style = CoreTextStyleToToolkit::toValue(text.merge(style.labelStyle), theme);

    const CoreShadowLayers layers = style.boxShadow.value_or(CoreShadowLayers{});
    // Only layers that are not inset become cast shadows; the rim below is given the full list.
    CoreShadowLayers outer;
    for (const CoreShadowLayer& layer : layers)
        if (!layer.inset)
            outer << layer;
    const QColor shadow = CoreColorToToolkit::toValue(scheme.resolve(CoreColor::fromToken(CoreColorTokens::shadow)));
    r.castShadows = CoreShadowLayersToToolkit::toValue(outer, shadow, geometry);
    r.rimShadows = resolveSurfaceRim(theme, layers);
    r.spacing = 4 * s;
    return r;
}

} // namespace varnel::vexa_kit
