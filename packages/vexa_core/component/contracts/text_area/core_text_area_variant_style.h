/*
 * Declares the colour record of a text area variant and the lookup that returns it. The lookup
 * hands out a reference to a shared constant row, so a caller that wants other colours has to
 * change a copy.
 */
#pragma once
// The colours of one text-area variant; `focusColor` is the border and ring while focused.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/text_area/core_text_area_variant.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

// Every colour is optional, and an empty one means the variant has no say in it: the default and
// error variants leave the hover background empty, while the filled one sets it.
#define VARNEL_CORE_TEXT_AREA_VARIANT_STYLE_FIELDS(X)                                                    \
    X(backgroundColor, CoreColor, optional)                                                              \
    X(textColor, CoreColor, optional)                                                                    \
    X(borderColor, CoreColor, optional)                                                                  \
    X(placeholderColor, CoreColor, optional)                                                             \
    X(focusColor, CoreColor, optional)                                                                   \
    X(hoverBorderColor, CoreColor, optional)                                                             \
    X(hoverBackgroundColor, CoreColor, optional)                                                         \
    X(disabledBackgroundColor, CoreColor, optional)                                                      \
    X(disabledTextColor, CoreColor, optional)                                                            \
    X(disabledBorderColor, CoreColor, optional)

// The rows in the source file are indexed by the variant's numeric value, so a new variant needs a
// row at the matching position and a larger array.
struct CoreTextAreaVariantStyle {
    VARNEL_VALUE_RECORD(CoreTextAreaVariantStyle, VARNEL_CORE_TEXT_AREA_VARIANT_STYLE_FIELDS)

    static const CoreTextAreaVariantStyle& of(CoreTextAreaVariant variant);
};

} // namespace varnel::vexa_core
