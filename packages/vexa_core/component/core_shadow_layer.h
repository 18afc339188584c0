#pragma once
// One drop or inner shadow of a style. Styles hold them as ordered lists, the first layer drawn
// first; a present list always replaces another one whole, an empty one included.

#include "vexa_core/component/core_style.h"

#include <QList>

namespace varnel::vexa_core {

#define VARNEL_CORE_SHADOW_LAYER_FIELDS(X)                                                               \
    X(blurRadius, double, required)                                                                      \
    X(inset, bool, required)                                                                             \
    X(offsetX, double, required)                                                                         \
    X(offsetY, double, required)                                                                         \
    X(opacity, double, required)                                                                         \
    X(spreadRadius, double, required)

struct CoreShadowLayer {
    VARNEL_VALUE_RECORD(CoreShadowLayer, VARNEL_CORE_SHADOW_LAYER_FIELDS)
};

using CoreShadowLayers = QList<CoreShadowLayer>;

} // namespace varnel::vexa_core
