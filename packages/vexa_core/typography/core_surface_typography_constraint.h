#pragma once
// The least font weight text on a surface may have; absent means no constraint.

#include "vexa_core/typography/core_typography.h"

#include <QHashFunctions>
#include <optional>

namespace varnel::vexa_core {

struct CoreSurfaceTypographyConstraint {
    std::optional<int> minFontWeight = std::nullopt;

    // Every style that has a weight gets at least the minimum; weightless styles stay weightless.
    CoreTypography apply(const CoreTypography& typography) const;

    bool operator==(const CoreSurfaceTypographyConstraint&) const = default;
};

inline size_t qHash(const CoreSurfaceTypographyConstraint& constraint, size_t seed = 0)
{
    return constraint.minFontWeight ? ::qHash(*constraint.minFontWeight, seed) : seed;
}

} // namespace varnel::vexa_core
