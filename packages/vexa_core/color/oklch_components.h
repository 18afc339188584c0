#pragma once
// A colour in OKLCh: OKLab lightness (about 0..1), chroma (0 and up), hue in degrees and alpha 0..1.

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct OKLchComponents {
    double lightness = 0;
    double chroma = 0;
    double hue = 0;
    double alpha = 1;

    // "OKLch(L: 62.80%, C: 0.2577, H: 29.23°, A: 100.00%)".
    QString toString() const;
    bool operator==(const OKLchComponents&) const = default;
};

size_t qHash(const OKLchComponents& oklch, size_t seed = 0);
void PrintTo(const OKLchComponents& oklch, std::ostream* out);

} // namespace varnel::vexa_core
