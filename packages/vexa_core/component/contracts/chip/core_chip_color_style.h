#pragma once
// The colours of one chip colour. A selected chip reads the first four (strong fill or soft
// container, each with its content colour, the fill doubling as the border); unselected and disabled
// chips take fixed tokens, so the other nine are the same in every row.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/chip/core_chip_color.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_CHIP_COLOR_STYLE_FIELDS(X)                                                           \
    X(fillColor, CoreColor, required)                                                                    \
    X(onFillColor, CoreColor, required)                                                                  \
    X(containerColor, CoreColor, required)                                                               \
    X(onContainerColor, CoreColor, required)                                                             \
    X(outlinedFillColor, CoreColor, required)                                                            \
    X(outlinedContentColor, CoreColor, required)                                                         \
    X(secondaryContentColor, CoreColor, required)                                                        \
    X(outlinedBorderColor, CoreColor, required)                                                          \
    X(iconColor, CoreColor, required)                                                                    \
    X(surfaceColor, CoreColor, required)                                                                 \
    X(disabledFillColor, CoreColor, required)                                                            \
    X(disabledContentColor, CoreColor, required)                                                         \
    X(disabledBorderColor, CoreColor, required)

struct CoreChipColorStyle {
    VARNEL_VALUE_RECORD(CoreChipColorStyle, VARNEL_CORE_CHIP_COLOR_STYLE_FIELDS)

    // A colour without a row of its own gets the `neutral` row.
    static const CoreChipColorStyle& of(CoreChipColor color);
};

} // namespace varnel::vexa_core
