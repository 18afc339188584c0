/*
 * Blends linearly from the first value at t = 0 to the second at t = 1, with no limit on t itself.
 */
#include "vexa_kit/surface/surface_lerp.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {

QColor lerpSurfaceColour(const QColor& a, const QColor& b, double t)
{
    // An overshooting t can leave the channel range: 200 to 250 at t = 1.2 gives 260, stored as
    // 255.
    const auto channel = [t](int x, int y) { return std::clamp(int(std::lround(x + (y - x) * t)), 0, 255); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
                  channel(a.alpha(), b.alpha()));
}

ToolkitBorderRadius lerpSurfaceRadius(const ToolkitBorderRadius& a, const ToolkitBorderRadius& b, double t)
{
    const auto lerp = [t](double x, double y) { return x + (y - x) * t; };
    return {lerp(a.topLeft, b.topLeft), lerp(a.topRight, b.topRight), lerp(a.bottomLeft, b.bottomLeft),
            lerp(a.bottomRight, b.bottomRight)};
}

} // namespace varnel::vexa_kit
