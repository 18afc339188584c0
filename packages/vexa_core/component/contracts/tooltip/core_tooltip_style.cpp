/*
 * Expands the tooltip style's definitions from its empty field list.
 */
#include "vexa_core/component/contracts/tooltip/core_tooltip_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreTooltipStyle, VARNEL_CORE_TOOLTIP_STYLE_FIELDS)

} // namespace varnel::vexa_core
