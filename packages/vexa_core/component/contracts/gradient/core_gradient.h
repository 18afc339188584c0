#pragma once
// A gradient fill: one stop position (0..1) per colour. A plain value, not a style record: every field
// is required and it has no merge.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/gradient/core_gradient_type.h"
#include "vexa_core/component/contracts/layout/core_alignment.h"
#include "vexa_core/component/core_style.h"

#include <QList>

namespace varnel::vexa_core {

using CoreColors = QList<CoreColor>;
using CoreGradientStops = QList<double>;

#define VARNEL_CORE_GRADIENT_FIELDS(X)                                                                   \
    X(type, CoreGradientType, required)                                                                  \
    X(colors, CoreColors, required)                                                                      \
    X(stops, CoreGradientStops, required)                                                                \
    X(begin, CoreAlignment, required)                                                                    \
    X(end, CoreAlignment, required)

struct CoreGradient {
    VARNEL_VALUE_RECORD(CoreGradient, VARNEL_CORE_GRADIENT_FIELDS)
};

} // namespace varnel::vexa_core
