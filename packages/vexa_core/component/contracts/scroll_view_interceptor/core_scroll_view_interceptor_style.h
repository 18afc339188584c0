#pragma once
// The style of the scroll-view interceptor. It has no fields; every two records are equal.

#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_SCROLL_VIEW_INTERCEPTOR_STYLE_FIELDS(X)

struct CoreScrollViewInterceptorStyle {
    VARNEL_STYLE_RECORD(CoreScrollViewInterceptorStyle, VARNEL_CORE_SCROLL_VIEW_INTERCEPTOR_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
