// The app bar's resolver over its variant rows and a caller's style, the background on flat, tonal
// and glass functional surfaces, and the route title's visibility rule.

#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/progress/app_bar_style.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using T = CoreColorTokens;

// Passing nullopt gives the theme on which the row test expects neither glass nor a group style;
// the other tests pass the surface they are about.
ThemeData appBarThemeOn(std::optional<CoreSurfaceToken> functional)
{
    return presetLightTheme().copyWith({.functionalSurface = std::optional(functional)});
}

TEST(AppBarResolver, EachVariantTakesItsRow)
{
    const ThemeData theme = appBarThemeOn(std::nullopt);
    struct Case {
        CoreAppBarVariant variant;
        double height;
        QMarginsF padding;
        double spacing, actionSpacing;
        // Points at the shared token, so the table names a text role and not a size. The expected
        // size is worked out from the role in the loop.
        const CoreTextStyleToken* role;
        QMarginsF titlePadding;
    };
    // Margins are left, top, right, bottom. The medium row is the one whose title has a bottom
    // padding, 12, and the dense row the one whose action spacing differs from its spacing.
    const Case cases[] = {
            {CoreAppBarVariant::standard, 64, {8, 0, 8, 0}, 4, 4, &CoreTextStyleToken::titleMedium, {8, 0, 8, 0}},
            {CoreAppBarVariant::compact, 56, {16, 0, 16, 0}, 4, 4, &CoreTextStyleToken::titleMedium, {8, 0, 8, 0}},
            {CoreAppBarVariant::medium, 112, {8, 0, 8, 0}, 4, 4, &CoreTextStyleToken::titleLarge, {16, 0, 16, 12}},
            {CoreAppBarVariant::dense, 48, {16, 0, 16, 0}, 14, 8, &CoreTextStyleToken::labelLarge, {0, 0, 0, 0}},
            {CoreAppBarVariant::prominent, 56, {4, 0, 4, 0}, 4, 4, &CoreTextStyleToken::headlineSmall, {16, 0, 16, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.variant).toStdString());
        const ResolvedAppBar r = resolveAppBar(theme, 0, std::nullopt, c.variant);
        EXPECT_EQ(r.height, c.height);
        EXPECT_EQ(r.padding, c.padding);
        EXPECT_EQ(r.spacing, c.spacing);
        EXPECT_EQ(r.actionSpacing, c.actionSpacing);
        EXPECT_EQ(r.titlePadding, c.titlePadding);
        // The expected size goes through the same converter and theme as the title style, so it
        // follows the theme's type scale instead of repeating its numbers.
        EXPECT_EQ(r.titleTextStyle.style.fontSize,
                  CoreTextStyleToToolkit::toValue(CoreTextStyle{.role = *c.role}, theme).fontSize);
        EXPECT_EQ(r.titleTextStyle.style.color, surfaceTokenColour(theme, T::onSurface));
        EXPECT_FALSE(r.glass);
        EXPECT_FALSE(r.groupStyle);
    }
    // The dense row differs from the standard one in more than its measures: it has a weight of
    // 600 and a container colour as its background.
    const ResolvedAppBar dense = resolveAppBar(theme, 0, std::nullopt, CoreAppBarVariant::dense);
    EXPECT_EQ(dense.titleTextStyle.style.fontWeight, 600);
    EXPECT_EQ(dense.backgroundColor, surfaceTokenColour(theme, T::surfaceContainerLow));
    EXPECT_EQ(resolveAppBar(theme, 0, std::nullopt, CoreAppBarVariant::standard).backgroundColor,
              surfaceTokenColour(theme, T::surface));

    // The caller's values are scaled like the row's own: height 40 becomes 80 and spacing 3
    // becomes 6. What the caller leaves unset comes from the dense row, so padding 16 becomes 32
    // and action spacing 8 becomes 16. Designated initializers must follow the order in which the
    // members are declared.
    const ResolvedAppBar scaled = resolveAppBar(presetLightTheme().copyWith({.scaling = 2}), 0,
                                                CoreAppBarStyle{.spacing = 3, .height = 40}, CoreAppBarVariant::dense);
    EXPECT_EQ(scaled.height, 80);
    EXPECT_EQ(scaled.padding, QMarginsF(32, 0, 32, 0));
    EXPECT_EQ(scaled.spacing, 6);
    EXPECT_EQ(scaled.actionSpacing, 16);
}

