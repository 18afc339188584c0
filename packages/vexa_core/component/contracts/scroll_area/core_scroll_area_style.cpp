/*
 * Expands the style definition macro over the scroll area's empty field list.
 */
#include "vexa_core/component/contracts/scroll_area/core_scroll_area_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreScrollAreaStyle, VARNEL_CORE_SCROLL_AREA_STYLE_FIELDS)

} // namespace varnel::vexa_core
