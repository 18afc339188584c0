#pragma once
// The lit edge of a glass surface: a stroke in a mode-dependent colour that fades along the edge,
// with the bevel drawn inside it.

#include "base/json.h"
#include "vexa_core/color/core_color.h"
#include "vexa_core/surface/core_surface_edge_bevel.h"

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct CoreSurfaceEdgeSheen {
    double width = 0;
    CoreColor lightColor;
    CoreColor darkColor;
    double fade = 0;
    CoreSurfaceEdgeBevel bevel;

    // `fade` clamped to 0..0.5.
    double effectiveFade() const;

    // "CoreSurfaceEdgeSheen(width: 1.0, fade: 0.18, bevel: CoreSurfaceEdgeBevel(...))".
    QString toString() const;
    // The colours as their text form (token names with their opacity).
    varnel::Json toJson() const;
    bool operator==(const CoreSurfaceEdgeSheen&) const = default;
};

size_t qHash(const CoreSurfaceEdgeSheen& sheen, size_t seed = 0);
void PrintTo(const CoreSurfaceEdgeSheen& sheen, std::ostream* out);

} // namespace varnel::vexa_core
