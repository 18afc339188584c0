#pragma once
// The colours of one chat-bubble variant, and for `plain` also its padding and width factor.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/chat_bubble/core_chat_alignment.h"
#include "vexa_core/component/contracts/chat_bubble/core_chat_bubble_variant.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/spacing/core_edge_insets.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_CHAT_BUBBLE_VARIANT_STYLE_FIELDS(X)                                                  \
    X(backgroundColor, CoreColor, required)                                                              \
    X(foregroundColor, CoreColor, required)                                                              \
    X(padding, CoreEdgeInsets, optional)                                                                 \
    X(maxWidthFactor, double, optional)

struct CoreChatBubbleVariantStyle {
    VARNEL_VALUE_RECORD(CoreChatBubbleVariantStyle, VARNEL_CORE_CHAT_BUBBLE_VARIANT_STYLE_FIELDS)

    static const CoreChatBubbleVariantStyle& of(CoreChatBubbleVariant variant);

    // A bubble without a variant: `primary` on the end side (one's own messages), `neutral` on the
    // start side, which is also where a bubble without an alignment stands.
    static CoreChatBubbleVariant defaultVariantFor(std::optional<CoreChatAlignment> alignment);
};

} // namespace varnel::vexa_core
