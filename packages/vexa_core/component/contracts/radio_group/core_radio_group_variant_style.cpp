/*
 * Holds the radio's colours as tokens for its normal and disabled states, in one record built on
 * first use; the variant argument is ignored, so a colour changed here changes plain radios and
 * cards alike.
 */
#include "vexa_core/component/contracts/radio_group/core_radio_group_variant_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreRadioGroupVariantStyle, VARNEL_CORE_RADIO_GROUP_VARIANT_STYLE_FIELDS)

const CoreRadioGroupVariantStyle& CoreRadioGroupVariantStyle::of(CoreRadioGroupVariant)
{
    using T = CoreColorTokens;
    // `fillColor` is set to a default-constructed colour, whereas the disabled fill names a token.
    static const CoreRadioGroupVariantStyle row{
            .selectedRingColor = CoreColor::fromToken(T::primary),
            .ringColor = CoreColor::fromToken(T::outline),
            .fillColor = CoreColor(),
            .disabledSelectedRingColor = CoreColor::fromToken(T::disabledContent),
            .disabledRingColor = CoreColor::fromToken(T::disabledOutline),
            .disabledFillColor = CoreColor::fromToken(T::disabledContainer),
            .disabledLabelColor = CoreColor::fromToken(T::disabledContent),
    };
    return row;
}

} // namespace varnel::vexa_core
