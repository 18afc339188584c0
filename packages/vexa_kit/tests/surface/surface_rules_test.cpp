// The rules every surface shares: the drawn blur of a backdrop pass, the stroke under a material that
// draws its own edge, and the sheen record made from the theme alone.

#include "vexa_kit/surface/outlined_container_internal.h"
#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/surface/core_surface_recipe.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

// Returns a copy of the liquid glass recipe's sheen, so a test may change its fields without
// touching the recipe. Both dereferences are unchecked: the recipe must have a surface and that
// surface a sheen.
CoreSurfaceEdgeSheen glassSheen()
{
    return *CoreSurfaceRecipe::of(CoreSurfaceStyleId::liquidGlass).surface->sheen;
}

TEST(SurfaceDrawnBlur, IsTheBlurPlusTheFallbackOfAnUndrawableRefractionAndOnlyAbove0)
{
    const CoreSurfaceRefraction refraction{.fallbackBlurAdd = 4.0};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The fallback is added first and the sum is then tested against 0: -5 + 4 = -1 draws nothing,
    // while 0 + 4 = 4 draws. NaN stays NaN through the addition and is not above 0. An absent blur
    // stays absent even with a refraction, so the fallback alone never starts a pass.
    const struct {
        std::optional<double> blur;
        std::optional<CoreSurfaceRefraction> refraction;
        std::optional<double> drawn;
    } cases[] = {
            {std::nullopt, std::nullopt, std::nullopt},
            {std::nullopt, refraction, std::nullopt},
            {0.0, std::nullopt, std::nullopt},
            {-3.0, std::nullopt, std::nullopt},
            {-5.0, refraction, std::nullopt},
            {nan, refraction, std::nullopt},
            {6.0, std::nullopt, 6.0},
            {6.0, refraction, 10.0},
            {0.0, refraction, 4.0},
    };
    // The refraction rows hold only while shader filters are unsupported. That is what makes the
    // refraction undrawable and brings its fallback blur in, such as 6 + 4 = 10.
    EXPECT_FALSE(surfaceShaderFiltersSupported());
    for (const auto& c : cases) {
        // The -99 appears only in the failure message, where it marks a case without a blur.
        EXPECT_EQ(surfaceDrawnBlur(c.blur, c.refraction), c.drawn) << c.blur.value_or(-99);
        EXPECT_EQ(surfaceDrawsBackdropPass(c.blur, c.refraction), c.drawn.has_value());
    }
}

TEST(ResolveSurfaceStroke, IsTransparentUnderAMaterialThatDrawsItsOwnEdge)
{
    const QColor border(10, 20, 30);
    EXPECT_EQ(resolveSurfaceStroke(presetLightTheme(), border), border) << "no material";

    // Nothing here names a functional surface, yet the functional role below loses its stroke too:
    // the theme's own flag reaches both roles.
    const ThemeData glass = presetLightTheme().copyWith({.surfaceDrawsOwnEdge = true, .surfaceSheen = glassSheen()});
    EXPECT_EQ(resolveSurfaceStroke(glass, border).alpha(), 0);
    EXPECT_EQ(resolveSurfaceStroke(glass, border, CoreSurfaceRole::functional).alpha(), 0);

    // The theme's flag alone, without a material of the role.
    const ThemeData flagOnly = presetLightTheme().copyWith({.surfaceDrawsOwnEdge = true});
    // Guards the premise of the next check. If this theme did resolve a content material, the
    // transparent stroke could come from the material instead of the flag.
    ASSERT_FALSE(flagOnly.surfaceFor(CoreSurfaceRole::content));
    EXPECT_EQ(resolveSurfaceStroke(flagOnly, border).alpha(), 0);

    // A flag on one role's token stays with that role: functional turns transparent, while content
    // keeps the border it was given.
    CoreSurfaceToken ownEdge;
    ownEdge.drawsOwnEdge = true;
    const ThemeData functional = presetLightTheme().copyWith({.functionalSurface = ownEdge});
    EXPECT_EQ(resolveSurfaceStroke(functional, border, CoreSurfaceRole::functional).alpha(), 0);
    EXPECT_EQ(resolveSurfaceStroke(functional, border, CoreSurfaceRole::content), border);
}

