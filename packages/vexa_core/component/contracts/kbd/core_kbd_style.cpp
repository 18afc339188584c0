/*
 * Expands the key cap's field list into its style record's definitions.
 */
#include "vexa_core/component/contracts/kbd/core_kbd_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreKbdStyle, VARNEL_CORE_KBD_STYLE_FIELDS)

} // namespace varnel::vexa_core
