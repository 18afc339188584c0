#pragma once
// The ToggleGroup: a segmented row of options in a container, one of them selected. Items are
// `itemHeight` high and at least as wide.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/size/core_component_size.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_TOGGLE_GROUP_STYLE_FIELDS(X)                                                         \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(selectedItemColor, CoreColor, replace)                                                             \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(itemBorderRadius, CoreBorderRadius, replace)                                                       \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(itemPadding, CoreEdgeInsets, replace)                                                              \
    X(labelPadding, CoreEdgeInsets, replace)                                                             \
    X(itemHeight, double, replace)                                                                       \
    X(itemSpacing, double, replace)                                                                      \
    X(labelStyle, CoreTextStyle, nested)                                                                 \
    X(selectedLabelStyle, CoreTextStyle, nested)                                                         \
    X(disabledLabelStyle, CoreTextStyle, nested)

struct CoreToggleGroupStyle {
    VARNEL_STYLE_RECORD(CoreToggleGroupStyle, VARNEL_CORE_TOGGLE_GROUP_STYLE_FIELDS)

    // Only `sm` has a row of its own; every other size takes the `md` row.
    static const CoreToggleGroupStyle& sizeDefaults(CoreComponentSize size);
};

} // namespace varnel::vexa_core
