#pragma once
// The bevelled edge of a glass surface: inner shadow layers for the lit and shaded edge and an inner
// glow, and a rim whose brightness follows the edge's angle to the light.

#include "base/json.h"
#include "vexa_core/component/core_shadow_layer.h"

#include <QList>
#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

// One colour stop of the rim's sweep gradient: `angle` in degrees clockwise from straight up (0..360),
// `alpha` the factor on the rim colour.
struct CoreRimStop {
    double alpha = 0;
    double angle = 0;
    bool operator==(const CoreRimStop&) const = default;
};

void PrintTo(const CoreRimStop& stop, std::ostream* out);

struct CoreSurfaceEdgeBevel {
    double thickness = 0;
    // Degrees; -45 is light from the upper left.
    double lightAngle = 0;
    double lightIntensity = 0;
    double glowSpread = 0;
    double rimWidth = 0;
    double rimIntensity = 0;

    // Three inset layers: lit edge, shaded edge, inner glow.
    CoreShadowLayers toLayers() const;
    bool drawsRim() const;
    // Brightness of the rim where the edge normal points at `angle` (degrees clockwise from up): full
    // facing the light, 0.4 facing away, fading to 0 in between; 0 when no rim is drawn.
    double rimAlphaAt(double angle) const;
    // Stops of a sweep gradient starting straight up around a rounded rectangle centred on its middle;
    // empty when no rim is drawn or the rectangle is empty.
    QList<CoreRimStop> rimSweep(double width, double height, double cornerRadius) const;

    // "CoreSurfaceEdgeBevel(thickness: 2.0, light: -45.0° at 0.8, glow: 12.0, rim: 2.0 at 1.0)".
    QString toString() const;
    varnel::Json toJson() const;
    bool operator==(const CoreSurfaceEdgeBevel&) const = default;
};

size_t qHash(const CoreSurfaceEdgeBevel& bevel, size_t seed = 0);
void PrintTo(const CoreSurfaceEdgeBevel& bevel, std::ostream* out);

} // namespace varnel::vexa_core
