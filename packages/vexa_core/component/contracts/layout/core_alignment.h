#pragma once
// A point in a box: x from the start edge (-1) to the end edge (+1) of the reading direction, so it
// flips in right-to-left text; y from the top (-1) to the bottom (+1); (0, 0) is the centre.

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct CoreAlignment {
    double x = 0;
    double y = 0;

    // "CoreAlignment(0.0, -1.0)".
    QString toString() const;

    // Numeric comparison: a NaN coordinate makes two values unequal.
    constexpr bool operator==(const CoreAlignment& other) const { return x == other.x && y == other.y; }
};

size_t qHash(const CoreAlignment& alignment, size_t seed = 0);
void PrintTo(const CoreAlignment& alignment, std::ostream* out);

} // namespace varnel::vexa_core