TEST(AppBarResolver, TheBackgroundFollowsTheFunctionalSurface)
{
    const CoreSurfaceToken tonal{.type = SurfaceType::tonal, .opacity = {.light = 0.5, .dark = 0.5}, .blurRadius = 12};
    const ResolvedAppBar onTonal = resolveAppBar(appBarThemeOn(tonal), 0, std::nullopt, CoreAppBarVariant::standard);
    // The tolerance is one step of 8-bit alpha, which allows for rounding when the opacity is
    // stored in a colour.
    EXPECT_NEAR(onTonal.backgroundColor.alphaF(), 0.5, 1.0 / 255);
    EXPECT_TRUE(onTonal.blurs());
    EXPECT_EQ(onTonal.blurValue(), QVariant(12.0));

    const CoreSurfaceToken glass{.type = SurfaceType::glass, .opacity = {.light = 0.7, .dark = 0.4}};
    // Dense is chosen because its row has a background of its own, which glass must replace with
    // full transparency. The bar does not blur either; on glass a group style is handed out
    // instead.
    const ResolvedAppBar onGlass = resolveAppBar(appBarThemeOn(glass), 0, std::nullopt, CoreAppBarVariant::dense);
    EXPECT_TRUE(onGlass.glass);
    EXPECT_EQ(onGlass.backgroundColor.alpha(), 0) << "a variant's background is not used on glass";
    EXPECT_FALSE(onGlass.blurs());
    // Asserted because the lines below, and the styled case further down, read through the
    // optional.
    ASSERT_TRUE(onGlass.groupStyle);
    // The group's spacing is 0 although the dense row's action spacing is 8. Only a spacing that
    // the caller gives reaches the group, as the 6 in the styled case does.
    EXPECT_EQ(onGlass.groupStyle->spacing, 0);
    EXPECT_EQ(onGlass.groupStyle->boxShadow->size(), 2);

    const ResolvedAppBar styled =
            resolveAppBar(appBarThemeOn(glass), 0, CoreAppBarStyle{.backgroundColor = CoreColor(0x80102030), .actionSpacing = 6},
                          CoreAppBarVariant::standard);
    // Alpha 0x80 is about a half. It is neither cleared, as a variant's background is on glass,
    // nor multiplied by the material's opacity of 0.7.
    EXPECT_EQ(styled.backgroundColor, QColor::fromRgba(0x80102030)) << "a caller's background keeps its alpha";
    EXPECT_EQ(styled.groupStyle->spacing, 6);
}

TEST(AppBarRouteTitle, ShowsAsMuchAsTheTransitionHasBroughtIn)
{
    // The first value is how far the page has come in and the second how far another page has
    // covered it. A page fully in and a quarter covered shows 0.75. An overshoot such as 1.2 is
    // held at 1, so the result can serve as an opacity.
    EXPECT_EQ(appBarTitleVisibility(std::nullopt, std::nullopt, false), 1) << "outside a route";
    EXPECT_EQ(appBarTitleVisibility(0.5, 0, false), 0.5);
    EXPECT_EQ(appBarTitleVisibility(1, 0.25, false), 0.75) << "a page being covered";
    EXPECT_EQ(appBarTitleVisibility(1.2, 0, false), 1);
    EXPECT_EQ(appBarTitleVisibility(0.2, 0, true), 1) << "reduced motion never fades";
}

TEST(AppBarRouteTitle, BlursByWhatHasNotYetComeIn)
{
    struct Case {
        std::optional<double> primary, secondary;
        bool reduced;
        double sigma;
    };
    // Sigma is 4 times what visibility leaves over: 0.5 in gives 2, and a quarter covered gives 4
    // × 0.25 = 1. Progress is held between 0 and 1 first, so 1.2 gives 0 and not a negative blur,
    // and -0.5 gives 4 and not 6.
    const Case cases[] = {
            {std::nullopt, std::nullopt, false, 0}, // outside a route
            {0, 0, false, 4},
            {0.5, 0, false, 2},
            {1, 0.25, false, 1},                    // a page being covered
            {1, 0, false, 0},
            {1.2, 0, false, 0},
            {-0.5, 0, false, 4},
            {0.2, 0, true, 0},                      // reduced motion never blurs
    };
    for (const Case& c : cases) {
        // An unset progress is printed as -9, a value no row uses, so that it cannot be taken for
        // a real 0 in a failure message.
        SCOPED_TRACE(::testing::Message() << c.primary.value_or(-9) << " " << c.secondary.value_or(-9) << " " << c.reduced);
        EXPECT_DOUBLE_EQ(appBarTitleBlurSigma(c.primary, c.secondary, c.reduced), c.sigma);
    }
}

} // namespace
} // namespace varnel::vexa_kit
