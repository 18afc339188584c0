/*
 * Picks, from a fully resolved menu item, the values that fit the row's present state.
 * MenuItemStyle gathers the row's inputs, resolves them against the theme and hands the result
 * with the states to `menuItemLookOf`, which chooses fill, wash, content colour and text styles.
 */
#include "vexa_kit/menu/menu_item_look.h"

#include "vexa_kit/motion/motion_rules.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

MenuItemLook menuItemLookOf(const ResolvedMenuItem& resolved, const MenuItemStates& states)
{
    const MenuItemVisual visual = states.visual();
    MenuItemLook look;
    look.resolved = resolved;
    look.fill = resolved.fill(states);
    const std::optional<QColor> wash = resolved.wash(states);
    look.hasWash = wash.has_value();
    // A clear wash keeps its hue, so fading out of it does not pass through black.
    QColor clear = resolved.content;
    // Only the alpha is dropped: Qt's own transparent colour is black with zero alpha.
    clear.setAlpha(0);
    look.wash = wash.value_or(clear);
    look.contentColor = resolved.colourOf(visual);
    look.label = {resolved.label[int(visual)]};
    look.description = {resolved.description[int(visual)]};
    return look;
}

QVariant MenuItemStyle::itemStyle() const
{
    return style_ ? QVariant::fromValue(*style_) : QVariant();
}

void MenuItemStyle::setItemStyle(const QVariant& style)
{
    // Undefined or a value of another type clears the style.
    setStyle(style.canConvert<vexa_core::CoreMenuItemStyle>() ? std::optional(style.value<vexa_core::CoreMenuItemStyle>())
                                                               : std::nullopt);
}

MenuItemLook MenuItemStyle::resolve(const ThemeData& theme) const
{
    auto* item = qobject_cast<QQuickItem*>(parent());
    const ResolvedMenuItem resolved =
            resolveMenuItem(theme, MotionRules::resolveReducedMotion(item), style_,
                            vexa_core::CoreMenuItemSize(int(size_)), vexa_core::CoreMenuItemTone(int(tone_)));
    return menuItemLookOf(resolved, states_);
}

} // namespace varnel::vexa_kit
