#pragma once
// The style of a page transition. It has no fields: the transition runs with fixed durations, curves
// and offset, and every two records are equal.

#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_PAGE_TRANSITION_STYLE_FIELDS(X)

struct CorePageTransitionStyle {
    VARNEL_STYLE_RECORD(CorePageTransitionStyle, VARNEL_CORE_PAGE_TRANSITION_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
