#pragma once
// A named visual style for every surface: its accessibility contract, how it bends colours, geometry
// and type weights, which glass materials surfaces use, how overlays morph open and which refraction
// the glass shows. `of` gives the recipe of each style from one constant table.

#include "vexa_core/motion/core_morph_spring.h"
#include "vexa_core/quality/core_surface_refraction.h"
#include "vexa_core/surface/core_surface_a11y_contract.h"
#include "vexa_core/surface/core_surface_color_constraint.h"
#include "vexa_core/surface/core_surface_geometry_constraint.h"
#include "vexa_core/surface/core_surface_role.h"
#include "vexa_core/surface/core_surface_style_id.h"
#include "vexa_core/surface/core_surface_token.h"
#include "vexa_core/typography/core_surface_typography_constraint.h"

#include <QHash>
#include <QList>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

// Materials for surfaces nested inside glass: depth d ≥ 1 takes entry d − 1 of its role's list, the
// last entry for deeper levels.
using CoreNestedSurfaces = QHash<CoreSurfaceRole, QList<CoreSurfaceToken>>;

struct CoreSurfaceRecipe {
    CoreSurfaceStyleId id = CoreSurfaceStyleId::defaultStyle;
    CoreSurfaceA11yContract a11y;
    CoreSurfaceColorConstraint color;
    CoreSurfaceGeometryConstraint geometry;
    CoreSurfaceTypographyConstraint typography;
    // Material of content surfaces.
    std::optional<CoreSurfaceToken> surface = std::nullopt;
    // Material of functional surfaces; the kit falls back to `surface`.
    std::optional<CoreSurfaceToken> functionalSurface = std::nullopt;
    std::optional<CoreNestedSurfaces> nestedSurfaces = std::nullopt;
    // The spring with which popovers and menus morph out of their trigger.
    std::optional<CoreMorphSpring> overlayMorph = std::nullopt;
    std::optional<CoreSurfaceRefraction> refraction = std::nullopt;

    // The style's recipe; an unknown id gives the default style's.
    static CoreSurfaceRecipe of(CoreSurfaceStyleId id);

    struct Changes {
        std::optional<CoreSurfaceColorConstraint> color = std::nullopt;
        std::optional<CoreSurfaceGeometryConstraint> geometry = std::nullopt;
    };
    CoreSurfaceRecipe copyWith(const Changes& changes) const;

    bool operator==(const CoreSurfaceRecipe&) const = default;
};

size_t qHash(const CoreSurfaceRecipe& recipe, size_t seed = 0);
void PrintTo(const CoreSurfaceRecipe& recipe, std::ostream* out);

} // namespace varnel::vexa_core
