/*
 * Defines the resizable style's operations from a field list that is empty.
 */
#include "vexa_core/component/contracts/resizable/core_resizable_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreResizableStyle, VARNEL_CORE_RESIZABLE_STYLE_FIELDS)

} // namespace varnel::vexa_core
