/*
 * Supplies the colours of the toggle's one look. They are mostly theme tokens, with a fixed white
 * for the off thumb, and are held in a single record built on first use.
 */
#include "vexa_core/component/contracts/toggle/core_toggle_variant_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreToggleVariantStyle, VARNEL_CORE_TOGGLE_VARIANT_STYLE_FIELDS)

const CoreToggleVariantStyle& CoreToggleVariantStyle::of(CoreToggleVariant)
{
    using T = CoreColorTokens;
    // A literal and not a token, so the off thumb is the same white whatever the theme, enabled or
    // disabled.
    constexpr CoreColor white(0xFFFFFFFF);
    static const CoreToggleVariantStyle defaultVariant{
            .onTrackColor = CoreColor::fromToken(T::primary),
            .offTrackColor = CoreColor::fromToken(T::surfaceContainerHighest),
            .onThumbColor = CoreColor::fromToken(T::onPrimary),
            .offThumbColor = white,
            .disabledOnTrackColor = CoreColor::fromToken(T::disabledContent),
            .disabledOffTrackColor = CoreColor::fromToken(T::disabledContainer),
            .disabledOnThumbColor = CoreColor::fromToken(T::surface),
            .disabledOffThumbColor = white,
            .disabledLabelColor = CoreColor::fromToken(T::disabledContent),
            .onWashColor = CoreColor::fromToken(T::surface),
            .offWashColor = CoreColor::fromToken(T::onSurface),
    };
    // The argument is not looked at, so a variant added to the enum gets these colours too until
    // this function tells them apart.
    return defaultVariant;
}

} // namespace varnel::vexa_core
