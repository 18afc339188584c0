/*
 * Declares the record of per-mode defaults from one field list, which the matching source file
 * expands again for the definitions. It is a value record, so its fields are marked required or
 * optional instead of carrying a merge mode.
 */
#pragma once
// The defaults of one navigation bar mode, one row per CoreNavigationBarMode in the view's table.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

// Only `itemSpacing` is required, so every row has to state it; a row may leave the other fields
// out. The same list feeds the declaration and the definitions, which keeps the two in step.
#define VARNEL_CORE_NAVIGATION_BAR_MODE_STYLE_FIELDS(X)                                                  \
    X(itemSpacing, double, required)                                                                     \
    X(padding, CoreEdgeInsets, optional)                                                                 \
    X(itemMinHeight, double, optional)                                                                   \
    X(itemMaxWidth, double, optional)                                                                    \
    X(itemPadding, CoreEdgeInsets, optional)                                                             \
    X(iconStyle, CoreIconStyle, optional)                                                                \
    X(labelGap, double, optional)                                                                        \
    X(labelStyle, CoreTextStyle, optional)                                                               \
    X(backgroundColor, CoreColor, optional)

struct CoreNavigationBarModeStyle {
    VARNEL_VALUE_RECORD(CoreNavigationBarModeStyle, VARNEL_CORE_NAVIGATION_BAR_MODE_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
