// The sidebar row's and section's resolvers: the level rows, padding placed for the text direction,
// the background, overlay, label and icon choices by state, the caller's colours and label styles,
// and the clickable's look.

#include "vexa_kit/tabs/sidebar_item_style.h"
#include "vexa_kit/tabs/sidebar_section_style.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using T = CoreColorTokens;
using L = CoreSidebarItemLevel;

// Resolves a row with the defaults most tests want: top level, no caller's style, left to right,
// light theme. A test names just the arguments it is about.
ResolvedSidebarItem rowIn(L level = L::top, const std::optional<CoreSidebarItemStyle>& style = std::nullopt,
                          bool rightToLeft = false, const ThemeData& theme = presetLightTheme())
{
    // The third argument stays false here. When it is true the animation duration drops to 0,
    // which is why the test of that case calls the resolver directly.
    return resolveSidebarItem(theme, rightToLeft, false, style, level);
}

// Gives the expected colour through the same token lookup the surfaces use, so the tests name
// tokens rather than fixed colour values and follow the light theme if it changes.
QColor sidebarTokenColour(const CoreColorToken& token, double opacity = 1)
{
    return surfaceTokenColour(presetLightTheme(), token, opacity);
}

TEST(ResolveSidebarItem, TakesTheLevelsHeightAndTextRoleAndScalesItsMeasures)
{
    const ResolvedSidebarItem top = rowIn(L::top);
    EXPECT_EQ(top.height, 36);
    EXPECT_EQ(top.labelStyle.fontSize, 14);
    // QMarginsF takes left, top, right, bottom. Reading left to right, the start padding is 10 and
    // the end padding 8.
    EXPECT_EQ(top.padding, QMarginsF(10, 0, 8, 0));
    EXPECT_EQ(top.contentGap, 10);
    EXPECT_EQ(top.borderRadius.topLeft, 8);
    EXPECT_EQ(top.leadingIcon.size, 18);
    EXPECT_EQ(top.trailingIcon.size, 16);
    EXPECT_EQ(top.animationDuration, std::chrono::milliseconds(150));

    const ResolvedSidebarItem nested = rowIn(L::nested);
    EXPECT_EQ(nested.height, 32);
    EXPECT_EQ(nested.labelStyle.fontSize, 13);

    // At scaling 2 each measure checked doubles: height 32 to 64, padding 10 and 8 to 20 and 16,
    // gap 10 to 20, corner 8 to 16.
    const ResolvedSidebarItem doubled = rowIn(L::nested, std::nullopt, false, presetLightTheme().copyWith({.scaling = 2}));
    EXPECT_EQ(doubled.height, 64);
    EXPECT_EQ(doubled.padding, QMarginsF(20, 0, 16, 0));
    EXPECT_EQ(doubled.contentGap, 20);
    EXPECT_EQ(doubled.borderRadius.topLeft, 16);

    // The caller's height replaces the level's 36.
    EXPECT_EQ(rowIn(L::top, CoreSidebarItemStyle{.height = 40}).height, 40);
    EXPECT_EQ(resolveSidebarItem(presetLightTheme(), false, true, std::nullopt, L::top).animationDuration,
              std::chrono::milliseconds(0));
}

TEST(ResolveSidebarItem, RightToLeftPutsTheStartPaddingOnTheRight)
{
    // Only left and right trade places for right to left. The section's top 12 and bottom 4 stay
    // where they are.
    EXPECT_EQ(rowIn(L::top, std::nullopt, true).padding, QMarginsF(8, 0, 10, 0));
    EXPECT_EQ(resolveSidebarSection(presetLightTheme(), true, std::nullopt).padding, QMarginsF(8, 12, 10, 4));
    EXPECT_EQ(resolveSidebarSection(presetLightTheme(), false, std::nullopt).padding, QMarginsF(10, 12, 8, 4));
}

// One set of states and what the row shows in it. An absent overlay means none is drawn, which is
// not the same as a transparent colour.
struct SidebarStateCase {
    const char* name;
    SidebarItemStates states;
    std::optional<QColor> overlay;
    QColor background;
    int weight;
    QColor label;
    QColor leading;
    QColor trailing;
};

