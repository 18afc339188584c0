/*
 * Declares the ring, fill and label colours of a radio and the lookup that returns them for a
 * variant. One field list produces the record here and its operations in the source file.
 */
#pragma once
// The colours of a radio; both variants share one row.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/radio_group/core_radio_group_variant.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

// A colour added here also needs a value in the row that `of` builds. Only the disabled state has
// a label colour.
#define VARNEL_CORE_RADIO_GROUP_VARIANT_STYLE_FIELDS(X)                                                  \
    X(selectedRingColor, CoreColor, optional)                                                            \
    X(ringColor, CoreColor, optional)                                                                    \
    X(fillColor, CoreColor, optional)                                                                    \
    X(disabledSelectedRingColor, CoreColor, optional)                                                    \
    X(disabledRingColor, CoreColor, optional)                                                            \
    X(disabledFillColor, CoreColor, optional)                                                            \
    X(disabledLabelColor, CoreColor, optional)

struct CoreRadioGroupVariantStyle {
    // Pairs with VARNEL_VALUE_DEFINE in the source file, so both must name the same list.
    VARNEL_VALUE_RECORD(CoreRadioGroupVariantStyle, VARNEL_CORE_RADIO_GROUP_VARIANT_STYLE_FIELDS)

    static const CoreRadioGroupVariantStyle& of(CoreRadioGroupVariant variant);
};

} // namespace varnel::vexa_core
