/*
 * Expands the indicator's offset and ring width into its style record's definitions.
 */
#include "vexa_core/component/contracts/indicator/core_indicator_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreIndicatorStyle, VARNEL_CORE_INDICATOR_STYLE_FIELDS)

} // namespace varnel::vexa_core
