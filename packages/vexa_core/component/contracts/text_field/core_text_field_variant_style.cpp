/*
 * Maps each text field variant to its colours and, for the plain one, a state layer and horizontal
 * padding. Each row names only what sets it apart, passes through a helper that adds the shared
 * text colours, and lands in a table that is built on first use. Lookups then return references
 * into that table.
 */
#include "vexa_core/component/contracts/text_field/core_text_field_variant_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

#include <array>

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreTextFieldVariantStyle, VARNEL_CORE_TEXT_FIELD_VARIANT_STYLE_FIELDS)

namespace {

using T = CoreColorTokens;

using style_rows::token;

// Every variant shares the text, placeholder and disabled-text colours.
CoreTextFieldVariantStyle withSharedText(CoreTextFieldVariantStyle row)
{
    // The row is a by-value copy, and these assignments overwrite whatever it held, so a variant
    // cannot choose its own text, placeholder or disabled text colour in its initialiser.
    row.textColor = token(T::onSurface);
    row.placeholderColor = token(T::placeholder);
    row.disabledTextColor = token(T::disabledContent);
    return row;
}

std::array<CoreTextFieldVariantStyle, 4> buildTextFieldRows()
{
    // A default-constructed colour, which the plain row assigns explicitly so that its background
    // and borders hold a value instead of being left out.
    constexpr CoreColor transparent;
    // The order is that of the enumerators: default, error, plain, filled. The error row uses one
    // token for border, hover border and focus, so the field keeps its error colour in all three
    // states. The plain row has no hover colours and carries a state layer instead, and its
    // horizontal padding of 0 overrides the size row's sides. The outer braces belong to
    // std::array and the inner ones to the array it wraps.
    return {{
            withSharedText({.backgroundColor = token(T::surface),
                            .borderColor = token(T::outlineVariant),
                            .hoverBorderColor = token(T::outline),
                            .focusColor = token(T::primary),
                            .disabledBackgroundColor = token(T::disabledContainer),
                            .disabledBorderColor = token(T::disabledOutline)}),
            withSharedText({.backgroundColor = token(T::surface),
                            .borderColor = token(T::error),
                            .hoverBorderColor = token(T::error),
                            .focusColor = token(T::error),
                            .disabledBackgroundColor = token(T::disabledContainer),
                            .disabledBorderColor = token(T::disabledOutline)}),
            withSharedText({.backgroundColor = transparent,
                            .borderColor = transparent,
                            .focusColor = token(T::primary),
                            .stateLayer = CoreStateLayer{0.03, 0.08, 0.12},
                            .disabledBackgroundColor = transparent,
                            .disabledBorderColor = transparent,
                            .horizontalPadding = 0}),
            withSharedText({.backgroundColor = token(T::surfaceContainer),
                            .borderColor = token(T::surfaceContainer),
                            .hoverBorderColor = token(T::surfaceContainerHigh),
                            .hoverBackgroundColor = token(T::surfaceContainerHigh),
                            .focusColor = token(T::primary),
                            .disabledBackgroundColor = token(T::surfaceContainerLow),
                            .disabledBorderColor = token(T::surfaceContainerLow)}),
    }};
}

} // namespace

const CoreTextFieldVariantStyle& CoreTextFieldVariantStyle::of(CoreTextFieldVariant variant)
{
    // The variant's numeric value picks the row, so filled, as value 3, gets the last one. A new
    // enumerator without a row makes the lookup throw std::out_of_range.
    static const std::array<CoreTextFieldVariantStyle, 4> rows = buildTextFieldRows();
    return rows.at(std::size_t(variant));
}

} // namespace varnel::vexa_core
