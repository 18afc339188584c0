/*
 * Works out a menu row's sizes, colours, text styles and motion from the theme, its size and tone,
 * and the caller's style. `resolveMenuItem` does this once for all states: a value set by the
 * caller wins, otherwise the size row or a colour token supplies it. The result is then asked,
 * with a MenuItemStates, for the fill, wash and content colour of one state. Fill and wash work as
 * a pair: a row that is not selected shows its state by one or the other.
 */
#include "vexa_kit/menu/menu_item_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/interaction/clickable_style.h"
#include "vexa_kit/motion/motion_rules.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// The defaults of one size, before the theme's scaling and the caller's style.
struct MenuItemSizeRow {
    double minHeight;
    CoreEdgeInsets padding;
    double gap;
    double radius;
    double iconSize;
    CoreTextStyleToken label;
    CoreTextStyleToken description;
};

MenuItemSizeRow menuItemSizeRow(CoreMenuItemSize size)
{
    switch (size) {
    case CoreMenuItemSize::md:
        return {36, CoreEdgeInsets(10, 8, 10, 8), 10, 8, 18, CoreTextStyleToken::labelLarge, CoreTextStyleToken::bodySmall};
    case CoreMenuItemSize::lg:
        return {48, CoreEdgeInsets(16, 12, 16, 12), 12, 12, 24, CoreTextStyleToken::labelXl, CoreTextStyleToken::bodyMedium};
    case CoreMenuItemSize::sm:
        break;
    }
    // Small is also the answer for a number outside the enum, so the function returns a row for
    // every input.
    return {32, CoreEdgeInsets(8, 6, 8, 6), 8, 8, 16, CoreTextStyleToken::labelLarge, CoreTextStyleToken::bodyXs};
}

QColor withAlpha(QColor colour, double opacity)
{
    // Replaces the colour's alpha and does not multiply it, so a half-transparent content colour
    // still gives a wash of exactly 0.08.
    colour.setAlphaF(float(opacity));
    return colour;
}

} // namespace

MenuItemVisual MenuItemStates::visual() const
{
    // The order sets the priority: a disabled row looks disabled even when selected, and a
    // selected one stays selected under the pointer, where only its wash changes.
    if (!enabled)
        return MenuItemVisual::disabled;
    if (selected)
        return MenuItemVisual::selected;
    return active() ? MenuItemVisual::active : MenuItemVisual::rest;
}

QColor ResolvedMenuItem::colourOf(MenuItemVisual visual) const
{
    switch (visual) {
    case MenuItemVisual::disabled:
        return disabledContent;
    case MenuItemVisual::selected:
        return selectedContent;
    case MenuItemVisual::active:
    case MenuItemVisual::rest:
        break;
    }
    return content;
}

QColor ResolvedMenuItem::fill(const MenuItemStates& states) const
{
    if (states.selected && states.enabled)
        return selectedFill;
    if (states.active()) {
        // A press or a glide highlight takes the stronger fill. Without a fill for the state the
        // row keeps its rest fill and `wash` shows the state.
        const std::optional<QColor> fill = states.pressed || states.glideHighlighted ? pressedFill : activeFill;
        if (fill)
            return *fill;
    }
    return restFill;
}

std::optional<QColor> ResolvedMenuItem::wash(const MenuItemStates& states) const
{
    // A tone with a fill of its own shows that fill instead of a wash.
    if (!states.enabled || (!states.selected && activeFill))
        return std::nullopt;
    // The sets are ordered hover, focus, press, and the strongest state is tested first: a row
    // both hovered and pressed gets entry 2, at 0.12. A selected critical row still gets a wash,
    // because its selected fill does not vary with these states.
    const std::array<QColor, 3>& set = states.selected ? selectedWashes : washes;
    if (states.pressed || states.glideHighlighted)
        return set[2];
    if (states.focused)
        return set[1];
    if (states.hovered)
        return set[0];
    return std::nullopt;
}

