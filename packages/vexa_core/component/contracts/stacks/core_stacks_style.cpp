/*
 * Expands the style definition macro over alignment, fit and clip behaviour.
 */
#include "vexa_core/component/contracts/stacks/core_stacks_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreStacksStyle, VARNEL_CORE_STACKS_STYLE_FIELDS)

} // namespace varnel::vexa_core
