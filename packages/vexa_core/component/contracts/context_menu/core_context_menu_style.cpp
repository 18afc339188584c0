/*
 * Generates the context menu style's shared record code from a field list that is empty.
 */
#include "vexa_core/component/contracts/context_menu/core_context_menu_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreContextMenuStyle, VARNEL_CORE_CONTEXT_MENU_STYLE_FIELDS)

} // namespace varnel::vexa_core
