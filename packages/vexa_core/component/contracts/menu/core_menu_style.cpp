/*
 * Expands the shared style definitions for the menu's panel and entry styles.
 */
#include "vexa_core/component/contracts/menu/core_menu_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreMenuStyle, VARNEL_CORE_MENU_STYLE_FIELDS)

} // namespace varnel::vexa_core
