/*
 * Keeps a menu's resolved look current: a style change in the followed state triggers a new
 * resolve, and a changed value is passed on to the popup's style object. State and popup may be
 * set in either order, because each setter brings the result up to date itself.
 */
#include "vexa_kit/menu/menu_look.h"

#include "vexa_kit/menu/menu_item_look.h"
#include "vexa_kit/menu/menu_state.h"
#include "vexa_kit/popup/popup_style.h"

namespace varnel::vexa_kit {

QVariant MenuLook::itemStyle() const
{
    return QVariant::fromValue(resolved.itemStyle);
}

MenuStyle::MenuStyle(QObject* parent) : ResolvedStyleOf(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &MenuStyle::handOverPopupStyle);
}

void MenuStyle::setMenuState(MenuState* state)
{
    if (state == state_)
        return;
    // Without this disconnect a replaced state would go on triggering resolves here.
    if (state_)
        state_->disconnect(this);
    state_ = state;
    if (state_)
        connect(state_, &MenuState::styleChanged, this, &MenuStyle::reresolve);
    reresolve();
}

void MenuStyle::setPopup(PopupStyle* popup)
{
    if (popup == popup_)
        return;
    popup_ = popup;
    // A menu's rows stop at the panel's edges: the panel's scroller does not overshoot.
    if (popup_ && popup_->parent())
        if (auto* scroll = popup_->parent()->findChild<QObject*>(QStringLiteral("varnel.vexa_kit.popup.scroll")))
            scroll->setProperty("boundsBehavior", 0);
    handOverPopupStyle();
}

void MenuStyle::handOverPopupStyle()
{
    // The popup pointer is null before one is set and after its object is destroyed.
    if (popup_)
        popup_->setStyle(value().resolved.popupStyle);
}

MenuLook MenuStyle::resolve(const ThemeData& theme) const
{
    return MenuLook{resolveMenu(theme, state_ ? state_->style() : std::nullopt)};
}

} // namespace varnel::vexa_kit