// Lengths are kept in two forms, scaled and unscaled, so check which one a view expects before
// using a field.
ResolvedMenuItem resolveMenuItem(const ThemeData& theme, bool reducedMotion,
                                 const std::optional<CoreMenuItemStyle>& callerStyle, CoreMenuItemSize size,
                                 CoreMenuItemTone tone)
{
    const double s = theme.scaling();
    const CoreMenuItemStyle style = resolveStyleChain(CoreMenuItemStyle{}, {std::nullopt, callerStyle});
    const MenuItemSizeRow row = menuItemSizeRow(size);
    const bool critical = tone == CoreMenuItemTone::critical;
    const auto colour = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(theme.colorScheme().resolve(c)); };
    ResolvedMenuItem r;

    r.minHeight = style.height.value_or(row.minHeight) * s;
    r.padding = CoreEdgeInsetsToToolkit::toGeometry(style.padding.value_or(row.padding), theme.geometry()).margins * s;
    // Only the top left corner of the caller's radius is read, and it applies to all four.
    const double radius = style.borderRadius ? style.borderRadius->topLeft : row.radius;
    r.radius = radius * s;
    // Kept without scaling, unlike `radius`: a medium row at a scaling of 2 has 16 there and 8
    // here.
    r.clickableRadius = radius;
    r.gap = style.gapStyle && style.gapStyle->size ? *style.gapStyle->size : row.gap;
    r.lineGap = style.lineGapStyle && style.lineGapStyle->size ? *style.lineGapStyle->size : 2;
    r.leadingIconSize = style.iconStyle && style.iconStyle->size ? *style.iconStyle->size : row.iconSize;
    r.markIconSize = style.markIconStyle && style.markIconStyle->size ? *style.markIconStyle->size : 16;
    // The slot is the icon's width after scaling, while the icon size itself stays unscaled.
    r.markSlotWidth = r.markIconSize * s;

    r.content = colour(style.foregroundColor.value_or(
            CoreColor::fromToken(critical ? CoreColorTokens::error : CoreColorTokens::onSurface)));
    r.selectedContent = colour(style.selectedForegroundColor.value_or(CoreColor::fromToken(CoreColorTokens::onSurface)));
    r.disabledContent = colour(CoreColor::fromToken(CoreColorTokens::disabledContent));
    r.restFill = style.backgroundColor ? colour(*style.backgroundColor) : QColor(Qt::transparent);
    r.selectedFill = style.selectedBackgroundColor ? colour(*style.selectedBackgroundColor) : QColor(Qt::transparent);
    // A neutral row without a hover colour gets no active fill, and this absence is what makes
    // `wash` take over.
    if (style.hoverBackgroundColor)
        r.activeFill = colour(*style.hoverBackgroundColor);
    else if (critical)
        r.activeFill = colour(CoreColor::fromToken(CoreColorTokens::errorContainer));
    // A pressed colour counts only beside an active fill; without one, pressing is shown by the
    // wash.
    if (r.activeFill) {
        if (style.pressedBackgroundColor)
            r.pressedFill = colour(*style.pressedBackgroundColor);
        else if (critical)
            r.pressedFill = colour(CoreColor::fromToken(CoreColorTokens::errorContainer));
        else
            r.pressedFill = r.activeFill;
    }
    // Built from the resolved content colours, so a critical row or a caller's foreground colour
    // tints its own wash.
    r.washes = {withAlpha(r.content, 0.08), withAlpha(r.content, 0.08), withAlpha(r.content, 0.12)};
    r.selectedWashes = {withAlpha(r.selectedContent, 0.08), withAlpha(r.selectedContent, 0.08),
                        withAlpha(r.selectedContent, 0.12)};

    const CoreTextStyle label = CoreTextStyle{.role = row.label}.merge(style.labelStyle);
    // The muted colour is the base and the caller's description style is merged onto it.
    const CoreTextStyle description =
            CoreTextStyle{.role = row.description, .color = CoreColor::fromToken(CoreColorTokens::onSurfaceVariant)}
                    .merge(style.descriptionStyle);
    // The visual's number is the index that the look later reads by, so each new visual needs a
    // place in this list and in both arrays.
    for (const MenuItemVisual visual :
         {MenuItemVisual::disabled, MenuItemVisual::selected, MenuItemVisual::active, MenuItemVisual::rest}) {
        const QColor stateColour = r.colourOf(visual);
        r.label[int(visual)] = CoreTextStyleToToolkit::toValue(label, theme, stateColour);
        // Rest and active keep the description's own colour.
        const bool ownColour = visual == MenuItemVisual::rest || visual == MenuItemVisual::active;
        // Disabled and selected pass the state's colour, so that the description follows the label
        // there.
        r.description[int(visual)] = ownColour ? CoreTextStyleToToolkit::toValue(description, theme)
                                               : CoreTextStyleToToolkit::toValue(description, theme, stateColour);
    }

    // Takes the unscaled radius, as the theme goes into `resolveClickable` as well.
    const CoreClickableStyle clickable{.borderRadius = CoreBorderRadius{radius, radius, radius, radius}};
    const ResolvedClickable resolvedClickable = resolveClickable(theme, reducedMotion, clickable);
    r.duration = MotionRules::resolveMotionDuration(reducedMotion, resolvedClickable.motionDuration);
    r.curve = resolvedClickable.curve;
    // An opacity of 1 keeps a disabled row from fading, since its disabled colours already show
    // the state.
    r.pressStyle = ClickablePressStyle{.pressedScale = resolvedClickable.pressedScale,
                                       .pressedOffset = resolvedClickable.pressedOffset,
                                       .disabledOpacity = 1,
                                       .pressDurationMs = int(resolvedClickable.pressDuration.count())};
    return r;
}

} // namespace varnel::vexa_kit
