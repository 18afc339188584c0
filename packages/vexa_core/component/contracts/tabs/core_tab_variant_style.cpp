/*
 * Expands the tab variant's field list into the definitions behind its value record.
 */
#include "vexa_core/component/contracts/tabs/core_tab_variant_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreTabVariantStyle, VARNEL_CORE_TAB_VARIANT_STYLE_FIELDS)

} // namespace varnel::vexa_core
