/*
 * Maps each text area variant to its row of colours. A helper fills in the colours that do not
 * vary and takes the rest as arguments, and the finished rows sit in a table that is built on
 * first use and indexed by the variant.
 */
#include "vexa_core/component/contracts/text_area/core_text_area_variant_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

#include <array>

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreTextAreaVariantStyle, VARNEL_CORE_TEXT_AREA_VARIANT_STYLE_FIELDS)

namespace {

using T = CoreColorTokens;

using style_rows::token;

// Five of the parameters share one type and follow each other closely, so swapped arguments still
// compile. The hover background is the exception: it arrives as an optional, already converted
// colour, because a variant may have none.
CoreTextAreaVariantStyle row(const CoreColorToken& background, const CoreColorToken& border, const CoreColorToken& focus,
                             const CoreColorToken& hoverBorder, std::optional<CoreColor> hoverBackground,
                             const CoreColorToken& disabledBackground, const CoreColorToken& disabledBorder)
{
    return CoreTextAreaVariantStyle{
            .backgroundColor = token(background),
            .textColor = token(T::onSurface),
            .borderColor = token(border),
            .placeholderColor = token(T::placeholder),
            .focusColor = token(focus),
            .hoverBorderColor = token(hoverBorder),
            .hoverBackgroundColor = hoverBackground,
            .disabledBackgroundColor = token(disabledBackground),
            .disabledTextColor = token(T::disabledContent),
            .disabledBorderColor = token(disabledBorder),
    };
}

} // namespace

const CoreTextAreaVariantStyle& CoreTextAreaVariantStyle::of(CoreTextAreaVariant variant)
{
    // Rows follow the enumerator order: default, error, filled. The filled row gives border and
    // background the same token at rest, on hover and when disabled, so its border shows in a
    // colour of its own only on focus.
    static const std::array<CoreTextAreaVariantStyle, 3> rows{
            row(T::surface, T::outlineVariant, T::primary, T::outline, std::nullopt, T::disabledContainer, T::disabledOutline),
            row(T::surface, T::error, T::error, T::error, std::nullopt, T::disabledContainer, T::disabledOutline),
            row(T::surfaceContainer, T::surfaceContainer, T::primary, T::surfaceContainerHigh,
                token(T::surfaceContainerHigh), T::surfaceContainerLow, T::surfaceContainerLow),
    };
    return rows.at(std::size_t(variant));
}

} // namespace varnel::vexa_core
