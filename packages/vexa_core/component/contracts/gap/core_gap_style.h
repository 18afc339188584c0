#pragma once
// The space between the parts of a component: `size` along the main axis of the enclosing row or
// column, `crossSize` across it. Lengths are scaled by the theme.

#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_GAP_STYLE_FIELDS(X)                                                                  \
    X(size, double, replace)                                                                             \
    X(crossSize, double, replace)

struct CoreGapStyle {
    VARNEL_STYLE_RECORD(CoreGapStyle, VARNEL_CORE_GAP_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
