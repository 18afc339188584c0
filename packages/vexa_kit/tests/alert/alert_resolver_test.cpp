// The alert's look as a function of the theme, the caller's style and the variant: the variant
// table, the title colour's precedence, the outline rule and the stacked layout's defaults.

#include "vexa_kit/alert/alert_resolver.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

// Gives the expected side of the colour checks: the token is resolved through the theme's own
// scheme, so the tests hold no literal preset colours.
QColor schemeColour(const ThemeData& theme, const CoreColorToken& token)
{
    const CoreColor resolved = theme.colorScheme().resolve(CoreColor::fromToken(token));
    return QColor::fromRgba(resolved.value());
}

TEST(AlertResolver, EachVariantTakesItsRowsColoursIconAndRole)
{
    const ThemeData& theme = presetLightTheme();
    using T = CoreColorTokens;
    // One row of the expected table; colours stay tokens here and are resolved against the theme
    // inside the loop.
    struct Case {
        CoreAlertVariant variant;
        QString icon;
        QString role;
        CoreColorToken iconColour;
        CoreColorToken titleColour;
    };
    // Neutral stands apart twice: it has no role, and its icon and title use different tokens. The
    // other four use one container colour for both, and only destructive has the role "alert".
    const Case cases[] = {
            {CoreAlertVariant::neutral, "lucide:info", "", T::onSurfaceVariant, T::onSurface},
            {CoreAlertVariant::info, "lucide:info", "status", T::onInfoContainer, T::onInfoContainer},
            {CoreAlertVariant::success, "lucide:circle-check", "status", T::onSuccessContainer, T::onSuccessContainer},
            {CoreAlertVariant::warning, "lucide:triangle-alert", "status", T::onWarningContainer, T::onWarningContainer},
            {CoreAlertVariant::destructive, "lucide:circle-alert", "alert", T::onErrorContainer, T::onErrorContainer},
    };
    for (const Case& c : cases) {
        // Names the variant in a failure message, since the same expectations run for every row.
        SCOPED_TRACE(toString(c.variant).toStdString());
        const ResolvedAlert alert = resolveAlert(theme, std::nullopt, c.variant);
        EXPECT_EQ(alert.iconName, c.icon);
        EXPECT_EQ(alert.roleName(), c.role);
        EXPECT_EQ(alert.iconColor, schemeColour(theme, c.iconColour));
        EXPECT_EQ(alert.titleStyle.color(), schemeColour(theme, c.titleColour));
        // The background is compared with the variant's row directly, without resolving it through
        // the scheme.
        EXPECT_EQ(alert.container.backgroundColor, alertVariantRow(c.variant).background);
    }
}

TEST(AlertResolver, TheStackedDefaultsFillWhatTheStyleLeavesOut)
{
    // No style is passed, so each measure below is a default; the light preset leaves them
    // unscaled.
    const ResolvedAlert alert = resolveAlert(presetLightTheme(), std::nullopt, CoreAlertVariant::info);
    EXPECT_EQ(alert.container.borderRadius, (CoreBorderRadius{12, 12, 12, 12}));
    // The start side is 16 and the other three are 12, given directionally rather than as left and
    // right.
    EXPECT_EQ(alert.container.padding, CoreEdgeInsets::directional(16, 12, 12, 12));
    EXPECT_EQ(alert.container.borderWidth, 0.0);
    EXPECT_FALSE(alert.container.borderColor) << "no border colour of the alert's own";
    EXPECT_FALSE(alert.container.clearBackgroundGradient);
    EXPECT_EQ(alert.gap, 12);
    EXPECT_EQ(alert.iconSize, 18);
    EXPECT_EQ(alert.descriptionSpacing, 2);
    EXPECT_EQ(alert.minHeight, 64);
    EXPECT_EQ(alert.titleStyle.font().weight(), QFont::DemiBold);
    EXPECT_EQ(alert.titleStyle.font().pixelSize(), 14) << "label-large";
    EXPECT_EQ(alert.descriptionStyle.font().pixelSize(), 13) << "body-small";
    EXPECT_EQ(alert.descriptionStyle.color(), schemeColour(presetLightTheme(), CoreColorTokens::onSurfaceVariant));
    EXPECT_EQ(alert.dismissButton.borderRadius, (CoreBorderRadius{4, 4, 4, 4}));
    EXPECT_EQ(alert.dismissButton.padding, CoreEdgeInsets(4, 4, 4, 4));
    EXPECT_EQ(alert.dismissButton.animationDuration, std::chrono::milliseconds(150));
    EXPECT_EQ(alert.dismissButton.iconOnlyStyle->size, 16);
}

