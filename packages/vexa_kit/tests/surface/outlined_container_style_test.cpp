// The outlined container's resolver: its defaults without a style or surface token, the border
// width and style rules, the elevation presets and geometry cast layers, the rim, and when shadows
// are cast outside the outline.

#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/surface/core_surface_recipe.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using Style = CoreOutlinedContainerStyle;

// Keeps the second and third arguments fixed for the whole file, so the tests differ only in
// theme, style and role.
ResolvedOutlinedContainer resolveIn(const ThemeData& theme, const std::optional<Style>& style = std::nullopt,
                                    CoreSurfaceRole role = CoreSurfaceRole::content)
{
    return resolveOutlinedContainer(theme, 0, false, style, role);
}

// The scale of 1.25 is there to tell scaled lengths from plain ones: the hairline of 1 becomes
// 1.25, a dash of 3 becomes 3.75 and a gap of 2 becomes 2.5.
TEST(ResolveOutlinedContainer, WithoutStyleOrSurfaceTokenIsAnOpaqueSurfaceWithAHairlineOfOutlineVariant)
{
    const ThemeData theme = presetLightTheme().copyWith({.scaling = 1.25});
    // Checks the premise: with a surface token for this role, the values below would no longer be
    // the plain defaults.
    ASSERT_FALSE(theme.surfaceFor(CoreSurfaceRole::content));
    const ResolvedOutlinedContainer r = resolveIn(theme);
    EXPECT_EQ(r.backgroundColor, surfaceTokenColour(theme, CoreColorTokens::surface));
    EXPECT_EQ(r.backgroundColor.alpha(), 255);
    EXPECT_FALSE(r.backgroundGradient);
    EXPECT_EQ(r.borderColor, surfaceTokenColour(theme, CoreColorTokens::outlineVariant));
    EXPECT_EQ(r.borderWidth, 1.25);
    EXPECT_EQ(r.borderStyle, CoreOutlinedContainerBorderStyle::solid);
    // The outer parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(r.borderRadius, (ToolkitBorderRadius{20, 20, 20, 20}));
    EXPECT_EQ(r.padding.margins, QMarginsF());
    EXPECT_TRUE(r.shadows.isEmpty()) << "the default geometry casts nothing";
    EXPECT_TRUE(r.insetShadows.isEmpty());
    EXPECT_FALSE(r.glass());
    EXPECT_EQ(r.dashLength, 3 * 1.25);
    EXPECT_EQ(r.dashGap, 2 * 1.25);
    // Without a style nothing animates, so a change applies at once.
    EXPECT_EQ(r.duration.count(), 0);
    EXPECT_EQ(r.clipBehavior, CoreClipBehavior::antiAlias);
}

