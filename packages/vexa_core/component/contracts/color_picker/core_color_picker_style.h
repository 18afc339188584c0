#pragma once
// The colour picker's trigger: the width of its hex field and the least width of the swatch with
// its hex label. The defaults belong to the colour-picker view, which passes them as the last style
// of its chain.

#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_COLOR_PICKER_STYLE_FIELDS(X)                                                         \
    X(hexFieldWidth, double, replace)                                                                    \
    X(triggerMinWidth, double, replace)

struct CoreColorPickerStyle {
    VARNEL_STYLE_RECORD(CoreColorPickerStyle, VARNEL_CORE_COLOR_PICKER_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