// Order of precedence: the title style's own colour, then `titleColor`, then `foregroundColor`,
// then the variant's colour.
TEST(AlertResolver, TitleColourFollowsTheStyleThenForegroundThenVariant)
{
    const ThemeData& theme = presetLightTheme();
    const CoreColor red(0xFFFF0000), green(0xFF00FF00), blue(0xFF0000FF);
    // Its own colour in the title style wins in every variant.
    for (int v = 0; v < 5; ++v) {
        // Red and green are both set, so a red title shows that the text style beats `titleColor`.
        // The loop casts 0 to 4 to the enum and so depends on it having those five values.
        const CoreAlertStyle style{.titleColor = green, .titleStyle = CoreTextStyle{.color = red}};
        EXPECT_EQ(resolveAlert(theme, style, CoreAlertVariant(v)).titleStyle.color(), QColor(Qt::red)) << v;
    }
    // Blue and green compete without a title style, and green wins; the blue foreground is used
    // only once `titleColor` is absent, as in the next case.
    EXPECT_EQ(resolveAlert(theme, CoreAlertStyle{.foregroundColor = blue, .titleColor = green},
                           CoreAlertVariant::warning)
                      .titleStyle.color(),
              QColor(Qt::green));
    const ResolvedAlert byForeground =
            resolveAlert(theme, CoreAlertStyle{.foregroundColor = blue}, CoreAlertVariant::warning);
    EXPECT_EQ(byForeground.titleStyle.color(), QColor(Qt::blue));
    EXPECT_EQ(byForeground.descriptionStyle.color(), QColor(Qt::blue)) << "the foreground colours the description";
}

TEST(AlertResolver, APrescribedOutlineWidthWinsOverTheStylesBorder)
{
    const CoreAlertStyle style{.borderWidth = 3};
    // With the preset's geometry the style's width of 3 is kept, and a width alone brings no
    // border colour.
    const ResolvedAlert own = resolveAlert(presetLightTheme(), style, CoreAlertVariant::neutral);
    EXPECT_EQ(own.container.borderWidth, 3.0);
    EXPECT_FALSE(own.container.borderColor);

    CoreSurfaceGeometryConstraint geometry = presetLightTheme().geometry();
    // The prescribed 1.25 is thinner than the style's 3, so the result below proves replacement:
    // taking the larger of the two would give 3.
    geometry.minStrokeWidth = 1.25;
    const ThemeData outlined = presetLightTheme().copyWith({.geometry = geometry});
    const ResolvedAlert prescribed = resolveAlert(outlined, style, CoreAlertVariant::neutral);
    EXPECT_EQ(prescribed.container.borderWidth, 1.25);
    // The prescribed outline also supplies the colour that the style left out, still as an
    // unresolved token.
    EXPECT_EQ(prescribed.container.borderColor, CoreColor::fromToken(CoreColorTokens::outline));
}

TEST(AlertResolver, AStyleOverridesMeasuresAndScalesTheLeastHeight)
{
    // Doubling the scale separates measures that follow it from those that do not: gap 16 becomes
    // 32 and description spacing 4 becomes 8, while the given padding and the icon size of 28 stay
    // as they are.
    const ThemeData scaled = presetLightTheme().copyWith({.scaling = 2});
    const CoreAlertStyle style{.padding = CoreEdgeInsets(20, 16, 16, 16),
                               .minHeight = 0,
                               .gapStyle = CoreGapStyle{.size = 16},
                               .descriptionSpacing = 4,
                               .iconStyle = CoreIconStyle{.size = 28}};
    const ResolvedAlert alert = resolveAlert(scaled, style, CoreAlertVariant::success);
    EXPECT_EQ(alert.container.padding, CoreEdgeInsets(20, 16, 16, 16));
    // An explicit 0 counts as a value and is not replaced by the default of 64.
    EXPECT_EQ(alert.minHeight, 0);
    EXPECT_EQ(alert.gap, 32);
    EXPECT_EQ(alert.descriptionSpacing, 8);
    EXPECT_EQ(alert.iconSize, 28);
    // Zero cannot show scaling, so the default is resolved as well: 64 times 2 is 128.
    EXPECT_EQ(resolveAlert(scaled, std::nullopt, CoreAlertVariant::success).minHeight, 128);
}

} // namespace
} // namespace varnel::vexa_kit
