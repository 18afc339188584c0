#pragma once
// Circular corner radii in logical pixels, one per corner. 9999 or more stands for a pill corner
// wherever a surface geometry rewrites radii.

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct CoreBorderRadius {
    double topLeft = 0;
    double topRight = 0;
    double bottomLeft = 0;
    double bottomRight = 0;

    // "CoreBorderRadius(tl=6.0, tr=6.0, bl=6.0, br=6.0)".
    QString toString() const;

    // Numeric comparison: a NaN corner makes two distinct values unequal.
    constexpr bool operator==(const CoreBorderRadius& other) const
    {
        return this == &other
                || (topLeft == other.topLeft && topRight == other.topRight && bottomLeft == other.bottomLeft
                    && bottomRight == other.bottomRight);
    }
};

size_t qHash(const CoreBorderRadius& radius, size_t seed = 0);
void PrintTo(const CoreBorderRadius& radius, std::ostream* out);

} // namespace varnel::vexa_core
