#pragma once
// A menu: its panel and the style every entry starts from. Both merge field by field, so a screen
// can change one panel or entry value without restating the rest; an absent side gives the other.

#include "vexa_core/component/contracts/menu/core_menu_item_style.h"
#include "vexa_core/component/contracts/popup/core_popup_style.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_MENU_STYLE_FIELDS(X)                                                                 \
    X(popupStyle, CorePopupStyle, nested)                                                                \
    X(itemStyle, CoreMenuItemStyle, nested)

struct CoreMenuStyle {
    VARNEL_STYLE_RECORD(CoreMenuStyle, VARNEL_CORE_MENU_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
