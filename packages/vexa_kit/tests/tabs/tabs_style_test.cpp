// The tab strip's resolver: the variant and size rows, the tab height with the text scale and the
// pill's inset, the stroke rules of the line and indicator, the label styles, the per-tab layers and
// indicator colours, and the motion rule.

#include "vexa_kit/tabs/tabs_style.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using T = CoreColorTokens;
using V = CoreTabVariant;
using S = CoreTabsSize;

// Calls the resolver with plain defaults, so each test names just the inputs it varies: medium
// size, no caller style, text scale 1 and the light preset. Reduced motion is fixed at false; the
// motion test calls resolveTabs directly to turn it on.
ResolvedTabs tabsIn(V variant, S size = S::md, const std::optional<CoreTabsStyle>& style = std::nullopt,
                    double textScale = 1, const ThemeData& theme = presetLightTheme())
{
    return resolveTabs(theme, textScale, false, style, variant, size);
}

// Expected colours come from the light preset, so they fit only results resolved with that
// preset's colours.
QColor tabsToken(const CoreColorToken& token, double opacity = 1)
{
    return surfaceTokenColour(presetLightTheme(), token, opacity);
}

TEST(ResolveTabs, TakesTheVariantAndSizeRows)
{
    // A pill's minimum height is what its track padding leaves: medium gives 40 - 2 - 2 = 36 and
    // large 48 - 2 - 2 = 44, so the whole pill stands as high as the underline strip of the same
    // size.
    const struct {
        const char* name;
        V variant;
        S size;
        double minHeight;
        double gap;
        QMarginsF tabPadding;
        QMarginsF trackPadding;
        double fontSize;
    } cases[] = {
            {"underline sm", V::underline, S::sm, 32, 20, {}, {}, 13},
            {"underline md", V::underline, S::md, 40, 20, {}, {}, 14},
            {"underline lg", V::underline, S::lg, 48, 20, {}, {}, 15},
            {"pill md, less its track's padding", V::pill, S::md, 36, 2, {12, 0, 12, 0}, {2, 2, 2, 2}, 14},
            {"pill lg", V::pill, S::lg, 44, 2, {12, 0, 12, 0}, {2, 2, 2, 2}, 15},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure, as the expectations inside the loop are the same for
        // each row.
        SCOPED_TRACE(c.name);
        const ResolvedTabs r = tabsIn(c.variant, c.size);
        EXPECT_EQ(r.tabMinHeight, c.minHeight);
        EXPECT_EQ(r.gap, c.gap);
        EXPECT_EQ(r.tabPadding, c.tabPadding);
        EXPECT_EQ(r.trackPadding, c.trackPadding);
        EXPECT_EQ(r.selectedLabelStyle.fontSize, c.fontSize);
    }

    const ResolvedTabs underline = tabsIn(V::underline);
    EXPECT_EQ(underline.indicatorColor, tabsToken(T::primary));
    // An underline strip has a clear track and shows only its 1 px line, with the indicator drawn
    // as a line in the primary colour.
    EXPECT_EQ(underline.trackColor.alpha(), 0);
    EXPECT_EQ(underline.trackBorderColor, tabsToken(T::outlineSubtle));
    EXPECT_EQ(underline.trackBorderWidth, 1);
    EXPECT_TRUE(underline.indicatorLine);

    const ResolvedTabs pill = tabsIn(V::pill);
    EXPECT_EQ(pill.indicatorColor, tabsToken(T::surfaceRaised));
    EXPECT_EQ(pill.trackColor, tabsToken(T::surfaceContainer));
    // A pill has no border colour at all, which is not the same as a clear one.
    // drawnTrackBorderColor turns the missing value into a clear colour that can be drawn.
    EXPECT_EQ(pill.trackBorderColor, std::nullopt);
    EXPECT_EQ(pill.drawnTrackBorderColor().alpha(), 0);
    EXPECT_FALSE(pill.indicatorLine);
}

