#pragma once
// The floating panel under menus, dropdowns, select lists and the colour picker's panel. Menu
// styles nest it, so it merges field by field rather than replacing a menu's panel whole.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/core_shadow_layer.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/spacing/core_edge_insets.h"

namespace varnel::vexa_core {

// `maxWidth` may be infinite; `spacing` runs along the panel's own direction.
#define VARNEL_CORE_POPUP_STYLE_FIELDS(X)                                                                \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(borderWidth, double, replace)                                                                      \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(borderColor, CoreColor, replace)                                                                   \
    X(boxShadow, CoreShadowLayers, replace)                                                              \
    X(shadowColor, CoreColor, replace)                                                                   \
    X(minWidth, double, replace)                                                                         \
    X(maxWidth, double, replace)                                                                         \
    X(spacing, double, replace)

struct CorePopupStyle {
    VARNEL_STYLE_RECORD(CorePopupStyle, VARNEL_CORE_POPUP_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
