#pragma once
// A marker overlaid on a corner of its child: how far it stands from the corner and the width of the
// ring round it. The marker stands (offset − ring width) in from the top and the side.

#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_INDICATOR_STYLE_FIELDS(X)                                                            \
    X(offset, double, replace)                                                                           \
    X(ringWidth, double, replace)

struct CoreIndicatorStyle {
    VARNEL_STYLE_RECORD(CoreIndicatorStyle, VARNEL_CORE_INDICATOR_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
