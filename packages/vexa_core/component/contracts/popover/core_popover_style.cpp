/*
 * Defines the popover style's operations from the fields listed in its header.
 */
#include "vexa_core/component/contracts/popover/core_popover_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CorePopoverStyle, VARNEL_CORE_POPOVER_STYLE_FIELDS)

} // namespace varnel::vexa_core
