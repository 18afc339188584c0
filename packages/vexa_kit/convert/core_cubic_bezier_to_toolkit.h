#pragma once
// A design-core cubic curve as the easing curve Qt Quick animations take.

#include "vexa_core/motion/core_cubic_bezier.h"

#include <QEasingCurve>

namespace varnel::vexa_kit {

struct CoreCubicBezierToToolkit {
    static QEasingCurve toValue(const vexa_core::CoreCubicBezier& curve);
};

} // namespace varnel::vexa_kit