TEST(ResolveTabs, TheStylesHeightGrowsWithTheTextScaleAndAPillLeavesItsTrackPadding)
{
    // The style's height is that of the whole strip. An underline tab takes all 44, while a pill
    // tab gets 44 - 2 - 2 = 40.
    const CoreTabsStyle tall{.height = 44};
    EXPECT_EQ(tabsIn(V::underline, S::md, tall).tabMinHeight, 44);
    EXPECT_EQ(tabsIn(V::pill, S::md, tall).tabMinHeight, 40);
    // 44 * 1.5 = 66.
    EXPECT_EQ(tabsIn(V::underline, S::md, tall, 1.5).tabMinHeight, 66);
    // The text scale applies to the height, not to the padding taken off it.
    EXPECT_EQ(tabsIn(V::pill, S::md, tall, 1.5).tabMinHeight, 62);
    // The theme's scaling enlarges the style's height just as the text scale does: 44 * 2 = 88.
    EXPECT_EQ(tabsIn(V::underline, S::md, tall, 1, presetLightTheme().copyWith({.scaling = 2})).tabMinHeight, 88);

    // A padding deeper than the height leaves no room, never less.
    const CoreTabsStyle deep{.padding = CoreEdgeInsets(0, 30, 0, 30), .height = 44};
    // 44 - 30 - 30 would be -16, so the result is held at 0.
    EXPECT_EQ(tabsIn(V::pill, S::md, deep).tabMinHeight, 0);
    // The padding itself is not cut down to fit the height.
    EXPECT_EQ(tabsIn(V::pill, S::md, deep).trackPadding, QMarginsF(0, 30, 0, 30));

    // With scaling 2 the caller's paddings of 4 and 1 become 8 and 2, and the spacing of 8 becomes
    // 16.
    const CoreTabsStyle spaced{.tabPadding = CoreEdgeInsets(4, 1, 4, 1), .tabSpacing = 8};
    const ResolvedTabs r = tabsIn(V::underline, S::md, spaced, 1, presetLightTheme().copyWith({.scaling = 2}));
    EXPECT_EQ(r.tabPadding, QMarginsF(8, 2, 8, 2));
    EXPECT_EQ(r.gap, 16);
}

TEST(ResolveTabs, TheLineAndIndicatorFollowTheStrokeRules)
{
    // The hairline and active boundary get unusual values, 0.25 and 3, so a resolved width shows
    // which of the two it came from.
    CoreSurfaceGeometryConstraint geometry = presetLightTheme().geometry().atDevicePixelRatio(1);
    geometry.hairline = 0.25;
    geometry.activeBoundary = 3;
    const ThemeData theme = presetLightTheme().copyWith({.geometry = geometry});
    const struct {
        // A given 0.5 is drawn as the hairline, 0.25, and 1.5 as the active boundary, 3. Widths of
        // 0 and 2 pass through unchanged.
        double given;
        double drawn;
    } widths[] = {{0.5, 0.25}, {1.5, 3}, {0, 0}, {2, 2}};
    for (const auto& w : widths)
        EXPECT_EQ(tabsIn(V::underline, S::md, CoreTabsStyle{.dividerWidth = w.given}, 1, theme).trackBorderWidth, w.drawn)
                << w.given;
    // The default 1 px line doubles with the scaling to 2, a width the stroke rules leave as it
    // is.
    EXPECT_EQ(tabsIn(V::underline, S::md, std::nullopt, 1, theme.copyWith({.scaling = 2})).trackBorderWidth, 2);
    EXPECT_EQ(tabsIn(V::underline, S::md, std::nullopt, 1, theme.copyWith({.scaling = 2})).indicatorThickness, 4);

    // The earlier theme keeps the geometry it was built with; this one adds a minimum stroke of 3
    // to the same changed values.
    geometry.minStrokeWidth = 3;
    const ThemeData thick = presetLightTheme().copyWith({.geometry = geometry});
    EXPECT_EQ(tabsIn(V::underline, S::md, std::nullopt, 1, thick).indicatorThickness, 3);
    // The default line of 1 is lifted to the minimum of 3.
    EXPECT_EQ(tabsIn(V::underline, S::md, std::nullopt, 1, thick).trackBorderWidth, 3);
    // A width of 0 means no line, so the minimum must not bring one back.
    EXPECT_EQ(tabsIn(V::underline, S::md, CoreTabsStyle{.dividerWidth = 0}, 1, thick).trackBorderWidth, 0);

    // A surface that draws its own edge takes the line away.
    const ThemeData edged = presetLightTheme().copyWith({.surfaceDrawsOwnEdge = true});
    // The check is on the drawn colour, since that is where the surface's own edge takes effect.
    EXPECT_EQ(tabsIn(V::underline, S::md, std::nullopt, 1, edged).drawnTrackBorderColor().alpha(), 0);
}

