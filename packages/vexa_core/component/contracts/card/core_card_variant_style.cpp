/*
 * Supplies the fill and border of the two card looks as shared constant records, each built on the
 * first lookup. Colours are scheme tokens with a substitute token for schemes that lack the first
 * choice.
 */
#include "vexa_core/component/contracts/card/core_card_variant_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreCardVariantStyle, VARNEL_CORE_CARD_VARIANT_STYLE_FIELDS)

namespace {

using T = CoreColorTokens;
using style_rows::token;

// The fallback arrays sit at namespace scope, so they have static storage and last as long as the
// records built from them.
constexpr CoreColorToken surfaceFallback[] = {T::surfaceContainerLowest};
constexpr CoreColorToken borderFallback[] = {T::outline};
constexpr CoreColorToken filledFallback[] = {T::surface};

} // namespace

const CoreCardVariantStyle& CoreCardVariantStyle::of(CoreCardVariant variant)
{
    static const CoreCardVariantStyle outlined{
            .backgroundColor = token(T::surface, 1, surfaceFallback),
            .borderColor = token(T::outlineVariant, 1, borderFallback),
            .borderWidth = 1,
    };
    // Both border fields are required and cannot be left absent, so no border is spelled out as a
    // transparent colour and a width of 0.
    static const CoreCardVariantStyle filled{
            .backgroundColor = token(T::surfaceContainer, 1, filledFallback),
            .borderColor = style_rows::transparent,
            .borderWidth = 0,
    };
    // A value other than filled gives the outlined record, so there is no range to check.
    return variant == CoreCardVariant::filled ? filled : outlined;
}

} // namespace varnel::vexa_core
