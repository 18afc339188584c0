#pragma once
// The looks of one tab variant, one row per CoreTabVariant in the tabs view's table. An underline has
// no track colour. With `insetTabs` the tabs sit inside the padded track, so a tab is the tabs'
// height less the track's vertical padding (never below 0). Unset label colour and weights leave the
// view's own: "on-surface-subtle", 600 selected and 500 otherwise.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/spacing/core_edge_insets.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_TAB_VARIANT_STYLE_FIELDS(X)                                                          \
    X(trackColor, CoreColor, optional)                                                                   \
    X(indicatorColor, CoreColor, required)                                                               \
    X(disabledIndicatorColor, CoreColor, required)                                                       \
    X(dividerColor, CoreColor, optional)                                                                 \
    X(labelColor, CoreColor, optional)                                                                   \
    X(padding, CoreEdgeInsets, required)                                                                 \
    X(tabPadding, CoreEdgeInsets, required)                                                              \
    X(selectedFontWeight, int, optional)                                                                 \
    X(fontWeight, int, optional)                                                                         \
    X(tabSpacing, double, required)                                                                      \
    X(insetTabs, bool, required)

struct CoreTabVariantStyle {
    VARNEL_VALUE_RECORD(CoreTabVariantStyle, VARNEL_CORE_TAB_VARIANT_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
