/*
 * Checks how a kit theme is derived from a core theme and how the derived value then behaves.
 * Themes start from the light or dark core preset through `fromCore`, and `copyWith` replaces
 * single fields. The results go into `lerp`, `surfaceFor`, comparison and hashing. Themes are
 * handled as values, so the tests share no state and can run in any order.
 */
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/theme/core_theme_presets.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

// The blur radius serves as an identity: tokens made with different numbers compare unequal, so a
// test can tell which token was picked.
CoreSurfaceToken glassToken(double blur)
{
    CoreSurfaceToken token;
    token.type = SurfaceType::glass;
    token.blurRadius = blur;
    return token;
}

TEST(ThemeData, FromCoreScalesTypographyAndIconsByTextScalingButNotLengths)
{
    const CoreThemeData core = CoreThemePresets::light().copyWith({.textScaling = 1.25});
    const ThemeData theme = ThemeData::fromCore(core);
    // The expected sizes are the defaults times the text scaling: 20 × 1.25 = 25 here, and 6 ×
    // 1.25 = 7.5 below.
    EXPECT_EQ(theme.iconTheme().slot(IconThemeProperties::medium).size, 25.0);
    EXPECT_EQ(theme.iconTheme().slot(IconThemeProperties::x4Small).size, 7.5);
    EXPECT_EQ(theme.typography(), core.typography().scale(1.25));
    // The text scaling of 1.25 must not leak into the factor for lengths, or text and icons would
    // be enlarged twice.
    EXPECT_EQ(theme.scaling(), 1.0);
    EXPECT_EQ(theme.radiusScaling(), core.radiusScaling());
    EXPECT_FALSE(theme.reduceTransparency());
    EXPECT_EQ(theme.surfaceQuality(), CoreQualityTier::full);
}

TEST(ThemeData, FromCoreAtScalingOneKeepsTypographyAndDefaultIcons)
{
    const ThemeData theme = ThemeData::fromCore(CoreThemePresets::light());
    EXPECT_EQ(theme.typography(), CoreThemePresets::light().typography());
    EXPECT_EQ(theme.iconTheme(), IconThemeProperties());
    EXPECT_EQ(theme.iconTheme().slot(IconThemeProperties::x4Large).size, 56.0);
}

TEST(ThemeData, BrightnessFollowsTheSurface)
{
    EXPECT_EQ(ThemeData::fromCore(CoreThemePresets::light()).coreBrightness(), CoreBrightness::light);
    EXPECT_EQ(ThemeData::fromCore(CoreThemePresets::dark()).coreBrightness(), CoreBrightness::dark);
}

// The two ends differ in each field under test, so a result shows which end it came from or that
// it was blended.
TEST(ThemeData, LerpSwitchesDiscreteFieldsAtHalfAndBlendsNumbers)
{
    // Only this end has a surface blur. Blending it with the absent blur of the other end gives 10
    // × 0.5 = 5 at the middle.
    const ThemeData a = ThemeData::fromCore(CoreThemePresets::light()).copyWith({.surfaceBlur = std::optional<double>(10.0)});
    CoreSurfaceGeometryConstraint geometry;
    geometry.hairline = 1;
    const ThemeData b = ThemeData::fromCore(CoreThemePresets::dark())
                                .copyWith({.functionalSurface = std::optional(glassToken(4)),
                                           .geometry = geometry,
                                           .scaling = 2.0,
                                           .surfaceDrawsOwnEdge = true});

    // The switch includes 0.5 itself: discrete fields already come from the second theme here,
    // while at 0.49 they still come from the first. Scaling blends from 1 to 2 and gives 1.5.
    const ThemeData half = ThemeData::lerp(a, b, 0.5);
    EXPECT_EQ(half.geometry(), b.geometry());
    EXPECT_EQ(half.functionalSurface(), b.functionalSurface());
    EXPECT_TRUE(half.surfaceDrawsOwnEdge());
    EXPECT_EQ(half.scaling(), 1.5);
    EXPECT_EQ(half.surfaceBlur(), 5.0);

    const ThemeData before = ThemeData::lerp(a, b, 0.49);
    EXPECT_EQ(before.geometry(), a.geometry());
    EXPECT_EQ(before.functionalSurface(), std::nullopt);
    EXPECT_FALSE(before.surfaceDrawsOwnEdge());

    // An absent end counts as 0, so the blur of a theme without one lands at 0, not absent.
    EXPECT_EQ(ThemeData::lerp(a, b, 1).surfaceBlur(), 0.0);
    // With the blur absent at both ends there is nothing to blend, so it stays absent instead of
    // becoming 0.
    EXPECT_EQ(ThemeData::lerp(b, b, 0.3).surfaceBlur(), std::nullopt);
}

