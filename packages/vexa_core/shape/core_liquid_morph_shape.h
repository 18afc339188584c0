#pragma once
// The geometry of a panel growing out of its trigger like a drop of liquid: two rounded boxes as
// signed distance fields (negative inside) joined by a smooth union whose width loosens as the
// trigger's box vanishes.

#include <QHash>
#include <QString>
#include <utility>

namespace varnel::vexa_core {

struct CoreMorphPoint {
    double x = 0, y = 0;
    QString toString() const;
    bool operator==(const CoreMorphPoint&) const = default;
};

struct CoreMorphBlob {
    double cx = 0, cy = 0, halfWidth = 0, halfHeight = 0, radius = 0;
    // Signed distance of a rounded box.
    double distanceTo(double x, double y) const;
    bool operator==(const CoreMorphBlob&) const = default;
};

size_t qHash(const CoreMorphBlob& blob, size_t seed = 0);

// With k ≤ 0 the plain minimum; otherwise a polynomial smooth minimum of width k.
double smoothUnion(double a, double b, double k);

struct CoreLiquidMorphShape {
    CoreMorphBlob from, to;
    double smoothness = 0;
    double distanceTo(double x, double y) const;
    bool operator==(const CoreLiquidMorphShape&) const = default;
};

// The (from, to) bodies of a panel opening out of an anchor, in the panel's own coordinates.
std::pair<CoreMorphBlob, CoreMorphBlob> morphBodies(CoreMorphPoint panelOrigin, double panelWidth, double panelHeight,
                                                    double radius, double anchorLeft, double anchorTop, double anchorWidth,
                                                    double anchorHeight);
// The shape t seconds after the start, driven by the fast morph spring.
CoreLiquidMorphShape morphShapeAt(const CoreMorphBlob& from, const CoreMorphBlob& to, double t);

namespace detail {
double surfaceGap(const CoreMorphBlob& a, const CoreMorphBlob& b);
double cohesion(const CoreMorphBlob& a, const CoreMorphBlob& b);
} // namespace detail

} // namespace varnel::vexa_core
