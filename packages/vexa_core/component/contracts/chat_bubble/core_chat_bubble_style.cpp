/*
 * Expands the bubble's field list into the out-of-line definitions behind CoreChatBubbleStyle.
 */
#include "vexa_core/component/contracts/chat_bubble/core_chat_bubble_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreChatBubbleStyle, VARNEL_CORE_CHAT_BUBBLE_STYLE_FIELDS)

} // namespace varnel::vexa_core
