/*
 * Expands an empty field list, so the menu's record is defined like the others.
 */
#include "vexa_core/component/contracts/dropdown_menu/core_dropdown_menu_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreDropdownMenuStyle, VARNEL_CORE_DROPDOWN_MENU_STYLE_FIELDS)

} // namespace varnel::vexa_core
