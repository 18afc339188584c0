/*
 * Defines the popup style's operations from its header's field list.
 */
#include "vexa_core/component/contracts/popup/core_popup_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CorePopupStyle, VARNEL_CORE_POPUP_STYLE_FIELDS)

} // namespace varnel::vexa_core
