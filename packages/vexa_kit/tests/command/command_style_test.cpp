// The palette's resolver: the presentation and size rows with their fallbacks, what scales and what
// stays unbounded, and the colours, text roles and records it hands on.

#include "vexa_kit/command/command_style.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>
#include <limits>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using T = CoreColorTokens;
using std::chrono::milliseconds;
// Checks the values the palette's resolver derives from a theme, two flags, a presentation and a
// size. The presentation decides the container, widths and results heights, and the size decides
// the paddings, item sizes and text roles, so each table varies one and holds the other fixed. The
// first flag sets the animation time to zero and the second mirrors the layout for right-to-left
// text. Container measures and icon sizes come out unscaled while most layout lengths are already
// multiplied by the scaling. This infinity stands for a limit that is not there, and it compares
// equal to itself, so plain equality checks work on it.
constexpr double unbounded = std::numeric_limits<double>::infinity();

ThemeData commandTheme(double scaling)
{
    return presetLightTheme().copyWith({.scaling = scaling});
}

// Runs the role through the same conversion and theme as the rest of the kit, so expectations
// follow the theme and not fixed numbers. A role that yields no size gives -1, which no real size
// equals, so a missing size fails the comparison.
double commandFontSize(const ThemeData& theme, const CoreTextStyleToken& role)
{
    return CoreTextStyleToToolkit::toValue(CoreTextStyle{.role = role}, theme).fontSize.value_or(-1);
}

TEST(CommandStyle, PresentationRowsAndTheirFallback)
{
    struct Case {
        CoreCommandPresentation presentation;
        std::optional<CoreColorToken> border; // none: transparent
        double radius, borderWidth;
        bool shadow;
        double minWidth, maxWidth, resultsMin, resultsMax;
    };
    // The last row casts a number outside the named presentations to reach the fallback. That
    // fallback matches no named row: it has the inline radius, border width and results heights,
    // but the dialog's border colour and no minimum width.
    const Case cases[] = {
            {CoreCommandPresentation::inline_, T::outlineVariant, 12, 1, false, 240, unbounded, 240, 320},
            {CoreCommandPresentation::dialog, T::outlineSubtle, 20, 1, true, 0, 640, 240, 400},
            {CoreCommandPresentation::fullscreen, std::nullopt, 0, 0, false, 0, unbounded, 0, unbounded},
            {CoreCommandPresentation(7), T::outlineSubtle, 12, 1, false, 0, unbounded, 240, 320},
    };
    for (const double s : {1.0, 2.0}) {
        const ThemeData theme = commandTheme(s);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << int(c.presentation) << " at " << s);
            const ResolvedCommand r = resolveCommand(theme, false, false, c.presentation, CoreCommandSize::md);
            EXPECT_EQ(r.container.borderColor, c.border ? CoreColor::fromToken(*c.border) : CoreColor::fromChannels(0, 0, 0, 0));
            // Radius and border width are expected without the scaling, unlike the widths below.
            // For the dialog at scaling 2 the radius stays 20, while the maximum width becomes
            // 1280 and the results heights 480 to 800.
            EXPECT_EQ(r.container.borderRadius, (CoreBorderRadius{c.radius, c.radius, c.radius, c.radius}));
            EXPECT_EQ(r.container.borderWidth, c.borderWidth);
            EXPECT_EQ(r.container.backgroundColor, CoreColor::fromToken(T::surfaceBright));
            // The shadow list must be present even when there is no shadow, in which case it is
            // empty. The assertion ends the test before the optional is read without a value.
            ASSERT_TRUE(r.container.boxShadow);
            if (c.shadow) {
                // Asserted before first(), which needs a list that is not empty.
                ASSERT_EQ(r.container.boxShadow->size(), 1);
                EXPECT_EQ(r.container.boxShadow->first(),
                          (CoreShadowLayer{.blurRadius = 40, .inset = false, .offsetX = 0, .offsetY = 16,
                                           .opacity = 0.125, .spreadRadius = 0}));
            } else {
                EXPECT_TRUE(r.container.boxShadow->isEmpty());
            }
            EXPECT_EQ(r.minWidth, c.minWidth * s);
            // An absent limit is kept out of the multiplication and must come back as infinity at
            // each scaling.
            EXPECT_EQ(r.maxWidth, c.maxWidth == unbounded ? unbounded : c.maxWidth * s);
            EXPECT_EQ(r.resultsMinHeight, c.resultsMin * s);
            EXPECT_EQ(r.resultsMaxHeight, c.resultsMax == unbounded ? unbounded : c.resultsMax * s);
            EXPECT_EQ(r.resultsPadding, QMarginsF(8, 8, 8, 8) * s);
        }
    }
}

