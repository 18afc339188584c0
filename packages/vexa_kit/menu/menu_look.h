/*
 * Carries one resolved menu value from C++ to QML. `MenuStyle` resolves it from the theme and the
 * state's style, and `MenuLook` exposes the parts QML lays out as read-only properties, so a
 * binding on `value` picks up a new look as a whole.
 */
#pragma once
// The menu's resolved look for QML, in the theme where it is declared, for the style its state
// carries; it hands the popup panel its style and the rows theirs (`itemStyle`).

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/menu/menu_state.h"
#include "vexa_kit/menu/menu_style.h"
#include "vexa_kit/popup/popup_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct MenuLook {
    Q_GADGET
    Q_PROPERTY(QVariant itemStyle READ itemStyle)
    Q_PROPERTY(double labelRowPaddingLeft READ labelRowPaddingLeft)
    Q_PROPERTY(double labelRowPaddingTop READ labelRowPaddingTop)
    Q_PROPERTY(double labelRowPaddingRight READ labelRowPaddingRight)
    Q_PROPERTY(double labelRowPaddingBottom READ labelRowPaddingBottom)
    Q_PROPERTY(double labelRowGap READ labelRowGap)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle labelText READ labelText)
    Q_PROPERTY(double dividerPaddingTop READ dividerPaddingTop)
    Q_PROPERTY(double dividerPaddingBottom READ dividerPaddingBottom)
    Q_PROPERTY(double leadingSlotWidth READ leadingSlotWidth)
    Q_PROPERTY(double submenuIndent READ submenuIndent)

public:
    // Plain C++ data with no property of its own; the getters below read from it.
    ResolvedMenu resolved;

    // Wrapped in a QVariant, so QML can pass the style on to a row without knowing its fields.
    QVariant itemStyle() const;
    double labelRowPaddingLeft() const { return resolved.labelRowPadding.left(); }
    double labelRowPaddingTop() const { return resolved.labelRowPadding.top(); }
    double labelRowPaddingRight() const { return resolved.labelRowPadding.right(); }
    double labelRowPaddingBottom() const { return resolved.labelRowPadding.bottom(); }
    double labelRowGap() const { return resolved.labelRowGap; }
    DisplayTextStyle labelText() const { return {resolved.labelTextStyle}; }
    double dividerPaddingTop() const { return resolved.dividerPadding.top(); }
    double dividerPaddingBottom() const { return resolved.dividerPadding.bottom(); }
    double leadingSlotWidth() const { return resolved.leadingSlotWidth; }
    double submenuIndent() const { return resolved.submenuIndent; }

    // Compares the whole resolved menu, so two looks differ even when only a part without a
    // property does, such as the popup style.
    bool operator==(const MenuLook&) const = default;
};

class MenuStyle : public ResolvedStyleOf<MenuLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::MenuLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(varnel::vexa_kit::MenuState* menuState READ menuState WRITE setMenuState)
    // The panel's style object, handed the resolved popup style.
    Q_PROPERTY(varnel::vexa_kit::PopupStyle* popup READ popup WRITE setPopup)

public:
    explicit MenuStyle(QObject* parent = nullptr);

    MenuState* menuState() const { return state_; }
    void setMenuState(MenuState* state);
    PopupStyle* popup() const { return popup_; }
    void setPopup(PopupStyle* popup);

protected:
    // With no state, or a state without a style, the menu resolves from the theme and the defaults
    // alone.
    MenuLook resolve(const ThemeData& theme) const override;

private:
    // Runs on a value change and when a popup is set, so a popup attached late still gets the
    // style already resolved.
    void handOverPopupStyle();

    // Neither object is owned: the pointers turn null when their targets are destroyed.
    QPointer<MenuState> state_;
    QPointer<PopupStyle> popup_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::MenuLook)
