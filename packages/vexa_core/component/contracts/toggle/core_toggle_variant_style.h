/*
 * Declares the toggle's colours as one macro list that VARNEL_VALUE_RECORD turns into a struct,
 * with `of` to fetch the record for a variant. Track, thumb and wash colours come in on and off
 * pairs, and the label has a colour for the disabled state alone. Hovered and pressed colours are
 * not stored, so a changed track colour carries through to them.
 */
#pragma once
// The colours of a toggle variant. Hovered and pressed tracks are the track colour with the wash
// colour blended over it at 0.08 and 0.16.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/toggle/core_toggle_variant.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

// C++ wants designated initialisers in declaration order, and `of` fills its record in the order
// of this list, so a row moved here has to move there as well.
#define VARNEL_CORE_TOGGLE_VARIANT_STYLE_FIELDS(X)                                                       \
    X(onTrackColor, CoreColor, optional)                                                                 \
    X(offTrackColor, CoreColor, optional)                                                                \
    X(onThumbColor, CoreColor, optional)                                                                 \
    X(offThumbColor, CoreColor, optional)                                                                \
    X(disabledOnTrackColor, CoreColor, optional)                                                         \
    X(disabledOffTrackColor, CoreColor, optional)                                                        \
    X(disabledOnThumbColor, CoreColor, optional)                                                         \
    X(disabledOffThumbColor, CoreColor, optional)                                                        \
    X(disabledLabelColor, CoreColor, optional)                                                           \
    X(onWashColor, CoreColor, optional)                                                                  \
    X(offWashColor, CoreColor, optional)

struct CoreToggleVariantStyle {
    // VARNEL_VALUE_DEFINE in the source file is given the same name and list; the two must stay
    // matched.
    VARNEL_VALUE_RECORD(CoreToggleVariantStyle, VARNEL_CORE_TOGGLE_VARIANT_STYLE_FIELDS)

    static const CoreToggleVariantStyle& of(CoreToggleVariant variant);
};

} // namespace varnel::vexa_core
