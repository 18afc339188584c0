// The menu's resolvers: the row's size and tone tables, its fills and washes by state with their
// precedence, the menu's panel and row styles on an opaque and a glass theme, and the context
// menu's lift.

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/menu/context_menu_style.h"
#include "vexa_kit/menu/dropdown_menu_style.h"
#include "vexa_kit/menu/menu_item_style.h"
#include "vexa_kit/menu/menu_style.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/surface/core_surface_recipe.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using namespace std::chrono_literals;

// Resolves a token through the theme's own scheme, so expected colours follow the preset instead
// of being written out here.
QColor token(const ThemeData& theme, const CoreColorToken& name)
{
    return CoreColorToToolkit::toValue(theme.colorScheme().resolve(CoreColor::fromToken(name)));
}

// Replaces the alpha rather than multiplying it. The colour is a copy, so the caller's stays as it
// was.
QColor withAlpha(QColor colour, double opacity)
{
    colour.setAlphaF(float(opacity));
    return colour;
}

// The light preset with nothing but its functional surface swapped, so a difference from the
// opaque menu comes from the surface.
ThemeData glassTheme()
{
    return presetLightTheme().copyWith(
            {.functionalSurface = CoreSurfaceRecipe::of(CoreSurfaceStyleId::liquidGlass).surface});
}

TEST(ResolveMenuItem, SizeRowsGiveTheMeasures)
{
    struct Row {
        CoreMenuItemSize size;
        double minHeight;
        // QMarginsF runs left, top, right, bottom: {10, 8, 10, 8} is 10 at the sides and 8 above
        // and below.
        QMarginsF padding;
        double gap;
        double radius;
        double icon;
        double fontSize;
    };
    const ThemeData& theme = presetLightTheme();
    // Small and medium share a radius of 8 and differ in height, padding, gap and icon size; large
    // changes the radius as well.
    for (const Row& row : {Row{CoreMenuItemSize::sm, 32, {8, 6, 8, 6}, 8, 8, 16, 14},
                           Row{CoreMenuItemSize::md, 36, {10, 8, 10, 8}, 10, 8, 18, 14},
                           Row{CoreMenuItemSize::lg, 48, {16, 12, 16, 12}, 12, 12, 24, 16}}) {
        const ResolvedMenuItem r = resolveMenuItem(theme, false, std::nullopt, row.size, CoreMenuItemTone::neutral);
        EXPECT_EQ(r.minHeight, row.minHeight) << enumName(row.size).toStdString();
        EXPECT_EQ(r.padding, row.padding);
        EXPECT_EQ(r.gap, row.gap);
        EXPECT_EQ(r.radius, row.radius);
        EXPECT_EQ(r.leadingIconSize, row.icon);
        // The mark slot, the line gap and the chevron do not depend on the size, so they are
        // checked against constants.
        EXPECT_EQ(r.markSlotWidth, 16);
        EXPECT_EQ(r.lineGap, 2);
        EXPECT_EQ(r.chevronSize, 16);
        EXPECT_TRUE(r.label[int(MenuItemVisual::rest)].fontSize.has_value());
    }
}

TEST(ResolveMenuItem, TheCallersStyleWinsAndScalingMultipliesTheMeasures)
{
    // A factor of 2 tells scaled from unscaled values: the height 40 becomes 80 and the radius 4
    // becomes 8, while the icon size stays 20.
    const ThemeData theme = presetLightTheme().copyWith({.scaling = 2});
    // The padding is left unset, so it still comes from the small size: {8, 6, 8, 6} doubled is
    // {16, 12, 16, 12}.
    const CoreMenuItemStyle style{.height = 40,
                                  .borderRadius = CoreBorderRadius{4, 4, 4, 4},
                                  .markIconStyle = CoreIconStyle{.size = 20}};
    const ResolvedMenuItem r = resolveMenuItem(theme, false, style, CoreMenuItemSize::sm, CoreMenuItemTone::neutral);
    EXPECT_EQ(r.minHeight, 80);
    EXPECT_EQ(r.padding, QMarginsF(16, 12, 16, 12));
    EXPECT_EQ(r.radius, 8);
    EXPECT_EQ(r.clickableRadius, 4) << "the clickable takes the unscaled radius";
    EXPECT_EQ(r.markIconSize, 20) << "icon sizes are not scaled";
    // The slot follows the caller's mark icon instead of the usual 16, and it is scaled although
    // the icon size is not: 20 times 2 is 40.
    EXPECT_EQ(r.markSlotWidth, 40);
}

