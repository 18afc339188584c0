/*
 * Generates the out-of-line part of the clickable style from its header's field list.
 */
#include "vexa_core/component/contracts/clickable/core_clickable_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreClickableStyle, VARNEL_CORE_CLICKABLE_STYLE_FIELDS)

} // namespace varnel::vexa_core
