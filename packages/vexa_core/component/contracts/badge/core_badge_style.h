#pragma once
// A badge: a pill with a label, a count, or only a dot, in a colour tone. The badge resolves its
// style from the size row, then the form row, then the tone's resting colours, then the caller's style.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/badge/core_badge_form.h"
#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/size/core_component_size.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_BADGE_STYLE_FIELDS(X)                                                                \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(foregroundColor, CoreColor, replace)                                                               \
    X(borderColor, CoreColor, replace)                                                                   \
    X(borderWidth, double, replace)                                                                      \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(height, double, replace)                                                                           \
    X(gapStyle, CoreGapStyle, nested)                                                                    \
    X(textStyle, CoreTextStyle, nested)                                                                  \
    X(iconStyle, CoreIconStyle, nested)                                                                  \
    X(dotSize, double, replace)                                                                          \
    X(leadingDotSize, double, replace)                                                                   \
    X(leadingDotColor, CoreColor, replace)

struct CoreBadgeStyle {
    VARNEL_STYLE_RECORD(CoreBadgeStyle, VARNEL_CORE_BADGE_STYLE_FIELDS)

    // Radius, horizontal padding, least height, gap, text role, icon size and both dot sizes.
    static const CoreBadgeStyle& sizeDefaults(CoreComponentSize size);
    // What a form adds over the size row: nothing for a label, a fully round radius for the dot, and
    // for the count a fully round radius with a bolder number.
    static const CoreBadgeStyle& formDefaults(CoreBadgeForm form);
};

} // namespace varnel::vexa_core
