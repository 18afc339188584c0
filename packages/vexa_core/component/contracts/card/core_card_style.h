#pragma once
// A card: a content surface drawn on an outlined container (with no clip and a 200 ms animation
// time). What the style leaves absent comes from the variant's row and fixed defaults.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/card/core_card_elevation.h"
#include "vexa_core/component/contracts/card/core_card_sizing.h"
#include "vexa_core/component/core_shadow_layer.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_CARD_STYLE_FIELDS(X)                                                                 \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(borderWidth, double, replace)                                                                      \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(borderColor, CoreColor, replace)                                                                   \
    X(boxShadow, CoreShadowLayers, replace)                                                              \
    X(sizing, CoreCardSizing, replace)                                                                   \
    X(elevation, CoreCardElevation, replace)                                                             \
    X(textStyle, CoreTextStyle, nested)

struct CoreCardStyle {
    VARNEL_STYLE_RECORD(CoreCardStyle, VARNEL_CORE_CARD_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