TEST(CommandStyle, SizeRowsAndTheirFallback)
{
    struct Case {
        CoreCommandSize size;
        double header, icon;
        QMarginsF heading, item;
        double itemHeight;
        QMarginsF footer;
        CoreTextStyleToken role;
        double itemGap, itemIcon;
        QMarginsF shortcut;
    };
    // The last row casts an unnamed size and repeats the medium row value for value, so medium is
    // the fallback. Large keeps medium's text role and grows only in its measures.
    const Case cases[] = {
            {CoreCommandSize::sm, 32, 16, {10, 6, 8, 6}, {10, 4, 10, 4}, 32, {12, 6, 12, 6}, CoreTextStyleToken::bodySmall,
             8, 14, {4, 1, 4, 1}},
            {CoreCommandSize::md, 40, 20, {10, 6, 12, 6}, {10, 8, 10, 8}, 40, {20, 8, 20, 8}, CoreTextStyleToken::bodyMedium,
             10, 16, {6, 2, 6, 2}},
            {CoreCommandSize::lg, 48, 24, {10, 6, 16, 6}, {12, 10, 12, 10}, 48, {24, 12, 24, 12}, CoreTextStyleToken::bodyMedium,
             12, 18, {8, 2, 8, 2}},
            {CoreCommandSize(9), 40, 20, {10, 6, 12, 6}, {10, 8, 10, 8}, 40, {20, 8, 20, 8}, CoreTextStyleToken::bodyMedium,
             10, 16, {6, 2, 6, 2}},
    };
    // A scaling other than 1 separates the two kinds of field, and 1.5 times these small whole
    // numbers is exact in a double, so equality needs no tolerance. The medium header goes from 40
    // to 60.
    const double s = 1.5;
    const ThemeData theme = commandTheme(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.size));
        const ResolvedCommand r = resolveCommand(theme, false, false, CoreCommandPresentation::inline_, c.size);
        EXPECT_EQ(r.headerHeight, c.header * s);
        EXPECT_EQ(r.headerPadding, QMarginsF(12, 0, 12, 0) * s);
        EXPECT_EQ(r.searchIconSize, c.icon) << "the icon view scales it";
        // This gap is left unscaled, whereas the item gap below is scaled: in the medium row both
        // start at 10, but here one stays 10 and the other becomes 15.
        EXPECT_EQ(r.searchIconGap, 10);
        EXPECT_EQ(r.headingPadding, c.heading * s);
        EXPECT_EQ(r.itemPadding, c.item * s);
        EXPECT_EQ(r.itemHeight, c.itemHeight * s);
        EXPECT_EQ(r.footerPadding, c.footer * s);
        EXPECT_EQ(r.labelStyle.style.fontSize, commandFontSize(theme, c.role));
        EXPECT_EQ(r.itemGap, c.itemGap * s);
        EXPECT_EQ(r.itemIconSize, c.itemIcon) << "the icon view scales it";
        EXPECT_EQ(r.shortcutPadding, c.shortcut * s);
        EXPECT_FALSE(r.mirrored);
    }
}

TEST(CommandStyle, RightToLeftPutsTheHeadingsStartPaddingOnTheRightAndMirrorsRows)
{
    const double s = 2;
    const ThemeData theme = commandTheme(s);
    for (const CoreCommandSize size : {CoreCommandSize::sm, CoreCommandSize::md, CoreCommandSize::lg}) {
        SCOPED_TRACE(int(size));
        const ResolvedCommand ltr = resolveCommand(theme, false, false, CoreCommandPresentation::inline_, size);
        const ResolvedCommand rtl = resolveCommand(theme, false, true, CoreCommandPresentation::inline_, size);
        const QMarginsF h = ltr.headingPadding;
        // Only left and right change places. The medium heading at scaling 2 is 20, 12, 24, 12
        // from left to right, and becomes 24, 12, 20, 12 when mirrored.
        EXPECT_EQ(rtl.headingPadding, QMarginsF(h.right(), h.top(), h.left(), h.bottom()));
        // The start padding is 10 in each size row and the end padding is 8, 12 or 16, so the two
        // sides differ at each size and a missing swap shows.
        EXPECT_EQ(rtl.headingPadding.right(), 10 * s) << "start";
        EXPECT_EQ(rtl.itemPadding, ltr.itemPadding) << "left and right as given";
        EXPECT_EQ(rtl.headerPadding, ltr.headerPadding);
        EXPECT_EQ(rtl.footerPadding, ltr.footerPadding);
        // The paddings above stay as they are, so reversing the order within a row is left to
        // whoever reads this flag.
        EXPECT_TRUE(rtl.mirrored);
    }
}

