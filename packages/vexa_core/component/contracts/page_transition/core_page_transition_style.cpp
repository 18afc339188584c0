/*
 * Defines the page transition style's operations from a field list that is empty.
 */
#include "vexa_core/component/contracts/page_transition/core_page_transition_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CorePageTransitionStyle, VARNEL_CORE_PAGE_TRANSITION_STYLE_FIELDS)

} // namespace varnel::vexa_core
