// What a dialog draws as a function of the theme and the caller's style: the defaults, the scaling,
// the barrier's scrim, reduced motion, and where the shadows go for an opaque and a translucent panel.

#include "vexa_kit/dialog/dialog_resolver.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using namespace std::chrono_literals;

// Resolves a token against the theme's scheme and converts it to a QColor, so expected colours
// follow the preset theme and need no fixed values here.
QColor dialogSchemeColour(const ThemeData& theme, const CoreColor& colour)
{
    return CoreColorToToolkit::toValue(theme.colorScheme().resolve(colour));
}

TEST(DialogResolver, FillsTheDefaultsForAnEmptyStyle)
{
    const ThemeData& theme = presetLightTheme();
    // The third argument is the reduced-motion switch, and the empty optional stands for a caller
    // without any style. Every value below is thus a default at the preset's own scaling.
    const ResolvedDialog dialog = resolveDialog(theme, 0, false, std::nullopt);
    EXPECT_EQ(dialog.minWidth, 280);
    EXPECT_EQ(dialog.maxWidth, 560);
    EXPECT_EQ(dialog.borderRadius, (ToolkitBorderRadius{20, 20, 20, 20}));
    EXPECT_EQ(dialog.padding, QMarginsF(24, 24, 24, 20));
    EXPECT_EQ(dialog.borderWidth, 1);
    EXPECT_EQ(dialog.sectionGap, 14);
    EXPECT_EQ(dialog.actionsGap, 20);
    EXPECT_EQ(dialog.actionSpacing, 8);
    EXPECT_EQ(dialog.actionLineSpacing, 8);
    EXPECT_EQ(dialog.contentClipOutset, 4);
    EXPECT_EQ(dialog.viewportMargin, 16);
    EXPECT_EQ(dialog.duration, 200ms);
    EXPECT_EQ(dialog.scaleFrom, 0.9);
    EXPECT_EQ(dialog.scaleTo, 1.0);
    EXPECT_EQ(dialog.actionsLayout, CoreDialogActionsLayout::end);
    EXPECT_EQ(dialog.foregroundColor, dialogSchemeColour(theme, CoreColor::fromToken(CoreColorTokens::onSurface)));
    const QColor scrim = dialogSchemeColour(theme, CoreColor::fromToken(CoreColorTokens::scrim));
    EXPECT_EQ(dialog.barrierColor.rgb(), scrim.rgb());
    // The barrier keeps the scrim's colour and multiplies its alpha by 0.3. The tolerance of 0.004
    // is about one step of an 8-bit alpha channel, 1 / 255.
    EXPECT_NEAR(dialog.barrierColor.alphaF(), scrim.alphaF() * 0.3, 0.004);
    ASSERT_EQ(dialog.shadows.size(), 1);
    EXPECT_EQ(dialog.shadows.first().offset, QPointF(0, 24));
    EXPECT_EQ(dialog.titleStyle.color(), dialogSchemeColour(theme, CoreColor::fromToken(CoreColorTokens::onSurface)));
    EXPECT_EQ(dialog.contentStyle.color(),
              dialogSchemeColour(theme, CoreColor::fromToken(CoreColorTokens::onSurfaceVariant)));
    EXPECT_GT(dialog.titleStyle.font().pixelSize(), dialog.contentStyle.font().pixelSize())
            << "title-large over body-medium";
}

TEST(DialogResolver, ReducedMotionOpensAtOnce)
{
    // Only the reduced-motion switch differs from the defaults test, so the drop from 200 ms to 0
    // comes from it alone.
    EXPECT_EQ(resolveDialog(presetLightTheme(), 0, true, std::nullopt).duration, 0ms);
}

TEST(DialogResolver, ScalesItsLengthsWithTheTheme)
{
    const ThemeData theme = presetLightTheme().copyWith({.scaling = 1.5});
    // The caller's width is scaled as well as the defaults: 440 * 1.5 = 660, next to 280 * 1.5 =
    // 420 for the minimum. Callers therefore give unscaled lengths.
    const ResolvedDialog dialog = resolveDialog(theme, 0, false, CoreDialogStyle{.panelMaxWidth = 440});
    EXPECT_EQ(dialog.minWidth, 420);
    EXPECT_EQ(dialog.maxWidth, 660);
    EXPECT_EQ(dialog.borderRadius.topLeft, 30);
    EXPECT_EQ(dialog.padding, QMarginsF(36, 36, 36, 30));
    EXPECT_EQ(dialog.actionSpacing, 12);
    EXPECT_EQ(dialog.actionLineSpacing, 12);
    EXPECT_EQ(dialog.contentClipOutset, 6);
    EXPECT_EQ(dialog.viewportMargin, 24);
}

TEST(DialogResolver, TheCallersStyleReplacesTheDefaults)
{
    const ThemeData& theme = presetLightTheme();
    // Fields left out fall back to the defaults, while an explicit zero or an empty list counts as
    // a choice. A border width of 0 must not turn back into 1, nor the empty shadow layers into
    // the one default shadow.
    const CoreDialogStyle style{
            .panelBackgroundColor = CoreColor(0xFF1D2025),
            .panelBorderWidth = 0,
            .panelPadding = CoreEdgeInsets{26, 24, 26, 22},
            .panelBoxShadow = CoreShadowLayers{},
            .barrierColor = CoreColor(0xFF000000),
            .barrierOpacity = 0.6,
            .sectionGapStyle = CoreGapStyle{.size = 16},
            .actionsSpacing = 12,
    };
    const ResolvedDialog dialog = resolveDialog(theme, 0, false, style);
    // The opacity of 0.6 becomes the alpha byte, 0.6 * 255 = 153 = 0x99, placed in front of the
    // black.
    EXPECT_EQ(dialog.barrierColor, QColor::fromRgba(0x99000000));
    EXPECT_EQ(dialog.borderWidth, 0);
    EXPECT_EQ(dialog.padding, QMarginsF(26, 24, 26, 22));
    EXPECT_EQ(dialog.sectionGap, 16);
    EXPECT_EQ(dialog.actionSpacing, 12);
    EXPECT_TRUE(dialog.shadows.isEmpty());
    EXPECT_TRUE(dialog.rim.isEmpty()) << "no rim without shadows";
    // Only the colour channels are compared, since this style does not set a panel opacity.
    EXPECT_EQ(dialog.surfaceColor.rgb(), QColor::fromRgb(0x1D2025).rgb());
}

TEST(DialogResolver, AnOpaquePanelKeepsItsShadowsInTheBoxATranslucentOneCastsThem)
{
    const ThemeData& theme = presetLightTheme();
    // An opacity of 1 makes the panel opaque, and decoration() then carries the same shadows as
    // the resolved dialog.
    const ResolvedDialog opaque = resolveDialog(theme, 0, false, CoreDialogStyle{.panelOpacity = 1});
    EXPECT_FALSE(opaque.translucent);
    EXPECT_EQ(opaque.surfaceColor.alphaF(), 1);
    EXPECT_EQ(opaque.decoration().shadows, opaque.shadows);

    // Below full opacity decoration() leaves the shadows out, so code that paints a translucent
    // panel cannot rely on it for them. The alpha is compared with a tolerance because 0.5 has no
    // exact integer channel value.
    const ResolvedDialog glass = resolveDialog(theme, 0, false, CoreDialogStyle{.panelOpacity = 0.5});
    EXPECT_TRUE(glass.translucent);
    EXPECT_NEAR(glass.surfaceColor.alphaF(), 0.5, 0.01);
    EXPECT_TRUE(glass.decoration().shadows.isEmpty());
}

} // namespace
} // namespace varnel::vexa_kit
