#pragma once
// The kit's rule for every border and stroke width: 0 stays 0; exactly 0.5 and 1.5 stand for the
// geometry's hairline and active-boundary widths; the result is multiplied by the theme's scaling
// (callers whose width is exempt from scaling pass `scale` false) and raised to the geometry's
// minimum stroke width when it has one.

#include "vexa_core/surface/core_surface_geometry_constraint.h"

namespace varnel::vexa_kit {

double resolveStrokeWidth(double width, const vexa_core::CoreSurfaceGeometryConstraint& geometry, double scaling,
                          bool scale = true);

} // namespace varnel::vexa_kit
