/*
 * Expands the style definition macro over the sidebar item's six fields.
 */
#include "vexa_core/component/contracts/sidebar/core_sidebar_item_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreSidebarItemStyle, VARNEL_CORE_SIDEBAR_ITEM_STYLE_FIELDS)

} // namespace varnel::vexa_core