TEST(ResolveSidebarItem, PicksBackgroundOverlayLabelAndIconsByState)
{
    const ResolvedSidebarItem r = rowIn();
    const QColor clear = QColor(Qt::transparent);
    const QColor container = sidebarTokenColour(T::surfaceContainer);
    const QColor onSurface = sidebarTokenColour(T::onSurface);
    const QColor subtle = sidebarTokenColour(T::onSurfaceSubtle);
    const QColor disabled = sidebarTokenColour(T::disabledContent);
    // The states overlap on purpose to show which wins. A focused row is hovered too and gets 0.08
    // rather than 0.03; pressing takes it to 0.12. Being disabled beats all the rest: no overlay,
    // no container, plain weight. Selection lifts the label and leading icon to the stronger
    // colour but leaves the trailing icon subtle.
    const SidebarStateCase cases[] = {
            {"rest", {}, std::nullopt, clear, 500, subtle, subtle, subtle},
            {"hovered", {.hovered = true}, sidebarTokenColour(T::onSurface, 0.03), clear, 500, subtle, subtle, subtle},
            {"focused", {.hovered = true, .focused = true}, sidebarTokenColour(T::onSurface, 0.08), clear, 500, subtle,
             subtle, subtle},
            {"pressed wins over hovered and focused", {.hovered = true, .focused = true, .pressed = true},
             sidebarTokenColour(T::onSurface, 0.12), clear, 500, subtle, subtle, subtle},
            {"selected", {.selected = true}, std::nullopt, container, 600, onSurface, onSurface, subtle},
            {"selected but disabled", {.enabled = false, .selected = true, .hovered = true, .pressed = true}, std::nullopt,
             clear, 500, disabled, disabled, disabled},
    };
    for (const SidebarStateCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.overlay(c.states), c.overlay);
        // Compares the channel values, since equality of two QColor objects also depends on the
        // colour spec they are stored in.
        EXPECT_EQ(r.background(c.states).rgba(), c.background.rgba());
        EXPECT_EQ(r.label(c.states).fontWeight, c.weight);
        EXPECT_EQ(r.label(c.states).color, c.label);
        EXPECT_EQ(r.leading(c.states).color, c.leading);
        EXPECT_EQ(r.trailing(c.states).color, c.trailing);
    }
}

TEST(ResolveSidebarItem, TheCallersStyleWinsFieldByField)
{
    // Only a selected background: rows at rest stay clear.
    const CoreSidebarItemStyle selectedOnly{.selectedBackgroundColor = CoreColor::fromToken(T::primaryContainer)};
    // Setting one state's background must not leak into the other: at rest the row still resolves
    // to alpha 0.
    const ResolvedSidebarItem r = rowIn(L::top, selectedOnly);
    EXPECT_EQ(r.background({}).alpha(), 0);
    EXPECT_EQ(r.background({.selected = true}), sidebarTokenColour(T::primaryContainer));

    // The selected label lies over the plain one: it keeps the caller's size but not its colour.
    const CoreSidebarItemStyle labels{.borderRadius = CoreBorderRadius{4, 4, 4, 4},
                                      .labelStyle = CoreTextStyle{.fontSize = 20, .color = CoreColor::fromToken(T::error)},
                                      .selectedLabelStyle = CoreTextStyle{.fontWeight = 800}};
    // The plain label style gives size 20 and the error colour, and the selected one adds only
    // weight 800. A selected row therefore shows size 20 at weight 800, but takes its colour from
    // the theme's selected choice, not from the plain label.
    const ResolvedSidebarItem styled = rowIn(L::top, labels);
    EXPECT_EQ(styled.label({}).fontSize, 20);
    EXPECT_EQ(styled.label({}).color, sidebarTokenColour(T::error));
    EXPECT_EQ(styled.label({.selected = true}).fontSize, 20);
    EXPECT_EQ(styled.label({.selected = true}).fontWeight, 800);
    EXPECT_EQ(styled.label({.selected = true}).color, sidebarTokenColour(T::onSurface));
    // The disabled colour wins even over a label colour the caller set, so a disabled row cannot
    // look enabled.
    EXPECT_EQ(styled.label({.enabled = false}).color, sidebarTokenColour(T::disabledContent));
    EXPECT_EQ(styled.borderRadius.topLeft, 4);
    // The clickable's ring follows the row's corners.
    ASSERT_TRUE(styled.focusOutline.borderRadius);
    EXPECT_EQ(styled.focusOutline.borderRadius->topLeft, 4);
}

TEST(ResolveSidebarItem, TheClickableNeverDimsADisabledRow)
{
    const ResolvedSidebarItem r = rowIn();
    // An opacity of 1 leaves a disabled row undimmed. Its label and icons already change to the
    // disabled colour, and dimming on top would fade them twice.
    EXPECT_EQ(r.clickable.disabledOpacity, 1);
    EXPECT_EQ(r.clickable.pressedOffset, QPointF());
    // A press is shown by shrinking the row, while the zero offset keeps it in place.
    EXPECT_LT(r.clickable.pressedScale, 1);
}

TEST(ResolveSidebarSection, IsASmallSubtleLabelUnderTheCallersStyle)
{
    const ResolvedSidebarSection plain = resolveSidebarSection(presetLightTheme(), false, std::nullopt);
    EXPECT_EQ(plain.textStyle.color(), sidebarTokenColour(T::onSurfaceSubtle));
    EXPECT_EQ(plain.textStyle.style.fontSize, 12);
    EXPECT_EQ(plain.contentGap, 8);
    // Sets the weight alone. The colour is still the subtle one afterwards, so the caller's style
    // is merged over the default rather than replacing it.
    const CoreSidebarSectionStyle bold{.labelStyle = CoreTextStyle{.fontWeight = 700}};
    const ResolvedSidebarSection styled = resolveSidebarSection(presetLightTheme(), false, bold);
    EXPECT_EQ(styled.textStyle.style.fontWeight, 700);
    EXPECT_EQ(styled.textStyle.color(), sidebarTokenColour(T::onSurfaceSubtle));
}

} // namespace
} // namespace varnel::vexa_kit
