/*
 * Expands the focus ring's field list into the definitions its style record needs.
 */
#include "vexa_core/component/contracts/focus_outline/core_focus_outline_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreFocusOutlineStyle, VARNEL_CORE_FOCUS_OUTLINE_STYLE_FIELDS)

} // namespace varnel::vexa_core
