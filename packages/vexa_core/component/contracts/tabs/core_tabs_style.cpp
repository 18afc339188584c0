/*
 * Expands the field list of the tabs into their style record's definitions.
 */
#include "vexa_core/component/contracts/tabs/core_tabs_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreTabsStyle, VARNEL_CORE_TABS_STYLE_FIELDS)

} // namespace varnel::vexa_core