TEST(CommandStyle, ColoursTextsAndMotion)
{
    // At scaling 1 the spacings and radii below are the plain values, whether or not the resolver
    // scales them.
    const ThemeData theme = commandTheme(1);
    const ResolvedCommand r = resolveCommand(theme, false, false, CoreCommandPresentation::inline_, CoreCommandSize::md);
    EXPECT_EQ(r.searchIconColor, surfaceTokenColour(theme, T::onSurfaceVariant));
    // Compares the whole record: the transparent focused border is the only thing the palette sets
    // on its search field, and a further field set there would fail this.
    EXPECT_EQ(r.searchFieldStyle, (CoreTextFieldStyle{.focusedBorderColor = CoreColor::fromChannels(0, 0, 0, 0)}));
    EXPECT_EQ(r.highlightColor, surfaceTokenColour(theme, T::surfaceContainer));
    // The hover layer is much weaker than the pressed one, 0.03 against 0.12 of the same colour
    // token.
    EXPECT_EQ(r.hoverLayerColor, surfaceTokenColour(theme, T::onSurface, 0.03));
    EXPECT_EQ(r.pressedLayerColor, surfaceTokenColour(theme, T::onSurface, 0.12));
    EXPECT_EQ(r.footerColor, surfaceTokenColour(theme, T::surfaceBright));
    EXPECT_EQ(r.labelStyle.color(), surfaceTokenColour(theme, T::onSurface));
    EXPECT_EQ(r.headingStyle.color(), surfaceTokenColour(theme, T::onSurfaceSubtle));
    EXPECT_EQ(r.headingStyle.style.fontSize, commandFontSize(theme, CoreTextStyleToken::labelXs));
    EXPECT_EQ(r.footerTextStyle.color(), surfaceTokenColour(theme, T::onSurfaceSubtle));
    EXPECT_EQ(r.footerTextStyle.style.fontSize, commandFontSize(theme, CoreTextStyleToken::bodyXs));
    EXPECT_EQ(r.itemSpacing, 2);
    EXPECT_EQ(r.footerSpacing, 8);
    EXPECT_EQ(r.itemRadius, 8);
    EXPECT_EQ(r.itemIconColor, surfaceTokenColour(theme, T::onSurfaceVariant));
    EXPECT_EQ(r.descriptionStyle.color(), surfaceTokenColour(theme, T::onSurfaceVariant));
    EXPECT_EQ(r.descriptionStyle.style.fontSize, commandFontSize(theme, CoreTextStyleToken::bodyXs));
    EXPECT_EQ(r.shortcutStyle.color(), surfaceTokenColour(theme, T::onSurfaceVariant));
    EXPECT_EQ(r.shortcutStyle.style.fontSize, commandFontSize(theme, CoreTextStyleToken::labelXs));
    EXPECT_EQ(r.shortcutColor, surfaceTokenColour(theme, T::surfaceContainerHigh));
    EXPECT_EQ(r.shortcutRadius, 8);
    EXPECT_EQ(r.emptyPadding, QMarginsF());
    EXPECT_EQ(r.duration, milliseconds(150));
    // Checks the kind of curve only, not its control points.
    EXPECT_EQ(r.curve.type(), QEasingCurve::BezierSpline);
    // Same inputs but for the first flag, which alone brings the duration from 150 ms down to
    // zero.
    EXPECT_EQ(resolveCommand(theme, true, false, CoreCommandPresentation::inline_, CoreCommandSize::md).duration, milliseconds(0));
}

} // namespace
} // namespace varnel::vexa_kit
