#pragma once
// Evaluates a cubic-bezier easing: finds the curve parameter whose x is t by bisection (52 halvings,
// enough for full double precision) and returns its y.

#include "vexa_core/motion/core_cubic_bezier.h"

namespace varnel::vexa_core {

class CoreCubicBezierTransform {
public:
    // 0 at or below t = 0, 1 at or above t = 1.
    static double transform(const CoreCubicBezier& curve, double t);
};

} // namespace varnel::vexa_core