TEST(ThemeData, LerpBlendsTheSurfaceColourHalfway)
{
    const ThemeData light = ThemeData::fromCore(CoreThemePresets::light());
    const ThemeData dark = ThemeData::fromCore(CoreThemePresets::dark());
    const CoreColor mid = ThemeData::lerp(light, dark, 0.5).colorScheme().surface();
    // The expectation uses the core colour blend itself, so the test pins that the theme agrees
    // with it, not a particular colour.
    const CoreColor expected = CoreColor::lerp(light.colorScheme().surface(), dark.colorScheme().surface(), 0.5);
    EXPECT_EQ(mid.value(), expected.value());
}

TEST(ThemeData, CopyWithDistinguishesKeepingFromClearing)
{
    const ThemeData blurred = ThemeData::fromCore(CoreThemePresets::light()).copyWith({.surfaceBlur = std::optional(8.0)});
    EXPECT_EQ(blurred.copyWith({}).surfaceBlur(), 8.0);
    EXPECT_EQ(blurred.copyWith({}), blurred);
    // The field is an optional inside an optional. Leaving it out keeps the old blur, while
    // passing an empty inner optional clears it, so the two calls must give different themes.
    EXPECT_EQ(blurred.copyWith({.surfaceBlur = std::optional<double>()}).surfaceBlur(), std::nullopt);
    EXPECT_NE(blurred.copyWith({.surfaceBlur = std::optional<double>()}), blurred);
}

TEST(ThemeData, SurfaceForTakesTheNestedTokenOfTheDepthOrTheLast)
{
    CoreNestedSurfaces nested;
    // Depth counts from 1 in this list: depth 1 takes the first token, and depth 5, past the end
    // of two, takes the last.
    nested[CoreSurfaceRole::content] = {glassToken(1), glassToken(2)};
    const ThemeData theme = ThemeData::fromCore(CoreThemePresets::light())
                                    .copyWith({.functionalSurface = std::optional(glassToken(9)),
                                               .nestedSurfaces = std::optional(nested),
                                               .surfaceOpacity = std::optional(0.8)});
    EXPECT_EQ(theme.surfaceFor(CoreSurfaceRole::content, 5), glassToken(2));
    EXPECT_EQ(theme.surfaceFor(CoreSurfaceRole::content, 1), glassToken(1));
    // No nested list for the functional role: its base token at every depth.
    EXPECT_EQ(theme.surfaceFor(CoreSurfaceRole::functional, 3), glassToken(9));

    // No base token is set for the content role, yet the call without a depth gives a glass
    // surface. Its light opacity is the theme's 0.8.
    const auto content = theme.surfaceFor(CoreSurfaceRole::content);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->type, SurfaceType::glass);
    EXPECT_EQ(content->opacity.light, 0.8);
    EXPECT_FALSE(content->drawsOwnEdge);
}

TEST(ThemeData, SurfaceForWithoutSurfaceFieldsIsAbsent)
{
    const ThemeData theme = ThemeData::fromCore(CoreThemePresets::light());
    EXPECT_EQ(theme.surfaceFor(CoreSurfaceRole::content), std::nullopt);
    EXPECT_EQ(theme.surfaceFor(CoreSurfaceRole::functional, 2), std::nullopt);
}

TEST(ThemeData, EqualThemesHashAlike)
{
    // Both themes are built separately, so equality has to come from the values. Equal themes need
    // equal hashes, or a hash container would miss a key that is present.
    const ThemeData a = ThemeData::fromCore(CoreThemePresets::dark());
    const ThemeData b = ThemeData::fromCore(CoreThemePresets::dark());
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_TRUE(a.toString().startsWith(QStringLiteral("ThemeData(colorScheme: ")));
}

} // namespace
} // namespace varnel::vexa_kit