TEST(ResolveSurfaceSheen, IsAbsentWithoutAnEdgeSheen)
{
    EXPECT_FALSE(resolveSurfaceSheen(presetLightTheme()));
    // A blur alone makes a surface material but carries no edge sheen, so there is nothing to
    // build a record from.
    const ThemeData blurOnly = presetLightTheme().copyWith({.surfaceBlur = 8.0});
    EXPECT_FALSE(resolveSurfaceSheen(blurOnly));
}

TEST(ResolveSurfaceSheen, ComesFromTheThemeAndTheBevelNeverFromTheSheensColoursOrWidth)
{
    // A scaling other than 1 shows which measures are scaled: the widths below grow by 1.5, while
    // the fade stays a plain 0.18.
    const ThemeData theme = presetLightTheme().copyWith({.scaling = 1.5, .surfaceSheen = glassSheen()});
    const auto sheen = resolveSurfaceSheen(theme);
    ASSERT_TRUE(sheen);
    EXPECT_DOUBLE_EQ(sheen->width, 1.5);
    EXPECT_EQ(sheen->lightColor, surfaceTokenColour(theme, CoreColorTokens::outline, 0.16));
    EXPECT_EQ(sheen->darkColor, surfaceTokenColour(theme, CoreColorTokens::outline, 0.25));
    EXPECT_DOUBLE_EQ(sheen->fade, 0.18);
    EXPECT_EQ(sheen->bevelLayers.size(), 3);
    // The layers share the rim's red, green and blue. Alpha is left out of the comparison because
    // rgb() ignores it.
    for (const ToolkitBoxShadow& layer : sheen->bevelLayers) {
        EXPECT_TRUE(layer.inset);
        EXPECT_EQ(layer.color.rgb(), sheen->rimColor.rgb());
    }
    EXPECT_DOUBLE_EQ(sheen->rimWidth, 3.0) << "rim width 2 × scaling";
    EXPECT_EQ(sheen->rimColor, surfaceTokenColour(theme, CoreColorTokens::surfaceHighlight));
    EXPECT_EQ(sheen->bevel, glassSheen().bevel);

    // Changes the width and both colours but leaves the bevel alone. The record must come out
    // equal, with an equal hash, so a cache keyed on it would see no difference.
    CoreSurfaceEdgeSheen other = glassSheen();
    other.width = 7;
    other.lightColor = CoreColor(0xff00ff00);
    other.darkColor = CoreColor(0xffff0000);
    const auto same = resolveSurfaceSheen(theme.copyWith({.surfaceSheen = other}));
    ASSERT_TRUE(same);
    EXPECT_EQ(*same, *sheen);
    EXPECT_EQ(qHash(*same), qHash(*sheen));

    // A bevel without a rim leaves the rim out.
    CoreSurfaceEdgeSheen rimless = glassSheen();
    // A rim intensity of 0 takes the rim width to 0 and empties the record's bevel, so the result
    // no longer equals the rimmed one.
    rimless.bevel.rimIntensity = 0;
    const auto withoutRim = resolveSurfaceSheen(theme.copyWith({.surfaceSheen = rimless}));
    ASSERT_TRUE(withoutRim);
    EXPECT_EQ(withoutRim->rimWidth, 0);
    EXPECT_FALSE(withoutRim->bevel);
    EXPECT_NE(*withoutRim, *sheen);
}

TEST(ResolveSurfaceFrost, IsAlwaysNone)
{
    EXPECT_FALSE(resolveSurfaceFrost(nullptr));
}

} // namespace
} // namespace varnel::vexa_kit
