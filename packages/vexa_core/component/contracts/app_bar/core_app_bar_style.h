#pragma once
// The app bar: a top bar with a leading element, the route's title and clusters of actions. Each
// variant has a row of defaults that the caller's style is merged over.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/app_bar/core_app_bar_variant.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

#include <map>

namespace varnel::vexa_core {

#define VARNEL_CORE_APP_BAR_STYLE_FIELDS(X)                                                              \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(spacing, double, replace)                                                                          \
    X(actionSpacing, double, replace)                                                                    \
    X(height, double, replace)                                                                           \
    X(titleTextStyle, CoreTextStyle, nested)                                                             \
    X(titlePadding, CoreEdgeInsets, replace)

struct CoreAppBarStyle {
    VARNEL_STYLE_RECORD(CoreAppBarStyle, VARNEL_CORE_APP_BAR_STYLE_FIELDS)

    // Built on first read and shared from then on; every variant has a row, every title in "on-surface".
    static const std::map<CoreAppBarVariant, CoreAppBarStyle>& defaultsByVariant();
};

} // namespace varnel::vexa_core
