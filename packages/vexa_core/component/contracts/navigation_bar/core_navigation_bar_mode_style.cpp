/*
 * Expands the shared value definitions for the mode record, using the header's field list.
 */
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_mode_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreNavigationBarModeStyle, VARNEL_CORE_NAVIGATION_BAR_MODE_STYLE_FIELDS)

} // namespace varnel::vexa_core
