/*
 * Generates the palette style's shared record code from its header's field list.
 */
#include "vexa_core/component/contracts/command/core_command_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreCommandStyle, VARNEL_CORE_COMMAND_STYLE_FIELDS)

} // namespace varnel::vexa_core
