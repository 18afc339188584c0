#pragma once
// A row of tabs over a shared track. `height` is scaled by the text scale; `tabSpacing` only applies
// between two tabs.

#include "vexa_core/component/core_style.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_TABS_STYLE_FIELDS(X)                                                                 \
    X(dividerWidth, double, replace)                                                                     \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(tabPadding, CoreEdgeInsets, replace)                                                               \
    X(tabSpacing, double, replace)                                                                       \
    X(height, double, replace)                                                                           \
    X(labelStyle, CoreTextStyle, nested)

struct CoreTabsStyle {
    VARNEL_STYLE_RECORD(CoreTabsStyle, VARNEL_CORE_TABS_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
