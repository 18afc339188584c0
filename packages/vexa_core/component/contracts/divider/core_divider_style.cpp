/*
 * Expands the divider's two-row field list into the definitions behind its style record.
 */
#include "vexa_core/component/contracts/divider/core_divider_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreDividerStyle, VARNEL_CORE_DIVIDER_STYLE_FIELDS)

} // namespace varnel::vexa_core
