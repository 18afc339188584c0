#pragma once
// A translation in logical pixels before the theme's scaling.

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct CoreOffset {
    double dx = 0;
    double dy = 0;

    // "CoreOffset(0.0, 2.0)".
    QString toString() const;

    // Numeric comparison: a NaN coordinate makes two values unequal.
    constexpr bool operator==(const CoreOffset& other) const { return dx == other.dx && dy == other.dy; }
};

size_t qHash(const CoreOffset& offset, size_t seed = 0);
void PrintTo(const CoreOffset& offset, std::ostream* out);

} // namespace varnel::vexa_core
