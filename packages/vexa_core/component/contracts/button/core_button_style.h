#pragma once
// The button's style record, with the per-size rows that fill what the chain leaves absent. Lengths
// are logical pixels before the theme's scaling.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/focus_outline/core_focus_outline_style.h"
#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/core_shadow_layer.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/effect/core_state_layer.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/size/core_component_size.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

#include <chrono>

namespace varnel::vexa_core {

#define VARNEL_CORE_BUTTON_STYLE_FIELDS(X)                                                               \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(foregroundColor, CoreColor, replace)                                                               \
    X(borderColor, CoreColor, replace)                                                                   \
    X(hoverBackgroundColor, CoreColor, replace)                                                          \
    X(hoverForegroundColor, CoreColor, replace)                                                          \
    X(borderWidth, double, replace)                                                                      \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(boxShadow, CoreShadowLayers, replace)                                                              \
    X(dashed, bool, replace)                                                                             \
    X(height, double, replace)                                                                           \
    X(width, double, replace)                                                                            \
    X(minWidth, double, replace)                                                                         \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(gapStyle, CoreGapStyle, nested)                                                                    \
    X(animationDuration, std::chrono::microseconds, replace)                                             \
    X(pressedScale, double, replace)                                                                     \
    X(stateLayer, CoreStateLayer, replace)                                                               \
    X(focusOutlineStyle, CoreFocusOutlineStyle, nested)                                                  \
    X(labelStyle, CoreTextStyle, nested)                                                                 \
    X(leadingIconStyle, CoreIconStyle, nested)                                                           \
    X(trailingIconStyle, CoreIconStyle, nested)                                                          \
    X(iconOnlyStyle, CoreIconStyle, nested)

struct CoreButtonStyle {
    VARNEL_STYLE_RECORD(CoreButtonStyle, VARNEL_CORE_BUTTON_STYLE_FIELDS)

    // The size row: radius, height, padding, gap, label role and the three icon sizes.
    static const CoreButtonStyle& sizeStyle(CoreComponentSize size);

    // The row's padding, with left and right set to `horizontal` when given.
    static CoreEdgeInsets paddingFor(std::optional<double> horizontal, CoreComponentSize size);
    static CoreBorderRadius borderRadiusForSize(CoreComponentSize size);
    // The row's label style with `labelStyle` laid over it.
    static CoreTextStyle labelStyleFor(const std::optional<CoreTextStyle>& labelStyle, CoreComponentSize size);
    // An icon-only button's own icon size wins; then the leading, then the trailing icon's; then the row.
    static double iconSizeFor(CoreComponentSize size, bool iconOnly, const std::optional<CoreIconStyle>& leading,
                              const std::optional<CoreIconStyle>& trailing,
                              const std::optional<CoreIconStyle>& iconOnlyStyle);
};

} // namespace varnel::vexa_core
