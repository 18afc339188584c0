/*
 * Computes a sidebar row's look in two stages. resolveSidebarItem fixes the measures, and the
 * colours and label styles for all states, in one record. The member functions then pick from that
 * record by the row's states without touching the theme, so a hover or press needs no new
 * resolution. Disabled outranks the other states in each of them.
 */
#include "vexa_kit/tabs/sidebar_item_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/tabs/sidebar_insets.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

QColor sidebarColour(const ThemeData& theme, const CoreColor& color)
{
    return CoreColorToToolkit::toValue(theme.colorScheme().resolve(color));
}

QColor sidebarToken(const ThemeData& theme, const CoreColorToken& token, double opacity = 1)
{
    return sidebarColour(theme, CoreColor::fromToken(token, opacity));
}

} // namespace

ResolvedSidebarItem resolveSidebarItem(const ThemeData& theme, bool rightToLeft, bool reducedMotion,
                                       const std::optional<CoreSidebarItemStyle>& style, CoreSidebarItemLevel level)
{
    const double s = theme.scaling();
    // The caller's style is the only one passed, so a field it leaves unset stays unset and the
    // value_or calls below supply the row's default.
    const CoreSidebarItemStyle chain = resolveStyleChain(CoreSidebarItemStyle{}, {style});
    const bool top = level == CoreSidebarItemLevel::top;
    ResolvedSidebarItem r;

    // The caller's height is scaled like the default: a nested row at scaling 1.25 is 32 * 1.25 =
    // 40.
    r.height = chain.height.value_or(top ? 36 : 32) * s;
    r.padding = sidebarPadding(CoreEdgeInsets::directional(10, 0, 8, 0), theme, rightToLeft);
    r.contentGap = 10 * s;
    const CoreBorderRadius corners = chain.borderRadius.value_or(CoreBorderRadius{8, 8, 8, 8});
    const ToolkitBorderRadius radius = CoreBorderRadiusToToolkit::toValue(corners, theme.geometry());
    // The geometry conversion runs on unscaled corners, and the scale goes on each corner after
    // it. `corners` itself stays unscaled for the clickable below.
    r.borderRadius = {radius.topLeft * s, radius.topRight * s, radius.bottomLeft * s, radius.bottomRight * s};

    // Without a caller colour the resting row is fully transparent, so what lies behind it shows
    // through.
    r.backgroundColor = sidebarColour(theme, chain.backgroundColor.value_or(CoreColor::fromChannels(0, 0, 0, 0)));
    r.selectedBackgroundColor =
            sidebarColour(theme, chain.selectedBackgroundColor.value_or(CoreColor::fromToken(CoreColorTokens::surfaceContainer)));
    r.hoverColor = sidebarToken(theme, CoreColorTokens::onSurface, 0.03);
    r.focusColor = sidebarToken(theme, CoreColorTokens::onSurface, 0.08);
    r.pressedColor = sidebarToken(theme, CoreColorTokens::onSurface, 0.12);

    const QColor subtle = sidebarToken(theme, CoreColorTokens::onSurfaceSubtle);
    r.disabledContent = sidebarToken(theme, CoreColorTokens::disabledContent);
    r.leadingIcon = {18, subtle};
    r.leadingSelectedColor = sidebarToken(theme, CoreColorTokens::onSurface);
    r.trailingIcon = {16, subtle};

    const CoreTextStyle label = CoreTextStyle{.role = top ? CoreTextStyleToken::labelLarge : CoreTextStyleToken::labelMedium,
                                              .color = CoreColor::fromToken(CoreColorTokens::onSurfaceSubtle)}
                                        .merge(chain.labelStyle);
    // The merge order decides: 600 and the selected colour override the caller's labelStyle, and
    // selectedLabelStyle can override them in turn. A labelStyle weight of 400 alone thus shows at
    // rest but becomes 600 when selected.
    const CoreTextStyle selected =
            label.merge(CoreTextStyle{.fontWeight = 600, .color = CoreColor::fromToken(CoreColorTokens::onSurface)})
                    .merge(chain.selectedLabelStyle);
    // The colour goes on last, so a caller's label colour gives way while disabled but its other
    // settings remain.
    const CoreTextStyle disabled = label.merge(CoreTextStyle{.color = CoreColor::fromToken(CoreColorTokens::disabledContent)});
    r.labelStyle = CoreTextStyleToToolkit::toValue(label, theme);
    r.selectedLabelStyle = CoreTextStyleToToolkit::toValue(selected, theme);
    r.disabledLabelStyle = CoreTextStyleToToolkit::toValue(disabled, theme);

    // The row paints its own disabled colours, so the clickable must not dim it as well.
    const CoreClickableStyle clickable{.borderRadius = corners, .disabledOpacity = 1};
    r.clickable = resolveClickable(theme, reducedMotion, clickable);
    // Starts from the outline the clickable resolved, so resolveClickable must run first; the
    // duration and curve below come from it too.
    r.focusOutline = resolveFocusOutline(theme, reducedMotion, r.clickable.focusOutline);
    r.animationDuration = r.clickable.motionDuration;
    r.animationCurve = r.clickable.curve;
    return r;
}

QColor ResolvedSidebarItem::background(const SidebarItemStates& states) const
{
    return states.effectivelySelected() ? selectedBackgroundColor : backgroundColor;
}

std::optional<QColor> ResolvedSidebarItem::overlay(const SidebarItemStates& states) const
{
    if (!states.enabled)
        return std::nullopt;
    if (states.pressed)
        return pressedColor;
    if (states.focused)
        return focusColor;
    if (states.hovered)
        return hoverColor;
    return std::nullopt;
}

// Returns a reference into this record, so the result must not outlive the ResolvedSidebarItem.
const ToolkitTextStyle& ResolvedSidebarItem::label(const SidebarItemStates& states) const
{
    if (!states.enabled)
        return disabledLabelStyle;
    return states.effectivelySelected() ? selectedLabelStyle : labelStyle;
}

SidebarIconTheme ResolvedSidebarItem::leading(const SidebarItemStates& states) const
{
    if (!states.enabled)
        return {leadingIcon.size, disabledContent};
    return {leadingIcon.size, states.effectivelySelected() ? leadingSelectedColor : leadingIcon.color};
}

// Selection has no effect here, unlike on the leading icon: an enabled row keeps the subtle
// colour.
SidebarIconTheme ResolvedSidebarItem::trailing(const SidebarItemStates& states) const
{
    return {trailingIcon.size, states.enabled ? trailingIcon.color : disabledContent};
}

} // namespace varnel::vexa_kit