// A fully transparent colour, a width of 0 or the style `none` each give width 0 and no border
// style, even where dashes were asked for. Other widths are fitted to the device's pixels.
TEST(ResolveOutlinedContainer, BorderWidthAndStyleFollowTheColourTheGeometryAndTheToken)
{
    // The same geometry at two pixel ratios. At ratio 1 whole units are the finest step, so 0.5 is
    // raised to 1 and 1.5 drops to 1. At ratio 2 half units are possible and both widths stay as
    // they are.
    const ThemeData coarse = presetLightTheme().copyWith({.geometry = presetLightTheme().geometry().atDevicePixelRatio(1)});
    const ThemeData fine = presetLightTheme().copyWith({.geometry = presetLightTheme().geometry().atDevicePixelRatio(2)});
    const struct {
        // Points to one of the two themes above, which outlive the table.
        const ThemeData* theme;
        Style style;
        double width;
        CoreOutlinedContainerBorderStyle borderStyle;
    } cases[] = {
            {&fine, Style{.borderColor = CoreColor(0x00ff0000)}, 0, CoreOutlinedContainerBorderStyle::none},
            {&fine, Style{.borderColor = CoreColor(0x00ff0000), .borderStyle = CoreOutlinedContainerBorderStyle::dashed}, 0,
             CoreOutlinedContainerBorderStyle::none},
            {&fine, Style{.borderStyle = CoreOutlinedContainerBorderStyle::none}, 0, CoreOutlinedContainerBorderStyle::none},
            {&fine, Style{.borderWidth = 0}, 0, CoreOutlinedContainerBorderStyle::none},
            {&fine, Style{.borderWidth = 0.5}, 0.5, CoreOutlinedContainerBorderStyle::solid},
            {&coarse, Style{.borderWidth = 0.5}, 1, CoreOutlinedContainerBorderStyle::solid},
            {&fine, Style{.borderWidth = 1.5}, 1.5, CoreOutlinedContainerBorderStyle::solid},
            {&coarse, Style{.borderWidth = 1.5}, 1, CoreOutlinedContainerBorderStyle::solid},
            {&fine, Style{.borderWidth = 2, .borderStyle = CoreOutlinedContainerBorderStyle::dotted}, 2,
             CoreOutlinedContainerBorderStyle::dotted},
    };
    for (const auto& c : cases) {
        const ResolvedOutlinedContainer r = resolveIn(*c.theme, c.style);
        // Labels a failure with the width asked for, or -1 where the style gave none.
        EXPECT_EQ(r.borderWidth, c.width) << c.style.borderWidth.value_or(-1);
        EXPECT_EQ(r.borderStyle, c.borderStyle) << c.style.borderWidth.value_or(-1);
    }

    // No style is given here, so the minimum of 4 acts on the default hairline.
    CoreSurfaceGeometryConstraint thick;
    thick.minStrokeWidth = 4;
    EXPECT_EQ(resolveIn(presetLightTheme().copyWith({.geometry = thick})).borderWidth, 4) << "raised to the minimum";

    const auto glass = CoreSurfaceRecipe::of(CoreSurfaceStyleId::liquidGlass).surface;
    const ThemeData ownEdge = presetLightTheme().copyWith({.functionalSurface = glass});
    // The functional role is what selects the theme's functional surface. With the default role
    // the container would resolve as content and keep its outline colour.
    const ResolvedOutlinedContainer functional = resolveIn(ownEdge, Style{.borderWidth = 2}, CoreSurfaceRole::functional);
    EXPECT_EQ(functional.borderColor.alpha(), 0) << "the material draws its own edge";
    // Unlike a transparent colour from the style, which gives width 0, the material's own edge
    // hides the line but keeps its 2 units.
    EXPECT_EQ(functional.borderWidth, 2) << "the layout does not move";
}

// Medium and strong are checked value by value and soft only by its number of layers. The sizes
// are asserted before indexing, so a missing layer ends the test instead of reading past the list.
TEST(ResolveOutlinedContainer, ElevationsGiveTheirLayersInTheShadowColour)
{
    const ThemeData& theme = presetLightTheme();
    const QColor shadow = surfaceTokenColour(theme, CoreColorTokens::shadow);
    // Builds the reference with the kit's own converter, so the comparison covers the layer's
    // numbers and colour, not the conversion itself.
    const auto expected = [&](double blur, double y, double opacity) {
        return CoreShadowLayersToToolkit::toValue(
                CoreShadowLayer{.blurRadius = blur, .inset = false, .offsetX = 0, .offsetY = y, .opacity = opacity,
                                .spreadRadius = 0},
                shadow);
    };
    const auto medium = resolveIn(theme, Style{.elevation = CoreOutlinedContainerElevation::medium}).shadows;
    ASSERT_EQ(medium.size(), 1);
    EXPECT_EQ(medium[0], expected(24, 8, 0.1));
    const auto strong = resolveIn(theme, Style{.elevation = CoreOutlinedContainerElevation::strong}).shadows;
    ASSERT_EQ(strong.size(), 1);
    EXPECT_EQ(strong[0], expected(40, 16, 0.125));
    EXPECT_EQ(resolveIn(theme, Style{.elevation = CoreOutlinedContainerElevation::soft}).shadows.size(), 2);
}