// Checks fill, wash and visual together for each set of states, since a change to the precedence
// can put one out of step with the others.
TEST(ResolveMenuItem, FillsAndWashesFollowThePrecedence)
{
    const ThemeData& theme = presetLightTheme();
    const ResolvedMenuItem neutral = resolveMenuItem(theme, false, std::nullopt, CoreMenuItemSize::sm, CoreMenuItemTone::neutral);
    const ResolvedMenuItem critical = resolveMenuItem(theme, false, std::nullopt, CoreMenuItemSize::sm, CoreMenuItemTone::critical);
    const QColor onSurface = token(theme, CoreColorTokens::onSurface);
    const QColor error = token(theme, CoreColorTokens::error);
    const QColor errorContainer = token(theme, CoreColorTokens::errorContainer);
    // "No fill" is a transparent colour, while "no wash" is an empty optional; the two are not
    // interchangeable in the table below.
    const QColor clear(Qt::transparent);
    EXPECT_EQ(neutral.content, onSurface);
    EXPECT_EQ(critical.content, error);
    // Without an active fill, a neutral row shows hover and press through the wash alone.
    EXPECT_FALSE(neutral.activeFill.has_value());

    struct Case {
        const char* name;
        const ResolvedMenuItem* resolved;
        // A row counts as enabled unless told otherwise: the empty {} of the first case resolves
        // to rest, not to disabled.
        MenuItemStates states;
        QColor fill;
        std::optional<QColor> wash;
        MenuItemVisual visual;
    };
    // Disabled beats everything, then selected, then the active states. Pressed beats hovered, so
    // both together give 0.12 and not 0.08, and a glide highlight is as strong as a press. A
    // critical row swaps the wash for its errorContainer fill, but once selected it loses that
    // fill and takes the neutral wash of 0.08.
    const Case cases[] = {
            {"neutral at rest", &neutral, {}, clear, std::nullopt, MenuItemVisual::rest},
            {"neutral hovered", &neutral, {.hovered = true}, clear, withAlpha(onSurface, 0.08), MenuItemVisual::active},
            {"neutral focused", &neutral, {.focused = true}, clear, withAlpha(onSurface, 0.08), MenuItemVisual::active},
            {"neutral pressed", &neutral, {.hovered = true, .pressed = true}, clear, withAlpha(onSurface, 0.12), MenuItemVisual::active},
            {"neutral glide", &neutral, {.glideHighlighted = true}, clear, withAlpha(onSurface, 0.12), MenuItemVisual::active},
            {"critical hovered", &critical, {.hovered = true}, errorContainer, std::nullopt, MenuItemVisual::active},
            {"critical focused", &critical, {.focused = true}, errorContainer, std::nullopt, MenuItemVisual::active},
            {"critical pressed", &critical, {.pressed = true}, errorContainer, std::nullopt, MenuItemVisual::active},
            {"disabled hovered", &neutral, {.enabled = false, .hovered = true}, clear, std::nullopt, MenuItemVisual::disabled},
            {"disabled critical focused", &critical, {.enabled = false, .focused = true}, clear, std::nullopt, MenuItemVisual::disabled},
            {"selected hovered", &neutral, {.selected = true, .hovered = true}, clear, withAlpha(onSurface, 0.08), MenuItemVisual::selected},
            {"selected critical hovered", &critical, {.selected = true, .hovered = true}, clear, withAlpha(onSurface, 0.08), MenuItemVisual::selected},
            {"selected disabled", &neutral, {.enabled = false, .selected = true, .hovered = true}, clear, std::nullopt, MenuItemVisual::disabled},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.resolved->fill(c.states), c.fill) << c.name;
        EXPECT_EQ(c.resolved->wash(c.states), c.wash) << c.name;
        // The visual follows from the states alone, so both tones share it; the tone enters
        // through fill, wash and colourOf.
        EXPECT_EQ(c.states.visual(), c.visual) << c.name;
    }
    EXPECT_EQ(neutral.colourOf(MenuItemVisual::disabled), token(theme, CoreColorTokens::disabledContent));
    // Selection also overrides the tone in the content colour: a selected critical row is written
    // in onSurface, not in error.
    EXPECT_EQ(critical.colourOf(MenuItemVisual::selected), onSurface);
}

