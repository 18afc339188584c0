#pragma once
// The Checkbox: a square box with a check mark or an indeterminate bar, and an optional label and
// description beside it.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/size/core_component_size.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_CHECKBOX_STYLE_FIELDS(X)                                                             \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(boxSize, double, replace)                                                                          \
    X(checkSize, double, replace)                                                                        \
    X(indeterminateWidth, double, replace)                                                               \
    X(disabledBackgroundColor, CoreColor, replace)                                                       \
    X(disabledBorderColor, CoreColor, replace)                                                           \
    X(disabledCheckColor, CoreColor, replace)                                                            \
    X(gapStyle, CoreGapStyle, nested)                                                                    \
    X(checkIconStyle, CoreIconStyle, nested)                                                             \
    X(labelStyle, CoreTextStyle, nested)                                                                 \
    X(descriptionStyle, CoreTextStyle, nested)                                                           \
    X(minHeight, double, replace)

struct CoreCheckboxStyle {
    VARNEL_STYLE_RECORD(CoreCheckboxStyle, VARNEL_CORE_CHECKBOX_STYLE_FIELDS)

    // The size row: box, check and bar sizes, gap, and the label and description font sizes.
    static const CoreCheckboxStyle& sizeDefaults(CoreComponentSize size);
};

} // namespace varnel::vexa_core
