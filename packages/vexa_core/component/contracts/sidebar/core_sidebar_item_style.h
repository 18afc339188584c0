#pragma once
// One sidebar item. The selected item's label style is laid over `labelStyle`, so it need only say
// what changes.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_SIDEBAR_ITEM_STYLE_FIELDS(X)                                                         \
    X(height, double, replace)                                                                           \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(selectedBackgroundColor, CoreColor, replace)                                                       \
    X(labelStyle, CoreTextStyle, nested)                                                                 \
    X(selectedLabelStyle, CoreTextStyle, nested)

struct CoreSidebarItemStyle {
    VARNEL_STYLE_RECORD(CoreSidebarItemStyle, VARNEL_CORE_SIDEBAR_ITEM_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
