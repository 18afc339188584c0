#pragma once
// The progress bar: a filled part on a track, both with the same corners.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/progress/core_progress_size.h"
#include "vexa_core/component/contracts/progress/core_progress_tone.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_PROGRESS_STYLE_FIELDS(X)                                                             \
    X(fillColor, CoreColor, replace)                                                                     \
    X(trackColor, CoreColor, replace)                                                                    \
    X(trackOpacity, double, replace)                                                                     \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(height, double, replace)

struct CoreProgressStyle {
    VARNEL_STYLE_RECORD(CoreProgressStyle, VARNEL_CORE_PROGRESS_STYLE_FIELDS)

    // The bar's thickness for a size.
    static const CoreProgressStyle& sizeDefaults(CoreProgressSize size);
    // The fill colour of a tone.
    static const CoreProgressStyle& toneDefaults(CoreProgressTone tone);
    // The value label: "label-medium" in "on-surface-variant" at weight 400; built on first read.
    static const CoreTextStyle& defaultValueLabelStyle();
};

} // namespace varnel::vexa_core
