#pragma once
// The context menu's style. It has no fields: the context menu view draws with its own constants and the
// popup style, and every two records are equal.

#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_CONTEXT_MENU_STYLE_FIELDS(X)

struct CoreContextMenuStyle {
    VARNEL_STYLE_RECORD(CoreContextMenuStyle, VARNEL_CORE_CONTEXT_MENU_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
