#pragma once
// What a surface is made of: its material, how opaque it is per mode, how it blurs, saturates and
// brightens what lies behind it, and its lit edge. The kit picks the light or dark value by the
// theme's brightness.

#include "base/enum_text.h"
#include "base/json.h"
#include "vexa_core/surface/core_backdrop_brightness.h"
#include "vexa_core/surface/core_surface_edge_sheen.h"
#include "vexa_core/surface/core_surface_opacity.h"
#include "vexa_core/theme/core_brightness.h"

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

VARNEL_ENUM(SurfaceType, flat, tonal, glass)

struct CoreSurfaceToken {
    SurfaceType type = SurfaceType::flat;
    int elevation = 0;
    CoreSurfaceOpacity opacity;
    // Absent: no blur of its own.
    std::optional<double> blurRadius = std::nullopt;
    double saturation = 1;
    CoreBackdropBrightness backdropBrightness;
    std::optional<CoreSurfaceEdgeSheen> sheen = std::nullopt;
    bool drawsOwnEdge = false;

    double opacityIn(CoreBrightness brightness) const;
    double backdropBrightnessIn(CoreBrightness brightness) const;
    // Whether the surface lets its backdrop show through (an opacity below 1 or NaN in either mode, or
    // a blur of its own).
    bool usesTransparency() const;
    // The same material fully opaque with no backdrop effect; the edge is kept.
    CoreSurfaceToken withoutTransparency() const;
    // Always false: no token of the system changes its states by mode.
    bool statesByMode() const { return false; }

    struct Changes {
        std::optional<CoreSurfaceEdgeSheen> sheen = std::nullopt;
        std::optional<bool> drawsOwnEdge = std::nullopt;
    };
    CoreSurfaceToken copyWith(const Changes& changes) const;

    // "Surface.flat", "Surface.tonal(elevation: 2)" or "Surface.glass(opacity: …, blur: 4.0)".
    QString toString() const;
    varnel::Json toJson() const;
    bool operator==(const CoreSurfaceToken&) const = default;
};

size_t qHash(const CoreSurfaceToken& token, size_t seed = 0);
void PrintTo(const CoreSurfaceToken& token, std::ostream* out);

} // namespace varnel::vexa_core
