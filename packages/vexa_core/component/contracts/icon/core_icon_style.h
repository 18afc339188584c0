#pragma once
// Size (square, scaled by the theme) and colour of an icon; what is absent comes from the enclosing
// icon theme.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_ICON_STYLE_FIELDS(X)                                                                 \
    X(size, double, replace)                                                                             \
    X(color, CoreColor, replace)

struct CoreIconStyle {
    VARNEL_STYLE_RECORD(CoreIconStyle, VARNEL_CORE_ICON_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
