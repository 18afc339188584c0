/*
 * Checks that the light theme is one shared object with the light preset's text colour, and that
 * its surface differs from the dark theme's.
 */
#include "varnel/app_state/varnel_app_themes.h"

#include "vexa_core/theme/core_theme_presets.h"

#include <gtest/gtest.h>

namespace varnel::app::testing {
namespace {

TEST(VarnelAppThemesTest, TheLightThemeIsTheLightPresetMadeOnceAndTheDarkOneIsTheApplications)
{
    const vexa_kit::ThemeData& light = varnelLightTheme();
    // Comparing addresses, not values, proves that a second call returns the same object.
    EXPECT_EQ(&light, &varnelLightTheme());
    EXPECT_EQ(light.colorScheme().onSurface().value(),
              vexa_kit::ThemeData::fromCore(vexa_core::CoreThemePresets::light()).colorScheme().onSurface().value());
    EXPECT_NE(light.colorScheme().surface().value(), RenewalTokens::theme().colorScheme().surface().value());
}

} // namespace
} // namespace varnel::app::testing