TEST(ResolveMenuItem, AStyledRowFillsWithItsOwnColoursAndPressFallsBackToHover)
{
    const ThemeData& theme = presetLightTheme();
    // The bytes are alpha, red, green, blue. QColor built from such a number ignores the alpha
    // byte and is opaque, so the comparisons below need colours with alpha 0xFF.
    const CoreColor hover = CoreColor(0xFF112233);
    const CoreColor selected = CoreColor(0xFF445566);
    // No pressed colour is given, which is what forces the fallback to the hover colour.
    const CoreMenuItemStyle style{.selectedBackgroundColor = selected, .hoverBackgroundColor = hover};
    const ResolvedMenuItem r = resolveMenuItem(theme, false, style, CoreMenuItemSize::sm, CoreMenuItemTone::neutral);
    EXPECT_EQ(r.fill({.hovered = true}), QColor(0xFF112233));
    EXPECT_EQ(r.fill({.pressed = true}), QColor(0xFF112233)) << "pressed falls back to the hover fill";
    EXPECT_EQ(r.fill({.selected = true}), QColor(0xFF445566));
    EXPECT_FALSE(r.wash({.hovered = true}).has_value()) << "a row with an active fill shows no wash";
    // The hover fill suppresses the wash only while the row is not selected; on a selected row the
    // hover still shows as a wash.
    EXPECT_TRUE(r.wash({.selected = true, .hovered = true}).has_value());
}

// Uses the critical tone because there the label and the description differ: the label takes
// error, the description stays at onSurfaceVariant.
TEST(ResolveMenuItem, DescriptionsKeepTheirColourUntilSelectedOrDisabled)
{
    const ThemeData& theme = presetLightTheme();
    const ResolvedMenuItem r = resolveMenuItem(theme, false, std::nullopt, CoreMenuItemSize::sm, CoreMenuItemTone::critical);
    const QColor variant = token(theme, CoreColorTokens::onSurfaceVariant);
    // description and label hold one text style for each visual, indexed by the enum's integer
    // value, so reordering MenuItemVisual changes what these lines read.
    EXPECT_EQ(r.description[int(MenuItemVisual::rest)].color, variant);
    EXPECT_EQ(r.description[int(MenuItemVisual::active)].color, variant);
    EXPECT_EQ(r.description[int(MenuItemVisual::disabled)].color, token(theme, CoreColorTokens::disabledContent));
    EXPECT_EQ(r.label[int(MenuItemVisual::rest)].color, token(theme, CoreColorTokens::error));
}

TEST(ResolveMenuItem, ReducedMotionStopsTheFillAnimation)
{
    const ThemeData& theme = presetLightTheme();
    // Requires some animation without fixing its length. The two calls differ in the second
    // argument alone, so that flag is what brings the duration to zero.
    EXPECT_GT(resolveMenuItem(theme, false, std::nullopt, CoreMenuItemSize::sm, CoreMenuItemTone::neutral).duration, 0ms);
    EXPECT_EQ(resolveMenuItem(theme, true, std::nullopt, CoreMenuItemSize::sm, CoreMenuItemTone::neutral).duration, 0ms);
}

TEST(ResolveMenu, OpaqueAndGlassPanels)
{
    const ResolvedMenu opaque = resolveMenu(presetLightTheme(), std::nullopt);
    EXPECT_EQ(opaque.popupStyle.padding, CoreEdgeInsets(6, 6, 6, 6));
    EXPECT_EQ(opaque.popupStyle.minWidth, 240);
    EXPECT_EQ(opaque.popupStyle.maxWidth, 280);
    EXPECT_EQ(opaque.popupStyle.spacing, 2);
    EXPECT_FALSE(opaque.popupStyle.borderRadius.has_value()) << "the popup's own radius";
    EXPECT_EQ(opaque.itemStyle.borderRadius, (CoreBorderRadius{8, 8, 8, 8}));
    EXPECT_EQ(opaque.labelRowPadding, QMarginsF(8, 6, 8, 4));
    EXPECT_EQ(opaque.labelRowGap, 8);
    EXPECT_EQ(opaque.dividerPadding, QMarginsF(0, 4, 0, 4));
    EXPECT_EQ(opaque.leadingSlotWidth, 16);
    EXPECT_EQ(opaque.submenuIndent, 16);
    // The divider's colour is still an unresolved token here, so it is compared with a CoreColor
    // and not with a resolved QColor.
    EXPECT_EQ(opaque.dividerStyle.color, CoreColor::fromToken(CoreColorTokens::outlineVariant));

    const ResolvedMenu glass = resolveMenu(glassTheme(), std::nullopt);
    EXPECT_EQ(glass.popupStyle.padding, CoreEdgeInsets(8, 8, 8, 8));
    // Glass sets a panel radius where the opaque menu leaves it to the popup. The numbers fit
    // together: 24 less the padding of 8 is the rows' radius of 16, so row and panel corners are
    // concentric. Change one and the others need a look.
    EXPECT_EQ(glass.popupStyle.borderRadius, (CoreBorderRadius{24, 24, 24, 24}));
    EXPECT_EQ(glass.popupStyle.minWidth, 240);
    EXPECT_EQ(glass.itemStyle.borderRadius, (CoreBorderRadius{16, 16, 16, 16}));
}

