/*
 * Resolves a stroke width by substitution, then scaling, then the minimum.
 */
#include "vexa_kit/interaction/stroke_width.h"

#include <algorithm>

namespace varnel::vexa_kit {

double resolveStrokeWidth(double width, const vexa_core::CoreSurfaceGeometryConstraint& geometry, double scaling, bool scale)
{
    // Returning here keeps the minimum from giving an absent border a width.
    if (width == 0)
        return 0;
    double resolved = width == 0.5 ? geometry.hairline : width == 1.5 ? geometry.activeBoundary : width;
    if (scale)
        resolved *= scaling;
    if (geometry.minStrokeWidth)
        resolved = std::max(resolved, *geometry.minStrokeWidth);
    return resolved;
}

} // namespace varnel::vexa_kit
