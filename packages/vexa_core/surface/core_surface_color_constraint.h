#pragma once
// How a surface style bends the colour scheme: outline colours pulled toward the lightness of the
// on-surface colour, and optionally the low, middle and high surface containers flattened into the
// surface.

#include "vexa_core/color/core_color_scheme.h"

#include <iosfwd>

namespace varnel::vexa_core {

struct CoreSurfaceColorConstraint {
    // 0..1: how far outline colours move toward the on-surface lightness.
    double emphasis = 0;
    bool flattenContainers = false;

    // The scheme itself when nothing is bent. Otherwise the scheme must hold surface, on-surface and
    // tertiary (StateError otherwise): the theme passes a resolved scheme.
    CoreColorScheme apply(const CoreColorScheme& scheme) const;
    CoreSurfaceColorConstraint copyWith() const { return *this; }

    bool operator==(const CoreSurfaceColorConstraint&) const = default;
};

size_t qHash(const CoreSurfaceColorConstraint& constraint, size_t seed = 0);
void PrintTo(const CoreSurfaceColorConstraint& constraint, std::ostream* out);

} // namespace varnel::vexa_core
