/*
 * Expands the gap's two lengths into the definitions behind its style record.
 */
#include "vexa_core/component/contracts/gap/core_gap_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreGapStyle, VARNEL_CORE_GAP_STYLE_FIELDS)

} // namespace varnel::vexa_core
