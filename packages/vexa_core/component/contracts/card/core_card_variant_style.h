#pragma once
// The fill and border of one card variant, filling what the card's style leaves absent.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/card/core_card_variant.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_CARD_VARIANT_STYLE_FIELDS(X)                                                         \
    X(backgroundColor, CoreColor, required)                                                              \
    X(borderColor, CoreColor, required)                                                                  \
    X(borderWidth, double, required)

struct CoreCardVariantStyle {
    VARNEL_VALUE_RECORD(CoreCardVariantStyle, VARNEL_CORE_CARD_VARIANT_STYLE_FIELDS)

    static const CoreCardVariantStyle& of(CoreCardVariant variant);
};

} // namespace varnel::vexa_core
