#pragma once
// A navigation bar: its fill, edge and padding, the entries' spacing, sizes and text, the selection
// indicator and dot badge, and the scale while compacted. A non-zero `margin` makes the bar float;
// an unset `compactScale`, or 1, turns compaction off.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/badge/core_badge_style.h"
#include "vexa_core/component/contracts/clickable/core_clickable_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

// `itemMaxWidth` may be infinite. The icon-only sizes apply to entries whose label would sit above or
// below the icon but is hidden; `iconPadding` likewise only with the label above or below.
#define VARNEL_CORE_NAVIGATION_BAR_STYLE_FIELDS(X)                                                       \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(margin, CoreEdgeInsets, replace)                                                                   \
    X(borderColor, CoreColor, replace)                                                                   \
    X(borderWidth, double, replace)                                                                      \
    X(itemSpacing, double, replace)                                                                      \
    X(itemPadding, CoreEdgeInsets, replace)                                                              \
    X(itemBorderRadius, CoreBorderRadius, replace)                                                       \
    X(itemMinHeight, double, replace)                                                                    \
    X(itemMaxWidth, double, replace)                                                                     \
    X(iconOnlyMinHeight, double, replace)                                                                \
    X(iconOnlyMinWidth, double, replace)                                                                 \
    X(labelGap, double, replace)                                                                         \
    X(iconStyle, CoreIconStyle, nested)                                                                  \
    X(indicatorColor, CoreColor, replace)                                                                \
    X(selectedLabelStyle, CoreTextStyle, nested)                                                         \
    X(labelStyle, CoreTextStyle, nested)                                                                 \
    X(itemClickableStyle, CoreClickableStyle, nested)                                                    \
    X(badgeStyle, CoreBadgeStyle, nested)                                                                \
    X(selectedIconStyle, CoreIconStyle, nested)                                                          \
    X(iconPadding, CoreEdgeInsets, replace)                                                              \
    X(compactScale, double, replace)

struct CoreNavigationBarStyle {
    VARNEL_STYLE_RECORD(CoreNavigationBarStyle, VARNEL_CORE_NAVIGATION_BAR_STYLE_FIELDS)

    // Base text styles of the view, all "label-small": section headings in "on-surface-subtle" at
    // 600, the selected label in "on-surface" at 700, and a disabled selected label in
    // "disabled-content" at 700.
    static const CoreTextStyle& defaultSectionLabelTextStyle();
    static const CoreTextStyle& defaultSelectedLabelTextStyle();
    static const CoreTextStyle& defaultDisabledSelectedLabelTextStyle();
};

} // namespace varnel::vexa_core
