#pragma once
// A boxed message with an icon, a title and an optional description. `foregroundColor` colours the
// description and, when `titleColor` is unset, the title too.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/alert/core_alert_layout.h"
#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

#include <map>

namespace varnel::vexa_core {

#define VARNEL_CORE_ALERT_STYLE_FIELDS(X)                                                                \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(foregroundColor, CoreColor, replace)                                                               \
    X(titleColor, CoreColor, replace)                                                                    \
    X(borderWidth, double, replace)                                                                      \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(minHeight, double, replace)                                                                        \
    X(gapStyle, CoreGapStyle, nested)                                                                    \
    X(descriptionSpacing, double, replace)                                                               \
    X(titleStyle, CoreTextStyle, nested)                                                                 \
    X(descriptionStyle, CoreTextStyle, nested)                                                           \
    X(iconStyle, CoreIconStyle, nested)

struct CoreAlertStyle {
    VARNEL_STYLE_RECORD(CoreAlertStyle, VARNEL_CORE_ALERT_STYLE_FIELDS)

    // "label-large" at weight 600.
    static const CoreTextStyle& defaultTitleStyle();
    // One default style per layout: title colour, padding, least height, gap, title style and icon size.
    static const std::map<CoreAlertLayout, CoreAlertStyle>& defaultsByLayout();
};

} // namespace varnel::vexa_core
