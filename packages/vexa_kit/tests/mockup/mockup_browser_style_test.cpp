// The browser frame's fixed look: its colours from the scheme, its lengths through the theme's
// scaling and surface geometry, and the title bar's line at least as wide as a stroke must be.

#include "vexa_kit/mockup/mockup_browser_style.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

// fromRgba keeps the alpha byte, which QColor's constructor from the same number would drop; the
// toolbar check below reads that alpha.
QColor browserSchemeColour(const ThemeData& theme, const CoreColorToken& token)
{
    return QColor::fromRgba(theme.colorScheme().resolve(CoreColor::fromToken(token)).value());
}

TEST(MockupBrowserStyle, ColoursComeFromTheScheme)
{
    using T = CoreColorTokens;
    // Runs on the light and the dark preset, so a colour taken from one fixed theme instead of the
    // argument shows up.
    for (const ThemeData* theme : {&presetLightTheme(), &presetDarkTheme()}) {
        const ResolvedMockupBrowser r = resolveMockupBrowser(*theme);
        EXPECT_EQ(r.contentColor, browserSchemeColour(*theme, T::surface));
        EXPECT_EQ(r.closeDotColor, browserSchemeColour(*theme, T::error));
        EXPECT_EQ(r.minimizeDotColor, browserSchemeColour(*theme, T::warning));
        EXPECT_EQ(r.zoomDotColor, browserSchemeColour(*theme, T::success));
        EXPECT_EQ(r.toolbarBorderColor, browserSchemeColour(*theme, T::surfaceContainer));
        EXPECT_EQ(r.frameBorderColor, browserSchemeColour(*theme, T::outlineVariant));
        QColor tint = browserSchemeColour(*theme, T::surfaceContainerLow);
        // rgb() leaves the alpha out, so the hue is compared exactly and the alpha separately,
        // with a tolerance a little above one 8-bit step.
        EXPECT_EQ(r.toolbarColor.rgb(), tint.rgb());
        EXPECT_NEAR(r.toolbarColor.alphaF(), tint.alphaF() * 0.88, 0.005);
        // The body style still carries the token, unlike the resolved colours above.
        EXPECT_EQ(r.bodyStyle.backgroundColor, CoreColor::fromToken(T::surfaceContainerLow));
        ASSERT_EQ(r.frameShadows.size(), 1);
        EXPECT_TRUE(r.frameShadows[0].inset);
        // White with alpha 0x59, which is 89 of 255 or about 35 percent.
        EXPECT_EQ(r.frameShadows[0].color, QColor::fromRgba(0x59FFFFFF));
    }
}

TEST(MockupBrowserStyle, LengthsFollowTheThemesScaling)
{
    struct Case {
        double scaling;
        double bar;
        double dot;
    };
    // The first case pins the base lengths and the second shows that they double: the bar goes
    // from 44 to 88, a dot from 8 to 16.
    for (const Case c : {Case{1, 44, 8}, Case{2, 88, 16}}) {
        SCOPED_TRACE(c.scaling);
        const ResolvedMockupBrowser r = resolveMockupBrowser(presetLightTheme().copyWith({.scaling = c.scaling}));
        EXPECT_EQ(r.toolbarHeight, c.bar);
        // The top padding equals the bar's height, so the content starts where the bar ends; the
        // two must change together.
        EXPECT_EQ(r.contentPadding, QMarginsF(0, c.bar, 0, 0));
        EXPECT_EQ(r.dotSize, c.dot);
        EXPECT_EQ(r.dotSpacing, 6 * c.scaling);
        EXPECT_EQ(r.toolbarSpacing, 8 * c.scaling);
        EXPECT_EQ(r.toolbarBlur, 20 * c.scaling);
        EXPECT_EQ(r.toolbarPadding, QMarginsF(12 * c.scaling, 0, 12 * c.scaling, 0));
        EXPECT_EQ(r.toolbarBorderWidth, c.scaling);
        EXPECT_EQ(r.frameRadius, (CoreBorderRadius{14 * c.scaling, 14 * c.scaling, 14 * c.scaling, 14 * c.scaling}));
        // Only the top corners follow the frame; the bottom ones stay square where the bar meets
        // the content.
        EXPECT_EQ(r.toolbarRadius, (CoreBorderRadius{14 * c.scaling, 14 * c.scaling, 0, 0}));
        EXPECT_EQ(r.contentRadius, r.frameRadius);
        // The body's own radius is a design length; the container scales it.
        EXPECT_EQ(r.bodyStyle.borderRadius, (CoreBorderRadius{14, 14, 14, 14}));
        EXPECT_EQ(r.bodyStyle.borderWidth, 0.0);
        // A radius of at least half the size makes a full circle, so a larger one passes too: a
        // dot of 8 needs 4, one of 16 needs 8.
        EXPECT_GE(r.dotRadius.topLeft, r.dotSize / 2);
    }
}

TEST(MockupBrowserStyle, SurfaceGeometryBendsRadiiAndWidensTheLine)
{
    CoreSurfaceGeometryConstraint square;
    // A maximum of 0 flattens every radius checked below, including the dots', which become
    // squares.
    square.radiusMax = 0;
    // At scaling 1 the toolbar line would be 1 wide, so the minimum of 3 takes over.
    square.minStrokeWidth = 3;
    const ThemeData theme = presetLightTheme().copyWith({.geometry = square});
    const ResolvedMockupBrowser r = resolveMockupBrowser(theme);
    EXPECT_EQ(r.frameRadius, CoreBorderRadius{});
    EXPECT_EQ(r.contentRadius, CoreBorderRadius{});
    EXPECT_EQ(r.dotRadius, CoreBorderRadius{});
    EXPECT_EQ(r.toolbarBorderWidth, 3);
    EXPECT_EQ(r.frameBorderWidth, 3);
}

} // namespace
} // namespace varnel::vexa_kit
