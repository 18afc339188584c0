/*
 * Computes fixed measures for listing rows and panel headers, with the theme as the only input.
 */
#include "vexa_kit/layout_surface/listing_style.h"

#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

ResolvedListing resolveListing(const ThemeData& theme)
{
    const double s = theme.scaling();
    // The insets pass through the theme's geometry before scaling, while the gap is only scaled:
    // at scaling 1.5 it is 18.
    return {CoreEdgeInsetsToToolkit::toValue(CoreEdgeInsets(0, 12, 0, 12), theme.geometry()) * s, 12 * s};
}

ResolvedPanelHeader resolvePanelHeader(const ThemeData& theme)
{
    const double s = theme.scaling();
    ResolvedPanelHeader r;
    r.titleStyle.style = CoreTextStyleToToolkit::toValue(
            CoreTextStyle{.role = CoreTextStyleToken::titleMedium, .color = CoreColor::fromToken(CoreColorTokens::onSurface)},
            theme);
    r.padding = CoreEdgeInsetsToToolkit::toValue(CoreEdgeInsets(0, 0, 0, 8), theme.geometry()) * s;
    r.spacing = 8 * s;
    // At scaling 1.5 this gives 192.
    r.minTitleWidth = 128 * s;
    return r;
}

} // namespace varnel::vexa_kit
