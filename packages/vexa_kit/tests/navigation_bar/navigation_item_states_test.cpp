// One item's looks by state: enabled without a press handler, the background and label table, icon
// colours, effective selection and magnification under the lens, the label and tooltip rules.

#include "vexa_kit/navigation_bar/navigation_item_look.h"
#include "vexa_kit/navigation_bar/navigation_item_states.h"
#include "vexa_kit/testing/preset_themes.h"
#include "vexa_kit/theme/apply_surface_style.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using Mode = CoreNavigationBarMode;

// Resolves a bar for the item tests with no indicator and no caller style, so the colours compared
// below are the mode's own. The two flags switch on the glass recipe and reduced motion.
ResolvedNavigationBar barOf(Mode mode, bool glass = false, bool reduced = false)
{
    const ThemeData theme = glass ? applySurfaceStyle(presetLightTheme(), false, CoreBreakpointTier::desktop, 1,
                                                      CoreSurfaceStyleId::liquidGlass)
                                  : presetLightTheme();
    return resolveNavigationBar(theme, {.reducedMotion = reduced}, std::nullopt, mode, std::nullopt);
}

// Makes an enabled item below a track. The scope is present even when the position is empty, which
// means a track whose lens is at rest. That differs from an item with no scope, which paints its
// own selection.
NavigationItemStates at(std::optional<double> lens, int index = 1)
{
    return NavigationItemStates{.enabled = true, .index = index, .scope = NavigationSelectionScope{.position = lens}};
}

TEST(NavigationItemStates, EnabledFollowsThePressHandlerUnlessGiven)
{
    // With neither a value nor a handler the item is disabled. A given value wins both ways: false
    // beats a handler, and true needs none.
    EXPECT_FALSE(NavigationItemStates{}.isEnabled());
    EXPECT_TRUE(NavigationItemStates{.hasPressHandler = true}.isEnabled());
    // The outer parentheses keep the comma between the two fields from splitting the macro's
    // arguments.
    EXPECT_FALSE((NavigationItemStates{.enabled = false, .hasPressHandler = true}.isEnabled()));
    EXPECT_TRUE(NavigationItemStates{.enabled = true}.isEnabled());
}

TEST(NavigationItemStates, BackgroundAndLabelByState)
{
    const ResolvedNavigationBar bar = barOf(Mode::sidebar);
    // One row of the table: the item's state and the background and label it must lead to.
    struct Case {
        const char* name;
        NavigationItemStates states;
        QColor background;
        ToolkitTextStyle label;
    };
    // A scope without a position stands for a track at rest. The track draws the indicator, so a
    // selected item below it must leave its own background at the resting colour.
    const NavigationSelectionScope resting{};
    // Rows with several flags pin the precedence. Disabled beats hover, focus beats hover, and
    // pressed beats focus. The label is less sensitive: a selected item keeps one style through
    // its states, and an unselected one changes its label on hover alone.
    const Case cases[] = {
            {"disabled selected", {.selected = true}, bar.disabledSelectedColor, bar.disabledSelectedLabelStyle},
            {"disabled selected under a track", {.selected = true, .scope = resting}, bar.restingColor, bar.disabledLabelStyle},
            {"disabled", {.enabled = false, .hovered = true}, bar.restingColor, bar.disabledLabelStyle},
            {"selected", {.enabled = true, .selected = true}, bar.indicatorColor, bar.selectedLabelStyle},
            {"selected hovered", {.enabled = true, .selected = true, .hovered = true}, bar.selectedHoverColor, bar.selectedLabelStyle},
            {"selected focused", {.enabled = true, .selected = true, .hovered = true, .focused = true}, bar.selectedFocusColor, bar.selectedLabelStyle},
            {"selected pressed", {.enabled = true, .selected = true, .focused = true, .pressed = true}, bar.selectedPressedColor, bar.selectedLabelStyle},
            {"selected under a track", {.enabled = true, .selected = true, .scope = resting}, bar.restingColor, bar.selectedLabelStyle},
            {"rest", {.enabled = true}, bar.restingColor, bar.labelStyle},
            {"hovered", {.enabled = true, .hovered = true}, bar.hoverColor, bar.hoverLabelStyle},
            {"focused", {.enabled = true, .focused = true}, bar.focusColor, bar.labelStyle},
            {"pressed", {.enabled = true, .pressed = true}, bar.pressedColor, bar.labelStyle},
            {"hovered while the lens moves", {.enabled = true, .hovered = true, .index = 0, .scope = NavigationSelectionScope{.position = 2.0}}, bar.restingColor, bar.labelStyle},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure message, since the failing line is the same for each
        // row.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(itemBackground(bar, c.states), c.background);
        EXPECT_EQ(itemLabelStyle(bar, c.states), c.label);
    }
}

