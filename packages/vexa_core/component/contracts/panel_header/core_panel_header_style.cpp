/*
 * Defines the panel header style's operations, again from a field list without entries.
 */
#include "vexa_core/component/contracts/panel_header/core_panel_header_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CorePanelHeaderStyle, VARNEL_CORE_PANEL_HEADER_STYLE_FIELDS)

} // namespace varnel::vexa_core
