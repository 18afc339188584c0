/*
 * Declares the divider's style record from a two-row field list, which the source file reuses to
 * define it, so a new field is added in one place.
 */
#pragma once
// A divider line: its colour and thickness.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_DIVIDER_STYLE_FIELDS(X)                                                              \
    X(color, CoreColor, replace)                                                                         \
    X(thickness, double, replace)

struct CoreDividerStyle {
    VARNEL_STYLE_RECORD(CoreDividerStyle, VARNEL_CORE_DIVIDER_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