TEST(NavigationItemStates, IconColours)
{
    const ResolvedNavigationBar flat = barOf(Mode::bar);
    // Selected, but with no handler and no explicit value, so the item is disabled and that colour
    // wins over the selected one.
    EXPECT_EQ(itemIconColor(flat, {.selected = true}), flat.disabledIconColor);
    EXPECT_EQ(itemIconColor(flat, {.enabled = true, .selected = true}), flat.selectedIconColor);
    // The dereference relies on the flat bar setting a hover content colour. A sidebar has none,
    // and falls back to its plain icon colour below.
    EXPECT_EQ(itemIconColor(flat, {.enabled = true, .hovered = true}), *flat.hoverContentColor);
    EXPECT_EQ(itemIconColor(flat, {.enabled = true}), flat.iconColor);
    const ResolvedNavigationBar sidebar = barOf(Mode::sidebar);
    EXPECT_EQ(itemIconColor(sidebar, {.enabled = true, .hovered = true}), sidebar.iconColor) << "no hover content colour";
    const ResolvedNavigationBar glass = barOf(Mode::bar, true);
    EXPECT_EQ(itemIconColor(glass, {.enabled = true, .selected = true}), glass.glassSelectedIconColor);
}

TEST(NavigationItemStates, TheLensDecidesSelectionAndMagnifiesUnderIt)
{
    const ResolvedNavigationBar bar = barOf(Mode::bar, true);
    // The item's index is 1. A lens at 1.4 rounds to 1 and selects it, while 1.6 rounds to 2 and
    // selects its neighbour.
    EXPECT_TRUE(effectivelySelected(at(1.4)));
    EXPECT_FALSE(effectivelySelected(at(1.6)));
    EXPECT_TRUE(effectivelySelected(at(0.5, 1))) << "halves round away from zero";
    EXPECT_FALSE(effectivelySelected(at(std::nullopt))) << "the lens at rest leaves the own selection";
    // With the lens at rest the item's own flag decides, so the same state turns selected once
    // that flag is set.
    NavigationItemStates own = at(std::nullopt);
    own.selected = true;
    EXPECT_TRUE(effectivelySelected(own));

    EXPECT_DOUBLE_EQ(itemMagnification(bar, at(1.0)), 1.12);
    // The gain falls off with the distance between lens and item: half an item away leaves half of
    // the 0.12, so 1.06. At 3.0 the lens is two items away and nothing is left.
    EXPECT_DOUBLE_EQ(itemMagnification(bar, at(1.5)), 1.06);
    EXPECT_DOUBLE_EQ(itemMagnification(bar, at(3.0)), 1);
    EXPECT_DOUBLE_EQ(itemMagnification(bar, at(std::nullopt)), 1);
    NavigationItemStates lens = at(1.0);
    // The position is unchanged, so the flag alone brings the magnification back to 1. Otherwise
    // the item would be enlarged twice.
    lens.scope->lens = true;
    EXPECT_DOUBLE_EQ(itemMagnification(bar, lens), 1) << "a refracting lens magnifies by itself";
    NavigationItemStates disabled = at(1.0);
    disabled.enabled = false;
    EXPECT_DOUBLE_EQ(itemMagnification(bar, disabled), 1);
    EXPECT_DOUBLE_EQ(itemMagnification(barOf(Mode::bar, true, true), at(1.0)), 1) << "reduced motion";
}

