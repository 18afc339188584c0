#pragma once
// A colour in HSL: hue in degrees (0 to under 360), saturation, lightness and alpha in 0..1.

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct HSLComponents {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
    double alpha = 1;

    // "HSL(H: 210.00°, S: 50.00%, L: 25.00%, A: 100.00%)".
    QString toString() const;
    bool operator==(const HSLComponents&) const = default;
};

size_t qHash(const HSLComponents& hsl, size_t seed = 0);
void PrintTo(const HSLComponents& hsl, std::ostream* out);

} // namespace varnel::vexa_core
