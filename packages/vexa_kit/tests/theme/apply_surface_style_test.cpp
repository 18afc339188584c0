/*
 * Folds a contrast flag, a breakpoint tier, a pixel ratio and an optional surface style into one
 * shared light theme. Desktop at ratio 2 with no style is the baseline that leaves the theme
 * unchanged, so the ratio and tier tests each move one argument away from it. The glass test folds
 * the same style twice, and only the contrast flag differs between its two results.
 */
#include "vexa_kit/theme/apply_surface_style.h"

#include "vexa_core/theme/core_theme_presets.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

const ThemeData& light()
{
    static const ThemeData theme = ThemeData::fromCore(CoreThemePresets::light());
    return theme;
}

TEST(ApplySurfaceStyle, DefaultStyleKeepsTheThemeAtRatioTwoOnTheDesktop)
{
    EXPECT_EQ(applySurfaceStyle(light(), false, CoreBreakpointTier::desktop, 2), light());
}

TEST(ApplySurfaceStyle, RatioOneWidensTheHairlines)
{
    // At ratio 1 a logical unit is one device pixel, so a line needs a width of 1.0 to fill one.
    const ThemeData folded = applySurfaceStyle(light(), false, CoreBreakpointTier::desktop, 1);
    EXPECT_EQ(folded.geometry().hairline, 1.0);
    EXPECT_EQ(folded.geometry().activeBoundary, 1.0);
    EXPECT_EQ(folded.colorScheme(), light().colorScheme());
}

TEST(ApplySurfaceStyle, TierRetypesetsHeadings)
{
    const ThemeData folded = applySurfaceStyle(light(), false, CoreBreakpointTier::mobile, 2);
    EXPECT_EQ(folded.typography(), light().typography().atTier(CoreBreakpointTier::mobile));
}

TEST(ApplySurfaceStyle, GlassRecipeUnderHighContrastKeepsBlurButDropsRefractionAndOwnEdges)
{
    const ThemeData glass = applySurfaceStyle(light(), false, CoreBreakpointTier::desktop, 2, CoreSurfaceStyleId::liquidGlass);
    const ThemeData contrast = applySurfaceStyle(light(), true, CoreBreakpointTier::desktop, 2, CoreSurfaceStyleId::liquidGlass);
    const CoreSurfaceRecipe recipe = CoreSurfaceRecipe::of(CoreSurfaceStyleId::liquidGlass);
    EXPECT_TRUE(glass.surfaceRefraction().has_value());
    EXPECT_FALSE(contrast.surfaceRefraction().has_value());
    EXPECT_EQ(contrast.surfaceBlur(), recipe.surface->blurRadius);
    EXPECT_EQ(contrast.surfaceOpacity(), recipe.surface->opacityIn(CoreBrightness::light));
    EXPECT_FALSE(contrast.surfaceDrawsOwnEdge());
    // Stops the test here when the optional is empty, because the next line dereferences it.
    ASSERT_TRUE(contrast.functionalSurface().has_value());
    EXPECT_FALSE(contrast.functionalSurface()->drawsOwnEdge);
    EXPECT_EQ(glass.overlayMorph(), recipe.overlayMorph);
    EXPECT_EQ(glass.nestedSurfaces(), recipe.nestedSurfaces);
}

} // namespace
} // namespace varnel::vexa_kit