TEST(ResolveTabs, LabelsAreBoldWhenSelectedUnlessTheStyleSetsAWeight)
{
    const ResolvedTabs r = tabsIn(V::underline);
    // Selection changes two things, the weight (600 against 500) and the colour, so each is
    // checked for both states.
    EXPECT_EQ(r.label(true).style.fontWeight, 600);
    EXPECT_EQ(r.label(true).color(), tabsToken(T::onSurface));
    EXPECT_EQ(r.label(false).style.fontWeight, 500);
    EXPECT_EQ(r.label(false).color(), tabsToken(T::onSurfaceSubtle));

    // The caller's label style comes last: its weight holds for both, its colour for neither.
    const CoreTabsStyle heavy{.labelStyle = CoreTextStyle{.fontSize = 12, .fontWeight = 700, .color = CoreColor::fromToken(T::error)}};
    const ResolvedTabs styled = tabsIn(V::underline, S::md, heavy);
    EXPECT_EQ(styled.label(true).style.fontWeight, 700);
    // Unselected labels would have 500; the caller's 700 takes its place here as well.
    EXPECT_EQ(styled.label(false).style.fontWeight, 700);
    EXPECT_EQ(styled.label(false).style.fontSize, 12);
    // The style asks for the error colour, yet the label keeps the one for its state, so selected
    // and unselected tabs can still be told apart.
    EXPECT_EQ(styled.label(false).color(), tabsToken(T::onSurfaceSubtle));
}

TEST(ResolveTabs, ATabsLayerAndIndicatorFollowItsFlags)
{
    const ResolvedTabs r = tabsIn(V::underline);
    // The flags are hovered first, then pressed. With neither set the layer is fully clear.
    EXPECT_EQ(r.background(false, false).alpha(), 0);
    EXPECT_EQ(r.background(true, false), tabsToken(T::onSurface, 0.08));
    EXPECT_EQ(r.background(true, true), tabsToken(T::onSurface, 0.16)) << "pressed wins over hovered";
    // Pressed without hover gives the same 0.16, so the pressed layer does not depend on the
    // pointer being seen over the tab first.
    EXPECT_EQ(r.background(false, true), tabsToken(T::onSurface, 0.16));

    EXPECT_EQ(r.indicator(true), tabsToken(T::primary));
    // Hidden is the same colour made clear, so the fade between them keeps its hue.
    EXPECT_EQ(r.indicator(false).rgb(), tabsToken(T::primary).rgb());
    // QColor::rgb() leaves the alpha out, so the clear state needs this check of its own.
    EXPECT_EQ(r.indicator(false).alpha(), 0);
}

TEST(ResolveTabs, StatesAnimateOver100MsExceptUnderReducedMotion)
{
    EXPECT_EQ(tabsIn(V::underline).duration, std::chrono::milliseconds(100));
    // Reduced motion gives a duration of zero, not merely a shorter one, so a change takes effect
    // at once.
    EXPECT_EQ(resolveTabs(presetLightTheme(), 1, true, std::nullopt, V::underline, S::md).duration,
              std::chrono::milliseconds(0));
    // Square corners for the focus ring: the ring's own rule stands it off by its offset.
    const ResolvedTabs r = tabsIn(V::underline);
    EXPECT_EQ(r.focusOutline.ringRadius, r.focusOutline.offset);
}

} // namespace
} // namespace varnel::vexa_kit
