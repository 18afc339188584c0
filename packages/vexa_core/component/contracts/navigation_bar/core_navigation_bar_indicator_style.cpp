/*
 * Expands the shared value definitions for the indicator record, using the header's field list.
 */
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_indicator_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreNavigationBarIndicatorStyle, VARNEL_CORE_NAVIGATION_BAR_INDICATOR_STYLE_FIELDS)

} // namespace varnel::vexa_core
