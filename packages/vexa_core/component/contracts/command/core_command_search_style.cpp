/*
 * Generates the search trigger style's shared record code from its header's field list.
 */
#include "vexa_core/component/contracts/command/core_command_search_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreCommandSearchStyle, VARNEL_CORE_COMMAND_SEARCH_STYLE_FIELDS)

} // namespace varnel::vexa_core