// An empty list and no list are different requests: the first switches all shadows off, the second
// lets the theme's geometry decide.
TEST(ResolveOutlinedContainer, AnExplicitEmptyListDrawsNoShadowsAndNoRimWhileNoneFallsBackToTheGeometrysCast)
{
    // One hard outer layer and one inset layer, so that the results show which of the two was
    // used.
    CoreSurfaceGeometryConstraint geometry;
    geometry.injectedCast = {CoreShadowLayer{.blurRadius = 0, .inset = false, .offsetX = 4, .offsetY = 4,
                                             .opacity = 1, .spreadRadius = 0}};
    geometry.surfaceRim = {CoreShadowLayer{.blurRadius = 0, .inset = true, .offsetX = 0, .offsetY = 1,
                                           .opacity = 0.5, .spreadRadius = 0}};
    const ThemeData theme = presetLightTheme().copyWith({.geometry = geometry});

    // Elevation `none` is set here and in the next case, so the empty list is the only difference
    // between them.
    const auto empty = resolveIn(theme, Style{.elevation = CoreOutlinedContainerElevation::none, .boxShadow = CoreShadowLayers{}});
    EXPECT_TRUE(empty.shadows.isEmpty());
    EXPECT_TRUE(empty.insetShadows.isEmpty());

    const auto none = resolveIn(theme, Style{.elevation = CoreOutlinedContainerElevation::none});
    ASSERT_EQ(none.shadows.size(), 1) << "the geometry's own cast";
    EXPECT_EQ(none.shadows[0].offset, QPointF(4, 4));
    EXPECT_TRUE(none.insetShadows.isEmpty()) << "no rim without shadow layers";

    // With an elevation the geometry's inset layer appears as the rim.
    const auto medium = resolveIn(theme, Style{.elevation = CoreOutlinedContainerElevation::medium});
    ASSERT_EQ(medium.insetShadows.size(), 1) << "the rim follows shadow layers";
    // rgb() leaves out the alpha, which carries the layer's opacity, so only the hue of the
    // highlight is compared.
    EXPECT_EQ(medium.insetShadows[0].color.rgb(), surfaceTokenColour(theme, CoreColorTokens::surfaceHighlight).rgb());
}

// Each condition is taken away in turn: shadows on an opaque fill, both together, then a
// translucent fill without shadows. Only the pair casts outside.
TEST(ResolveOutlinedContainer, OnlyATranslucentFillWithShadowsCastsOutside)
{
    const ThemeData& theme = presetLightTheme();
    const Style medium{.elevation = CoreOutlinedContainerElevation::medium};
    EXPECT_FALSE(resolveIn(theme, medium).castsOutside()) << "opaque: shadows in the decoration";
    // A copy of the elevated style, so the opacity is the only thing that changes.
    Style translucent = medium;
    translucent.surfaceOpacity = 0.6;
    const auto r = resolveIn(theme, translucent);
    // 0.6 of 255 is 153.
    EXPECT_EQ(r.backgroundColor.alpha(), 153);
    EXPECT_TRUE(r.castsOutside());
    EXPECT_FALSE(resolveIn(theme, Style{.surfaceOpacity = 0.6}).castsOutside()) << "no shadows";
}

// The glass values are set on the theme itself, without a style, to show that they reach the
// container through its defaults.
TEST(ResolveOutlinedContainer, AGlassMaterialGivesItsBlurSheenAndBackdropValues)
{
    const auto glass = CoreSurfaceRecipe::of(CoreSurfaceStyleId::liquidGlass);
    const ThemeData theme = presetLightTheme().copyWith(
            {.surfaceBlur = *glass.surface->blurRadius, .surfaceOpacity = 0.5, .surfaceSaturation = 1.6,
             .surfaceSheen = glass.surface->sheen});
    const auto r = resolveIn(theme);
    EXPECT_EQ(r.surfaceBlur, 4.0);
    EXPECT_EQ(r.surfaceSaturation, 1.6);
    EXPECT_TRUE(r.sheen);
    EXPECT_TRUE(r.glass());
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(r.backgroundColor.alpha(), 128);
    // The theme's own blur is 4, so 9 can only come from the style.
    EXPECT_EQ(resolveIn(theme, Style{.blurRadius = 9}).surfaceBlur, 9.0) << "the style's blur first";
}

} // namespace
} // namespace varnel::vexa_kit
