/*
 * Expands the table's field list into the definitions behind its style record.
 */
#include "vexa_core/component/contracts/table/core_table_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreTableStyle, VARNEL_CORE_TABLE_STYLE_FIELDS)

} // namespace varnel::vexa_core
