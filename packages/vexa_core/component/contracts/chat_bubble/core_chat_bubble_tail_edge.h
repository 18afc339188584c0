#pragma once
// The edge of a chat bubble that carries its tail.

#include "base/enum_text.h"
#include "vexa_core/component/contracts/chat_bubble/core_chat_alignment.h"
#include "vexa_core/shape/core_border_radius.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreChatBubbleTailEdge, top, bottom)

// The corners of a bubble that shows its tail: 14 on every corner, whatever the edge and side. The
// painted tail stands out from the bubble, so the corner it grows from is not cut back.
constexpr CoreBorderRadius withTailCorner(CoreChatBubbleTailEdge, CoreChatAlignment)
{
    return CoreBorderRadius{14, 14, 14, 14};
}

} // namespace varnel::vexa_core