TEST(ResolveMenu, TheCallersStyleMergesOverTheMenusAndNestedMenusAreBare)
{
    // Sets three fields and leaves the rest empty, so the checks below can tell a merge field by
    // field from a replacement of the whole style.
    const CoreMenuStyle caller{.popupStyle = CorePopupStyle{.maxWidth = 400},
                               .itemStyle = CoreMenuItemStyle{.padding = CoreEdgeInsets(12, 10, 12, 10),
                                                              .gapStyle = CoreGapStyle{.size = 6}}};
    const ResolvedMenu r = resolveMenu(presetLightTheme(), caller);
    EXPECT_EQ(r.popupStyle.maxWidth, 400);
    // popupStyle was given, but its padding was not, so the menu's own 6 survives beside the
    // caller's maxWidth.
    EXPECT_EQ(r.popupStyle.padding, CoreEdgeInsets(6, 6, 6, 6));
    EXPECT_EQ(r.itemStyle.borderRadius, (CoreBorderRadius{8, 8, 8, 8}));
    // The heading row takes its left, top and right padding from the item style so that it lines
    // up with the rows, but its bottom stays at 4 instead of the caller's 10.
    EXPECT_EQ(r.labelRowPadding, QMarginsF(12, 10, 12, 4));
    EXPECT_EQ(r.labelRowGap, 6);

    const ResolvedMenu nested = resolveMenu(presetLightTheme(), nestedMenuStyle());
    EXPECT_EQ(nested.popupStyle.padding, CoreEdgeInsets(0, 0, 0, 0));
    EXPECT_EQ(nested.popupStyle.minWidth, 0);
    // An unset field would leave the menu's limit of 280 in force, so lifting the limit takes an
    // explicit infinity. The zero padding, zero minWidth, transparent background and empty shadow
    // list are explicit for the same reason.
    EXPECT_TRUE(std::isinf(*nested.popupStyle.maxWidth));
    EXPECT_EQ(nested.popupStyle.spacing, 2);
    EXPECT_EQ(nested.popupStyle.backgroundColor, CoreColor(0));
    EXPECT_TRUE(nested.popupStyle.boxShadow->isEmpty());
}

TEST(ResolveContextMenu, DurationsLiftAndItsLook)
{
    const ThemeData& theme = presetLightTheme();
    const ResolvedContextMenu r = resolveContextMenu(theme, false);
    EXPECT_EQ(r.popup.showDuration, 150ms);
    EXPECT_EQ(r.popup.dismissDuration, 100ms);
    EXPECT_EQ(r.liftDuration, 300ms);
    EXPECT_EQ(r.liftScale, 1.04);
    EXPECT_EQ(r.liftCornerRadius.topLeft, 16);
    // Reduced motion zeroes the times for showing and lifting, so both states are reached at once.
    const ResolvedContextMenu reduced = resolveContextMenu(theme, true);
    EXPECT_EQ(reduced.popup.showDuration, 0ms);
    EXPECT_EQ(reduced.liftDuration, 0ms);

    // The last argument is the progress of the lift: 0 must look untouched, with scale 1 and no
    // dimming, and 1 gives the full effect.
    const ResolvedContextMenuLift rest = resolveContextMenuLift(theme, r, 0);
    EXPECT_EQ(rest.scale, 1);
    EXPECT_EQ(rest.dimColor.alpha(), 0);
    const ResolvedContextMenuLift lifted = resolveContextMenuLift(theme, r, 1);
    EXPECT_DOUBLE_EQ(lifted.scale, 1.04);
    const QColor scrim = token(theme, CoreColorTokens::scrim);
    // The dimming is the scrim at a fifth of its own alpha. The tolerance of 0.01 covers rounding
    // to 8 bits, where a step is about 0.004.
    EXPECT_NEAR(lifted.dimColor.alphaF(), scrim.alphaF() * 0.2, 0.01);
    // Stops the test when the list is empty, because the next line reads element 0.
    ASSERT_EQ(lifted.shadows.size(), 1);
    EXPECT_EQ(lifted.shadows[0].offset, QPointF(0, 16));
    EXPECT_EQ(lifted.cornerRadius.topLeft, 16);
}

TEST(ResolveDropdownMenu, PopupDurationsAndTheGap)
{
    const ResolvedDropdownMenu r = resolveDropdownMenu(presetLightTheme(), false);
    EXPECT_EQ(r.popup.showDuration, 150ms);
    EXPECT_EQ(r.popup.dismissDuration, 100ms);
    EXPECT_EQ(r.gap, 4);
    // The dropdown adds no menu style of its own, so its menu keeps the plain menu's look.
    EXPECT_EQ(r.menuStyle, CoreMenuStyle{});
}

} // namespace
} // namespace varnel::vexa_kit
