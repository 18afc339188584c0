#pragma once
// The chat bubble: one message on the start or end side of a conversation, with a painted tail.
// While `tailRadius` is set the bubble takes the tail corners instead of `borderRadius`.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_CHAT_BUBBLE_STYLE_FIELDS(X)                                                          \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(foregroundColor, CoreColor, replace)                                                               \
    X(maxWidthFactor, double, replace)                                                                   \
    X(tailRadius, double, replace)                                                                       \
    X(textStyle, CoreTextStyle, nested)

struct CoreChatBubbleStyle {
    VARNEL_STYLE_RECORD(CoreChatBubbleStyle, VARNEL_CORE_CHAT_BUBBLE_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
