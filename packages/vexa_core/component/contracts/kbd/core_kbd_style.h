#pragma once
// A keyboard-key cap. Shadow layers that are not inset are drawn as outer shadows, inset ones as an
// inner rim; a fully transparent border colour draws no border whatever the width.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/core_shadow_layer.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_KBD_STYLE_FIELDS(X)                                                                  \
    X(minSize, double, replace)                                                                          \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(borderColor, CoreColor, replace)                                                                   \
    X(borderWidth, double, replace)                                                                      \
    X(boxShadow, CoreShadowLayers, replace)                                                              \
    X(labelStyle, CoreTextStyle, nested)

struct CoreKbdStyle {
    VARNEL_STYLE_RECORD(CoreKbdStyle, VARNEL_CORE_KBD_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
