#pragma once
// The looks of one selection indicator kind, one row per CoreNavigationSelectionIndicator in the
// view's table. The `color` kind has a fully transparent fill; a fully transparent
// `hoverLabelColor` means none.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/badge/core_badge_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/effect/core_state_layer.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_NAVIGATION_BAR_INDICATOR_STYLE_FIELDS(X)                                             \
    X(color, CoreColor, required)                                                                        \
    X(selectedLabelStyle, CoreTextStyle, optional)                                                       \
    X(selectedIconStyle, CoreIconStyle, optional)                                                        \
    X(hoverLabelColor, CoreColor, optional)                                                              \
    X(badgeStyle, CoreBadgeStyle, optional)                                                              \
    X(stateLayer, CoreStateLayer, optional)                                                              \
    X(disabledColor, CoreColor, optional)

struct CoreNavigationBarIndicatorStyle {
    VARNEL_VALUE_RECORD(CoreNavigationBarIndicatorStyle, VARNEL_CORE_NAVIGATION_BAR_INDICATOR_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
