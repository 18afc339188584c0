/*
 * Turns a theme light, first through direct calls to relight and then through a scope living in an
 * item tree. A published light theme is taken over when there is one. Without it, a dark theme
 * gets the light preset's colours and a light theme keeps its own, with the geometry's brightness
 * set to light.
 */
#include "vexa_kit/theme/brightness_scope.h"

#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/theme/app_brightness_themes.h"
#include "vexa_kit/theme/theme.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

TEST(BrightnessScope, InsideADarkWindowTakesThePublishedLightTheme)
{
    // The light preset alone would give the same colours, so the 0.7 opacity is what proves that
    // the published theme was taken.
    const ThemeData light = ThemeData::fromCore(CoreThemePresets::light()).copyWith({.surfaceOpacity = std::optional(0.7)});
    const ThemeData dark = ThemeData::fromCore(CoreThemePresets::dark());
    const ThemeData relit = BrightnessScope::relight(dark, light);
    EXPECT_EQ(relit.colorScheme(), light.colorScheme());
    EXPECT_EQ(relit.surfaceOpacity(), 0.7);
    EXPECT_EQ(relit.geometry().brightness, CoreBrightness::light);
}

TEST(BrightnessScope, OutsideAnyRootALightThemeKeepsItsColours)
{
    // Light colours with dark geometry: the brightness must be corrected even when the colours
    // need no change.
    CoreSurfaceGeometryConstraint darkGeometry;
    darkGeometry.brightness = CoreBrightness::dark;
    const ThemeData light = ThemeData::fromCore(CoreThemePresets::light()).copyWith({.geometry = darkGeometry});
    const ThemeData relit = BrightnessScope::relight(light, std::nullopt);
    EXPECT_EQ(relit.colorScheme(), light.colorScheme());
    EXPECT_EQ(relit.geometry().brightness, CoreBrightness::light);
    EXPECT_EQ(BrightnessScope::relight(ThemeData::fromCore(CoreThemePresets::dark()), std::nullopt).colorScheme(),
              ThemeData::fromCore(CoreThemePresets::light()).colorScheme());
}

TEST(BrightnessScope, FollowsTheTreeAboveIt)
{
    ThemeScope window;
    AppBrightnessThemes published(&window);
    window.publish(ThemeData::fromCore(CoreThemePresets::dark()));
    BrightnessScope scope;
    auto* status = static_cast<QQmlParserStatus*>(&scope);
    status->classBegin();
    scope.setParentItem(&published);
    status->componentComplete();
    QQuickItem child(&scope);
    EXPECT_EQ(Theme::of(&child).colorScheme(), ThemeData::fromCore(CoreThemePresets::light()).colorScheme());

    ThemeObject light(ThemeData::fromCore(CoreThemePresets::light()).copyWith({.surfaceOpacity = std::optional(0.5)}));
    // Set after completion and without a re-parent, so the scope has to follow the published theme
    // live.
    published.setLight(&light);
    EXPECT_EQ(Theme::of(&child).surfaceOpacity(), 0.5);
}

} // namespace
} // namespace varnel::vexa_kit
