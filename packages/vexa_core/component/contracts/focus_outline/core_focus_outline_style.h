#pragma once
// The keyboard-focus ring: it stands `offset` outside the child, its corners are the child's radii
// grown by the offset, and a band of `gapColor` fills the space between child and ring when the offset
// exceeds the width. `duration` is the fade time; `borderOpacity` multiplies the ring colour's alpha.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"

#include <chrono>

namespace varnel::vexa_core {

#define VARNEL_CORE_FOCUS_OUTLINE_STYLE_FIELDS(X)                                                        \
    X(offset, double, replace)                                                                           \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(borderColor, CoreColor, replace)                                                                   \
    X(width, double, replace)                                                                            \
    X(gapColor, CoreColor, replace)                                                                      \
    X(duration, std::chrono::microseconds, replace)                                                      \
    X(borderOpacity, double, replace)

struct CoreFocusOutlineStyle {
    VARNEL_STYLE_RECORD(CoreFocusOutlineStyle, VARNEL_CORE_FOCUS_OUTLINE_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
