#pragma once
// The dropdown menu's style. It has no fields: the dropdown menu view draws with its own constants and the
// popup style, and every two records are equal.

#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_DROPDOWN_MENU_STYLE_FIELDS(X)

struct CoreDropdownMenuStyle {
    VARNEL_STYLE_RECORD(CoreDropdownMenuStyle, VARNEL_CORE_DROPDOWN_MENU_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
