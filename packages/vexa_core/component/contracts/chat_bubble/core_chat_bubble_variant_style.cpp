/*
 * Maps each chat-bubble variant to a shared constant row of colours, and picks a variant from the
 * bubble's side when none is given. The rows are built once, on the first lookup, and indexed by
 * the variant's value.
 */
#include "vexa_core/component/contracts/chat_bubble/core_chat_bubble_variant_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

#include <array>

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreChatBubbleVariantStyle, VARNEL_CORE_CHAT_BUBBLE_VARIANT_STYLE_FIELDS)

namespace {

using T = CoreColorTokens;
using style_rows::token;

// Leaves padding and maxWidthFactor absent, so the coloured variants impose neither.
CoreChatBubbleVariantStyle colours(const CoreColorToken& fill, const CoreColorToken& content)
{
    return CoreChatBubbleVariantStyle{.backgroundColor = token(fill), .foregroundColor = token(content)};
}

} // namespace

const CoreChatBubbleVariantStyle& CoreChatBubbleVariantStyle::of(CoreChatBubbleVariant variant)
{
    // Rows follow the order of CoreChatBubbleVariant: accent, at index 3, takes the tertiary
    // tokens. Only plain, at index 8, sets padding and a width factor, so those values are present
    // and are not taken as gaps.
    static const std::array<CoreChatBubbleVariantStyle, 9> rows{{
            colours(T::surfaceContainerHigh, T::onSurface),
            colours(T::primary, T::onPrimary),
            colours(T::secondary, T::onSecondary),
            colours(T::tertiary, T::onTertiary),
            colours(T::info, T::onInfo),
            colours(T::success, T::onSuccess),
            colours(T::warning, T::onWarning),
            colours(T::error, T::onError),
            {.backgroundColor = style_rows::transparent,
             .foregroundColor = token(T::onSurfaceVariant),
             .padding = CoreEdgeInsets(),
             .maxWidthFactor = 1},
    }};
    return rows.at(std::size_t(variant));
}

CoreChatBubbleVariant CoreChatBubbleVariantStyle::defaultVariantFor(std::optional<CoreChatAlignment> alignment)
{
    // An empty optional compares unequal to end, so a missing alignment gives neutral without a
    // separate test.
    return alignment == CoreChatAlignment::end ? CoreChatBubbleVariant::primary : CoreChatBubbleVariant::neutral;
}

} // namespace varnel::vexa_core
