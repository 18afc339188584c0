#pragma once
// What a select draws: its trigger field's, option rows' and chevron's records, the panel's measures
// and the empty panel's text. There is no theme entry for selects, so the caller's style is folded
// over an empty one; the records stay records for the trigger field and the option rows to resolve.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/menu/menu_item_look.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/contracts/menu/core_menu_item_size.h"
#include "vexa_core/component/contracts/menu/core_menu_item_style.h"
#include "vexa_core/component/contracts/popover/core_popover_style.h"
#include "vexa_core/component/contracts/select/core_select_size.h"
#include "vexa_core/component/contracts/select/core_select_style.h"
#include "vexa_core/component/contracts/text_field/core_text_field_style.h"

#include <QColor>
#include <QMarginsF>
#include <QMetaType>
#include <QVariant>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedSelect {
    Q_GADGET
    Q_PROPERTY(double maxPanelHeight MEMBER maxPanelHeight)
    Q_PROPERTY(double optionSpacing MEMBER optionSpacing)
    // The popover panel's left and right padding together: the panel's content is the trigger's
    // width less these.
    Q_PROPERTY(double panelSideInsets MEMBER panelSideInsets)
    Q_PROPERTY(double emptyPaddingLeft READ emptyPaddingLeft)
    Q_PROPERTY(double emptyPaddingTop READ emptyPaddingTop)
    Q_PROPERTY(double emptyPaddingRight READ emptyPaddingRight)
    Q_PROPERTY(double emptyPaddingBottom READ emptyPaddingBottom)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle emptyTextStyle MEMBER emptyTextStyle)
    Q_PROPERTY(double chevronSize READ chevronSize)
    Q_PROPERTY(QColor chevronColor MEMBER chevronColor)
    // False when the style leaves the chevron's colour to the field (disabled).
    Q_PROPERTY(bool hasChevronColor READ hasChevronColor)
    // CoreMenuItemStyle records for MenuItem's `itemStyle`: every row's, and the highlighted row's.
    Q_PROPERTY(QVariant optionItemStyle READ optionItemStyle)
    Q_PROPERTY(QVariant highlightedItemStyle READ highlightedItemStyle)

public:
    double maxPanelHeight = 0;
    double optionSpacing = 0;
    double panelSideInsets = 0;
    QMarginsF emptyPadding;
    DisplayTextStyle emptyTextStyle;
    vexa_core::CoreTextFieldStyle triggerStyle;
    vexa_core::CoreMenuItemStyle optionStyle;
    // `optionStyle` with the highlight's fill.
    vexa_core::CoreMenuItemStyle highlightedOptionStyle;
    // Its size is before scaling: the icon view scales it.
    vexa_core::CoreIconStyle iconStyle;
    // The chevron's colour in the theme it was resolved for; invalid when the style sets none.
    QColor chevronColor;

    double emptyPaddingLeft() const { return emptyPadding.left(); }
    double emptyPaddingTop() const { return emptyPadding.top(); }
    double emptyPaddingRight() const { return emptyPadding.right(); }
    double emptyPaddingBottom() const { return emptyPadding.bottom(); }
    bool hasChevronColor() const { return chevronColor.isValid(); }
    double chevronSize() const { return iconStyle.size.value_or(0); }
    QVariant optionItemStyle() const { return QVariant::fromValue(optionStyle); }
    QVariant highlightedItemStyle() const { return QVariant::fromValue(highlightedOptionStyle); }

    bool operator==(const ResolvedSelect&) const = default;
};

// The popover round the select: padding 6, corners 12, 2 between the panel's children, 4 off the
// trigger, and a trigger that takes the width it is given.
vexa_core::CorePopoverStyle selectPopoverStyle();

// The option rows take the menu-item size of the same rank as the select's.
vexa_core::CoreMenuItemSize selectMenuItemSize(vexa_core::CoreSelectSize size);

ResolvedSelect resolveSelect(const ThemeData& theme, bool enabled,
                             const std::optional<vexa_core::CoreSelectStyle>& style, vexa_core::CoreSelectSize size);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedSelect)