TEST(NavigationItemLook, LabelTooltipAndMark)
{
    const ResolvedNavigationBar bar = barOf(Mode::bar);
    NavigationItemInputs inputs{.mode = Mode::bar, .states = {.enabled = true}, .label = QStringLiteral("홈")};
    NavigationItemLook look = navigationItemLookOf(bar, inputs);
    EXPECT_TRUE(look.labelVisible);
    EXPECT_TRUE(look.tooltipText.isEmpty()) << "a shown label needs no tooltip";
    EXPECT_EQ(look.minHeight, 64);
    EXPECT_EQ(look.touchTargetSize, 48);

    // Dropping the label makes this an icon-only item. Its minimum size then comes from the
    // icon-only width and height instead of the item height of 64.
    inputs.label.clear();
    inputs.tooltip = QStringLiteral("설정");
    look = navigationItemLookOf(bar, inputs);
    EXPECT_FALSE(look.labelVisible);
    EXPECT_EQ(look.tooltipText, QStringLiteral("설정"));
    EXPECT_TRUE(look.tooltipAbove);
    EXPECT_FALSE(look.tooltipShowsLabel) << "a tooltip of its own is the plain message";
    EXPECT_EQ(look.minHeight, bar.iconOnlyItemHeight);
    EXPECT_EQ(look.minWidth, bar.iconOnlyItemWidth);
    inputs.tooltip.clear();
    EXPECT_TRUE(navigationItemLookOf(bar, inputs).tooltipText.isEmpty()) << "nothing to say: no tooltip";

    // A glass rail hides its labels, so the label names the item in its tooltip, to the right.
    const ResolvedNavigationBar rail = barOf(Mode::rail, true);
    // The label is given but not shown, and it moves into the tooltip, so a user can still learn
    // what the icon stands for.
    const NavigationItemLook railLook =
            navigationItemLookOf(rail, {.mode = Mode::rail, .states = {.enabled = true}, .label = QStringLiteral("검색")});
    EXPECT_FALSE(railLook.labelVisible);
    EXPECT_EQ(railLook.tooltipText, QStringLiteral("검색"));
    EXPECT_FALSE(railLook.tooltipAbove);
    EXPECT_TRUE(railLook.tooltipShowsLabel);
    // A tooltip of its own beats the hidden label, and the flag goes back to false because the
    // text is no longer the label.
    const NavigationItemLook ownTip = navigationItemLookOf(
            rail, {.mode = Mode::rail, .states = {.enabled = true}, .label = QStringLiteral("검색"), .tooltip = QStringLiteral("찾기")});
    EXPECT_EQ(ownTip.tooltipText, QStringLiteral("찾기"));
    EXPECT_FALSE(ownTip.tooltipShowsLabel);

    // The dot: shown in full when selected, dimmed when disabled and selected.
    NavigationItemInputs marked{.mode = Mode::bar, .states = {.enabled = true, .selected = true}, .dotMark = true};
    EXPECT_EQ(navigationItemLookOf(bar, marked).markOpacity, 1);
    EXPECT_EQ(navigationItemLookOf(bar, marked).markColor, bar.markColor);
    // The same inputs are changed step by step. Disabling changes the mark's colour, and clearing
    // the selection afterwards takes its opacity to 0, so the selection alone decides whether the
    // dot is seen.
    marked.states.enabled = false;
    EXPECT_EQ(navigationItemLookOf(bar, marked).markColor, bar.disabledMarkColor);
    marked.states.selected = false;
    EXPECT_EQ(navigationItemLookOf(bar, marked).markOpacity, 0);

    // In a sidebar the label stands beside the icon, which leaves the end of the row for a badge.
    const NavigationItemLook row = navigationItemLookOf(barOf(Mode::sidebar),
                                                        {.mode = Mode::sidebar, .states = {.enabled = true}, .hasBadge = true});
    EXPECT_TRUE(row.rowEndBadge);
    EXPECT_TRUE(row.sideLabel);
}

} // namespace
} // namespace varnel::vexa_kit
