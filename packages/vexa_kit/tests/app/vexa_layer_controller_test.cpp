/*
 * Checks how the layer controller turns the caller's themes, the platform's reads, the window's
 * width and the surface style into the themes it publishes. The fixture drives a real
 * VexaLayerController through its setters and a FakePlatformReads. Most expected themes come from
 * calling applySurfaceStyle() on the same inputs, so the tests pin which inputs the controller
 * passes on rather than the styling itself. Signal counts, recomputations() and object identity
 * show where equal inputs must publish nothing new. One test covers the typography tiers without a
 * controller.
 */
#include "vexa_kit/app/vexa_layer_controller.h"
#include "vexa_kit/theme/apply_surface_style.h"

#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/testing/fake_platform_reads.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

// The controller is declared last and so destroyed first, while the themes and the platform it was
// given still exist.
struct ControllerFixture : ::testing::Test {
    ThemeObject light{ThemeData::fromCore(CoreThemePresets::light())};
    ThemeObject dark{ThemeData::fromCore(CoreThemePresets::dark())};
    FakePlatformReads platform;
    VexaLayerController controller;

    ControllerFixture()
    {
        controller.setPlatform(&platform);
        // Desktop width: the tier fold leaves the themes as they are.
        controller.setWidth(1200);
    }

    // What the layer makes of a theme in this window (desktop, ratio 1, no high contrast).
    static ThemeData folded(const ThemeData& theme) { return applySurfaceStyle(theme, false, CoreBreakpointTier::desktop, 1); }
};

TEST_F(ControllerFixture, SystemModeOnADarkPlatformWithOnlyALightThemePublishesTheDarkPresetColours)
{
    platform.setDarkMode(true);
    controller.setTheme(&light);
    ASSERT_TRUE(controller.effectiveTheme());
    // The platform is dark but the caller gave no dark theme, so the effective theme stays the
    // light one. The dark colours appear only in publishedDark().
    EXPECT_EQ(controller.effectiveTheme()->themeData(), folded(light.themeData()));
    EXPECT_EQ(controller.publishedLight()->themeData(), folded(light.themeData()));
    // Only the colour scheme comes from the dark preset; the rest of the published dark theme is
    // the caller's light theme.
    const ThemeData expectedDark = folded(light.themeData().copyWith({.colorScheme = dark.themeData().colorScheme()}));
    EXPECT_EQ(controller.publishedDark()->themeData(), expectedDark);
    EXPECT_EQ(controller.publishedDark()->themeData().coreBrightness(), CoreBrightness::dark);
}

