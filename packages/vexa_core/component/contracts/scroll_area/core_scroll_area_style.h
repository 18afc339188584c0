#pragma once
// The style of a scroll area. It has no fields; every two records are equal.

#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_SCROLL_AREA_STYLE_FIELDS(X)

struct CoreScrollAreaStyle {
    VARNEL_STYLE_RECORD(CoreScrollAreaStyle, VARNEL_CORE_SCROLL_AREA_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
