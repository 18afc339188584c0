#pragma once
// Design-core insets become the toolkit's after the theme's geometry constraint has had its say.
// Directional insets have no fixed left or right, so only `toGeometry` takes them.

#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/surface/core_surface_geometry_constraint.h"

#include <QMarginsF>

namespace varnel::vexa_kit {

// Insets that may still be directional: left and right mean start and end when `directional`.
struct ToolkitInsetsGeometry {
    QMarginsF margins;
    bool directional = false;
    bool operator==(const ToolkitInsetsGeometry&) const = default;
};

struct CoreEdgeInsetsToToolkit {
    // InvalidArgumentError for directional insets.
    static QMarginsF toValue(const vexa_core::CoreEdgeInsets& insets,
                             const vexa_core::CoreSurfaceGeometryConstraint& geometry);
    static ToolkitInsetsGeometry toGeometry(const vexa_core::CoreEdgeInsets& insets,
                                            const vexa_core::CoreSurfaceGeometryConstraint& geometry);
};

} // namespace varnel::vexa_kit
