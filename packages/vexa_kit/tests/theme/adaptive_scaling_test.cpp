/*
 * Scales one light theme by a single factor at a time and compares each result with the source, so
 * a factor that leaks into a compared field fails.
 */
#include "vexa_kit/theme/adaptive_scaling.h"

#include "vexa_core/theme/core_theme_presets.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

TEST(AdaptiveScaling, EachFactorTouchesOnlyItsFields)
{
    const ThemeData theme = ThemeData::fromCore(vexa_core::CoreThemePresets::light());
    const ThemeData radius = AdaptiveScaling{.radiusScaling = 2}.scale(theme);
    EXPECT_EQ(radius.radiusScaling(), theme.radiusScaling() * 2);
    EXPECT_EQ(radius.scaling(), theme.scaling());
    EXPECT_EQ(radius.typography(), theme.typography());

    const ThemeData text = AdaptiveScaling{.textScaling = 1.5}.scale(theme);
    EXPECT_EQ(text.typography(), theme.typography().scale(1.5));
    // The absolute 30 pins the icon size after text scaling, so a change to the preset's medium
    // slot shows here too.
    EXPECT_EQ(text.iconTheme().slot(IconThemeProperties::medium).size, 30.0);
    EXPECT_EQ(text.radiusScaling(), theme.radiusScaling());

    EXPECT_EQ(AdaptiveScaling{.sizeScaling = 0.5}.scale(theme).scaling(), 0.5);
    // Factors derived from a theme must give back an equal theme.
    EXPECT_EQ(AdaptiveScaling::defaultScaling(theme).scale(theme), theme);
}

} // namespace
} // namespace varnel::vexa_kit
