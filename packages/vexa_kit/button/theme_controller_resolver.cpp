/*
 * Works out the measures, tile styles and label styles of a theme controller for one size. The row
 * of defaults for that size supplies the base values, the theme supplies scaling, geometry and
 * colours, and the three tiles are built from one shared base so that they differ only in their
 * border.
 */
#include "vexa_kit/button/theme_controller_resolver.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/theme_controller/core_theme_controller_style.h"

#include <array>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

constexpr double themeSwatchCircle = 9999;
constexpr double themeSwatchMinCell = 48;
constexpr double themeSwatchPressShrink = 2;
// A rest tile without the outline tone draws in the variant one.
constexpr std::array<CoreColorToken, 1> themeRestTileFallback{CoreColorTokens::outlineVariant};

} // namespace

ResolvedThemeController resolveThemeController(const ThemeData& theme, CoreThemeControllerSize size)
{
    const CoreThemeControllerStyle& row = CoreThemeControllerStyle::sizeDefaults(size);
    const double scale = theme.scaling();
    ResolvedThemeController r;
    r.discSize = row.swatchSize * scale;
    // The shrink is taken off before scaling, so it grows with the scale: a swatch of 28 at scale
    // 1.5 gives 42 at rest and 39 pressed.
    r.pressedDiscSize = (row.swatchSize - themeSwatchPressShrink) * scale;
    r.spacing = row.spacing * scale;
    r.minCellWidth = themeSwatchMinCell * scale;
    r.discRadius = CoreBorderRadiusToToolkit::toValue(
            CoreBorderRadius{themeSwatchCircle, themeSwatchCircle, themeSwatchCircle, themeSwatchCircle}, theme.geometry());

    // Width and height both come from outerSize, which keeps the tile square. The border is left
    // unset here for each variant below to merge in.
    const CoreOutlinedContainerStyle tile{.backgroundColor = CoreColor(),
                                          .borderRadius = row.borderRadius,
                                          .elevation = CoreOutlinedContainerElevation::none,
                                          .boxShadow = CoreShadowLayers{},
                                          .width = row.outerSize * scale,
                                          .height = row.outerSize * scale};
    r.selectedTile = tile.merge(CoreOutlinedContainerStyle{.borderColor = CoreColor::fromToken(CoreColorTokens::onSurface), .borderWidth = 2});
    r.restTile = tile.merge(CoreOutlinedContainerStyle
            {.borderColor = CoreColor::fromToken(CoreColorTokens::outline, 1, themeRestTileFallback), .borderWidth = 0});
    r.highlightTile =
            tile.merge(CoreOutlinedContainerStyle{.borderColor = CoreColor::fromToken(CoreColorTokens::outlineVariant), .borderWidth = 2});

    const ResolvedColorScheme& scheme = theme.colorScheme();
    // A colour set in the row's label style wins over the token, and then both labels below get
    // that same colour; the tokens tell them apart only when the row sets none.
    const auto labelIn = [&](const CoreColorToken& token) {
        const CoreColor colour = row.labelStyle.color.value_or(CoreColor::fromToken(token));
        return CoreTextStyleToToolkit::toValue(row.labelStyle, theme,
                                               CoreColorToToolkit::toValue(scheme.resolve(colour)));
    };
    r.labelStyle = labelIn(CoreColorTokens::onSurfaceVariant);
    r.selectedLabelStyle = labelIn(CoreColorTokens::onSurface);
    // The 6 is the base that the row's gap style is merged over.
    r.labelGap = CoreGapStyle{.size = 6}.merge(row.gapStyle).size.value_or(0);
    return r;
}

} // namespace varnel::vexa_kit
