#pragma once
// The Toggle: a pill track with a sliding circular thumb and an optional label. The thumb sits at the
// start of the track's padded area when off and `thumbTravel` further along when on.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/size/core_component_size.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_TOGGLE_STYLE_FIELDS(X)                                                               \
    X(onTrackColor, CoreColor, replace)                                                                  \
    X(offTrackColor, CoreColor, replace)                                                                 \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(trackWidth, double, replace)                                                                       \
    X(trackHeight, double, replace)                                                                      \
    X(onThumbColor, CoreColor, replace)                                                                  \
    X(offThumbColor, CoreColor, replace)                                                                 \
    X(thumbSize, double, replace)                                                                        \
    X(thumbTravel, double, replace)                                                                      \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(gapStyle, CoreGapStyle, nested)                                                                    \
    X(labelStyle, CoreTextStyle, nested)

struct CoreToggleStyle {
    VARNEL_STYLE_RECORD(CoreToggleStyle, VARNEL_CORE_TOGGLE_STYLE_FIELDS)

    // The size row; sizes below `sm` take the `sm` row. In every row the on thumb touches the far
    // padding edge.
    static const CoreToggleStyle& sizeDefaults(CoreComponentSize size);
};

} // namespace varnel::vexa_core
