/*
 * Expands the two hover delays into the definitions behind their style record.
 */
#include "vexa_core/component/contracts/hover/core_hover_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreHoverStyle, VARNEL_CORE_HOVER_STYLE_FIELDS)

} // namespace varnel::vexa_core