TEST_F(ControllerFixture, TheThemeCrossFadeTakes150msAndNoneUnderReducedMotion)
{
    int changes = 0;
    QObject watch; // ends the counting before the scene is torn down
    // The lambda refers to a local counter, while the controller belongs to the fixture and lives
    // longer than the test body. Tying the connection to watch cuts it in time.
    QObject::connect(&controller, &VexaLayerController::reducedMotionChanged, &watch, [&] { ++changes; });
    EXPECT_EQ(controller.crossFadeMs(), 150);
    platform.setReduceMotion(true);
    EXPECT_EQ(controller.crossFadeMs(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(ControllerFixture, ModeChoosesTheActiveTheme)
{
    controller.setTheme(&light);
    controller.setDarkTheme(&dark);
    struct Case {
        VexaLayerController::ThemeMode mode;
        bool platformDark;
        const ThemeObject* expected;
    };
    // The first two rows set the platform against the mode, so an explicit mode must win; the
    // System rows follow the platform. The rows share one controller, so each also checks a switch
    // from the row before.
    for (const auto& [mode, platformDark, expected] :
         {Case{VexaLayerController::Dark, false, &dark}, Case{VexaLayerController::Light, true, &light},
          Case{VexaLayerController::System, true, &dark}, Case{VexaLayerController::System, false, &light}}) {
        platform.setDarkMode(platformDark);
        controller.setThemeMode(mode);
        EXPECT_EQ(controller.effectiveTheme()->themeData(), folded(expected->themeData())) << int(mode) << platformDark;
        // The mode picks only the effective theme; both published themes stay the same in each
        // row.
        EXPECT_EQ(controller.publishedLight()->themeData(), folded(light.themeData()));
        EXPECT_EQ(controller.publishedDark()->themeData(), folded(dark.themeData()));
    }
}

TEST_F(ControllerFixture, ResizingWithinATierChangesNothingAndCrossingItRetypesets)
{
    controller.setTheme(&light);
    int themeChanges = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(&controller, &VexaLayerController::effectiveThemeChanged, &watch, [&] { ++themeChanges; });
    // Taken after setup, because setting the width and the theme may already have caused
    // recomputations.
    const int before = controller.recomputations();
    // The fixture starts at 1200, and 1100 and 1500 lie in the same desktop tier. Only 700 further
    // down crosses into mobile.
    controller.setWidth(1100);
    controller.setWidth(1500);
    EXPECT_EQ(controller.recomputations(), before);
    EXPECT_EQ(themeChanges, 0);

    controller.setWidth(700);
    EXPECT_EQ(controller.breakpointTier(), CoreBreakpointTier::mobile);
    // Crossing the tier signals once, not once for each part of the theme that changes.
    EXPECT_EQ(themeChanges, 1);
    EXPECT_EQ(controller.effectiveTheme()->themeData().typography(),
              light.themeData().typography().atTier(CoreBreakpointTier::mobile));
}

TEST_F(ControllerFixture, PixelRatioReachesTheGeometry)
{
    controller.setTheme(&light);
    // At ratio 1 the hairline is one whole unit wide.
    EXPECT_EQ(controller.effectiveTheme()->themeData().geometry().hairline, 1.0);
    platform.setDevicePixelRatio(2);
    // At ratio 2 the geometry comes out equal to the caller's, with no adjustment left from ratio
    // 1.
    EXPECT_EQ(controller.effectiveTheme()->themeData().geometry(), light.themeData().geometry());
}

TEST_F(ControllerFixture, EqualPlatformReadsDoNotRepublish)
{
    controller.setTheme(&light);
    // The pointer is kept, because the theme object itself must survive, not just an equal copy of
    // it.
    ThemeObject* published = controller.effectiveTheme();
    int themeChanges = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(&controller, &VexaLayerController::effectiveThemeChanged, &watch, [&] { ++themeChanges; });
    // High contrast is already off, so this write brings no new value.
    platform.setHighContrast(false);
    EXPECT_EQ(controller.effectiveTheme(), published);
    EXPECT_EQ(themeChanges, 0);
}

} // namespace
} // namespace varnel::vexa_kit

#include "vexa_kit/theme/app_typography_tiers.h"

namespace varnel::vexa_kit {
namespace {

TEST(AppTypographyTiers, TierOfFindsTheFirstTierWithTheSameSizes)
{
    const CoreTypography& base = CoreTypography::defaultScale();
    // The unchanged default scale stands in the desktop place, so an unfolded typography is found
    // as desktop.
    const AppTypographyTiers tiers{base.atTier(CoreBreakpointTier::mobile), base.atTier(CoreBreakpointTier::tablet), base};
    EXPECT_EQ(tiers.tierOf(base.atTier(CoreBreakpointTier::mobile)), CoreBreakpointTier::mobile);
    EXPECT_EQ(tiers.tierOf(base), CoreBreakpointTier::desktop);
    // Sizes scaled by 1.3 match none of the three tiers, and the answer is empty rather than the
    // nearest tier.
    EXPECT_EQ(tiers.tierOf(base.scale(1.3)), std::nullopt);
    // When the tiers cannot be told apart, the first in the order mobile, tablet, desktop is
    // returned.
    const AppTypographyTiers same{base, base, base};
    EXPECT_EQ(same.tierOf(base), CoreBreakpointTier::mobile);
}

TEST_F(ControllerFixture, PublishesTheActiveThemesTypographyAtEachTier)
{
    controller.setTheme(&light);
    ASSERT_TRUE(controller.typographyTiers().has_value());
    const auto& tiers = *controller.typographyTiers();
    // The window is at desktop width, so the effective theme's typography is the desktop entry.
    // The mobile entry is there as well, without any resize.
    EXPECT_EQ(tiers.desktop, controller.effectiveTheme()->themeData().typography());
    EXPECT_EQ(tiers.mobile, light.themeData().typography().atTier(CoreBreakpointTier::mobile));
}

TEST_F(ControllerFixture, HighContrastDropsTheWindowStylesTintAndRefraction)
{
    controller.setTheme(&light);
    // The second pass starts from the glass style left by the first, so it also covers changing
    // contrast while a style is in force.
    for (const bool highContrast : {false, true}) {
        platform.setHighContrast(highContrast);
        controller.setSurfaceStyle(SurfaceStyleScope::NeoBrutalism);
        const ThemeData tinted = controller.effectiveTheme()->themeData();
        EXPECT_EQ(tinted, applySurfaceStyle(light.themeData(), highContrast, CoreBreakpointTier::desktop, 1,
                                            CoreSurfaceStyleId::neoBrutalism));
        // The two sides must agree: with high contrast the scheme equals the caller's, and without
        // it the style's tint must have changed it.
        EXPECT_EQ(tinted.colorScheme() == light.themeData().colorScheme(), highContrast) << highContrast;

        controller.setSurfaceStyle(SurfaceStyleScope::LiquidGlass);
        const ThemeData glass = controller.effectiveTheme()->themeData();
        EXPECT_EQ(glass.surfaceRefraction().has_value(), !highContrast) << highContrast;
        // High contrast withholds the refraction but keeps the blur.
        EXPECT_TRUE(glass.surfaceBlur().has_value());
        // Only a light theme was set, so this covers the dark theme the controller derives from
        // it.
        EXPECT_EQ(controller.publishedDark()->themeData().surfaceRefraction().has_value(), !highContrast);
    }
}

TEST_F(ControllerFixture, RenderingWithoutShadersSettlesGlassOpaqueAndWithholdsRefraction)
{
    controller.setTheme(&light);
    controller.setSurfaceStyle(SurfaceStyleScope::LiquidGlass);
    const ThemeData full = controller.effectiveTheme()->themeData();
    // These two conditions make the later checks mean something: a theme already opaque and
    // without refraction would pass them unchanged.
    ASSERT_TRUE(full.surfaceRefraction().has_value());
    ASSERT_LT(full.surfaceOpacity().value_or(1), 1) << "liquid glass is translucent at the full tier";

    controller.setSoftwareRendering(true);
    EXPECT_EQ(controller.qualityTier(), CoreQualityTier::solid);
    const ThemeData solid = controller.effectiveTheme()->themeData();
    // The style stays liquid glass; only the quality tier passed with it differs.
    EXPECT_EQ(solid, applySurfaceStyle(light.themeData(), false, CoreBreakpointTier::desktop, 1,
                                       CoreSurfaceStyleId::liquidGlass, {}, CoreQualityTier::solid));
    EXPECT_FALSE(solid.surfaceRefraction().has_value());
    EXPECT_EQ(solid.surfaceOpacity(), 1.0);
    EXPECT_FALSE(controller.publishedDark()->themeData().surfaceRefraction().has_value());

    // Going back must give the first theme again, so the solid values may not be carried into the
    // next result. The controller has to start from the caller's theme each time.
    controller.setSoftwareRendering(false);
    EXPECT_EQ(controller.effectiveTheme()->themeData(), full);
}

} // namespace
} // namespace varnel::vexa_kit
