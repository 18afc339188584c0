/*
 * Expands the style definition macro over the interceptor's field list, which is empty.
 */
#include "vexa_core/component/contracts/scroll_view_interceptor/core_scroll_view_interceptor_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreScrollViewInterceptorStyle, VARNEL_CORE_SCROLL_VIEW_INTERCEPTOR_STYLE_FIELDS)

} // namespace varnel::vexa_core
