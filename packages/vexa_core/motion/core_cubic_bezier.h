#pragma once
// An easing curve from (0, 0) to (1, 1) given by its two inner control points (x1, y1) and (x2, y2).

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct CoreCubicBezier {
    double x1 = 0;
    double x2 = 1;
    double y1 = 0;
    double y2 = 1;

    QString toString() const;
    bool operator==(const CoreCubicBezier&) const = default;
};

size_t qHash(const CoreCubicBezier& curve, size_t seed = 0);
void PrintTo(const CoreCubicBezier& curve, std::ostream* out);

} // namespace varnel::vexa_core
