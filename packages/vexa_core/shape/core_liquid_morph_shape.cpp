/*
 * Models a panel growing out of its anchor as two rounded boxes whose distance fields are blended.
 * morphBodies places both boxes in panel coordinates, and morphShapeAt shrinks one while the other
 * travels and resizes. The blend width comes from the gap between them, and distanceTo on the
 * resulting shape is what an outline is traced from.
 */
#include "vexa_core/shape/core_liquid_morph_shape.h"

#include "base/number_text.h"
#include "vexa_core/motion/core_morph_spring.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_core {

QString CoreMorphPoint::toString() const
{
    return QStringLiteral("CoreMorphPoint(%1, %2)").arg(varnel::realText(x), varnel::realText(y));
}

double CoreMorphBlob::distanceTo(double x, double y) const
{
    // Capping the radius at the half extents keeps the inner box from going negative; an oversized
    // radius gives a capsule. The result is negative inside and positive outside.
    const double r = std::min({radius, halfWidth, halfHeight});
    const double qx = std::fabs(x - cx) - (halfWidth - r);
    const double qy = std::fabs(y - cy) - (halfHeight - r);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

size_t qHash(const CoreMorphBlob& blob, size_t seed)
{
    return qHashMulti(seed, blob.cx, blob.cy, blob.halfWidth, blob.halfHeight, blob.radius);
}

double smoothUnion(double a, double b, double k)
{
    if (k <= 0)
        return std::min(a, b);
    // Blending acts only where the distances differ by less than k. For a = b = 2 and k = 4, h is
    // 1 and the result is 2 − 1 = 1.
    const double h = std::max(k - std::fabs(a - b), 0.0) / k;
    return std::min(a, b) - h * h * k * 0.25;
}

double CoreLiquidMorphShape::distanceTo(double x, double y) const
{
    return smoothUnion(from.distanceTo(x, y), to.distanceTo(x, y), smoothness);
}

std::pair<CoreMorphBlob, CoreMorphBlob> morphBodies(CoreMorphPoint panelOrigin, double panelWidth, double panelHeight,
                                                    double radius, double anchorLeft, double anchorTop, double anchorWidth,
                                                    double anchorHeight)
{
    // Subtracting the panel origin puts the anchor in the panel's own coordinates, where the
    // panel's centre is half its size.
    const CoreMorphBlob from{anchorLeft + anchorWidth / 2 - panelOrigin.x, anchorTop + anchorHeight / 2 - panelOrigin.y,
                             std::max(anchorWidth / 2, 0.0), std::max(anchorHeight / 2, 0.0), radius};
    const CoreMorphBlob to{panelWidth / 2, panelHeight / 2, std::max(panelWidth / 2, 0.0), std::max(panelHeight / 2, 0.0), radius};
    return {from, to};
}

namespace detail {

double surfaceGap(const CoreMorphBlob& a, const CoreMorphBlob& b)
{
    const double dx = b.cx - a.cx, dy = b.cy - a.cy;
    const double dist = std::hypot(dx, dy);
    // Coinciding centres give no direction to divide by; −1 makes cohesion treat them as
    // overlapping.
    if (dist == 0)
        return -1;
    const double nx = std::fabs(dx) / dist, ny = std::fabs(dy) / dist;
    return dist - (nx * a.halfWidth + ny * a.halfHeight) - (nx * b.halfWidth + ny * b.halfHeight);
}

double cohesion(const CoreMorphBlob& a, const CoreMorphBlob& b)
{
    const double m = std::min(a.halfWidth, a.halfHeight);
    if (2 * m <= 0)
        return 0;
    const double gap = surfaceGap(a, b);
    // A gap of 20 gives 41; the clamp holds 14 for small gaps and 56 from about 27.3 up.
    const double k = std::clamp(gap > 0 ? gap * 2.05 : 14.0, 14.0, 56.0);
    // Once the smaller half extent of a drops below 2, the blend fades with it: 1 halves k, and 0
    // ends it.
    return k * std::clamp(2 * m / 4, 0.0, 1.0);
}

} // namespace detail

CoreLiquidMorphShape morphShapeAt(const CoreMorphBlob& from, const CoreMorphBlob& to, double t)
{
    const double p = CoreMorphSpring(CoreMorphSpeed::fast).at(t);
    // Progress overshoots to about 1.035, so the anchor's scale is clamped and stays at zero
    // beyond 1. The travelling body keeps the overshoot, with its sizes and radius floored at 0.
    const double s = std::clamp(1 - p, 0.0, 1.0);
    const CoreMorphBlob anchor{from.cx, from.cy, from.halfWidth * s, from.halfHeight * s, from.radius};
    auto lerp = [p](double a, double b) { return a + (b - a) * p; };
    const CoreMorphBlob travelling{lerp(from.cx, to.cx), lerp(from.cy, to.cy), std::max(lerp(from.halfWidth, to.halfWidth), 0.0),
                                   std::max(lerp(from.halfHeight, to.halfHeight), 0.0), std::max(lerp(from.radius, to.radius), 0.0)};
    return {anchor, travelling, detail::cohesion(anchor, travelling)};
}

} // namespace varnel::vexa_core
