#pragma once
// A scrollbar's thumb colour.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_SCROLLBAR_STYLE_FIELDS(X) X(thumbColor, CoreColor, replace)

struct CoreScrollbarStyle {
    VARNEL_STYLE_RECORD(CoreScrollbarStyle, VARNEL_CORE_SCROLLBAR_STYLE_FIELDS)

    // The fainter thumb a scroll area shows: "on-surface" at 0.25, falling back to "outline".
    static const CoreScrollbarStyle& scrollAreaDefaults();
};

} // namespace varnel::vexa_core
