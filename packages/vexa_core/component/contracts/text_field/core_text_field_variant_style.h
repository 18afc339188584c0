/*
 * The fields are listed once in a macro as name, type and kind, and VARNEL_VALUE_RECORD takes that
 * list to build the struct. Normal, hover, focus and disabled looks sit side by side in one
 * record, so a single lookup through `of` gives a field everything its variant decides. The record
 * comes back by const reference, so a caller that wants other colours has to work on a copy.
 */
#pragma once
// The colours of one text-field variant. `horizontalPadding` replaces the left and right content
// padding when the style gives no padding.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/text_field/core_text_field_variant.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/effect/core_state_layer.h"

namespace varnel::vexa_core {

// Hover has a border and a background colour, disabled has those and a text colour, while focus
// has one colour.
#define VARNEL_CORE_TEXT_FIELD_VARIANT_STYLE_FIELDS(X)                                                   \
    X(backgroundColor, CoreColor, optional)                                                              \
    X(textColor, CoreColor, optional)                                                                    \
    X(borderColor, CoreColor, optional)                                                                  \
    X(placeholderColor, CoreColor, optional)                                                             \
    X(hoverBorderColor, CoreColor, optional)                                                             \
    X(hoverBackgroundColor, CoreColor, optional)                                                         \
    X(focusColor, CoreColor, optional)                                                                   \
    X(stateLayer, CoreStateLayer, optional)                                                              \
    X(disabledBackgroundColor, CoreColor, optional)                                                      \
    X(disabledTextColor, CoreColor, optional)                                                            \
    X(disabledBorderColor, CoreColor, optional)                                                          \
    X(horizontalPadding, double, optional)

struct CoreTextFieldVariantStyle {
    // The struct takes its members from the list above, so a new field is added there and not
    // here.
    VARNEL_VALUE_RECORD(CoreTextFieldVariantStyle, VARNEL_CORE_TEXT_FIELD_VARIANT_STYLE_FIELDS)

    static const CoreTextFieldVariantStyle& of(CoreTextFieldVariant variant);
};

} // namespace varnel::vexa_core
