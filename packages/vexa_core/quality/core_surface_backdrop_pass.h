#pragma once
// One pass of backdrop effects a glass surface applies to what lies behind it.

#include "vexa_core/quality/core_surface_refraction.h"

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

struct CoreSurfaceBackdropPass {
    double blur = 0;
    std::optional<double> saturation = std::nullopt;
    std::optional<double> brightness = std::nullopt;
    // No pass the system builds has frost.
    std::optional<double> frost = std::nullopt;
    std::optional<CoreSurfaceRefraction> refraction = std::nullopt;
    double bodyShade = 0;

    // At fade progress t: blur and body shade shrink, saturation and brightness move toward 1, the
    // refraction dissolves, frost is dropped. From t = 1 on, the pass itself.
    CoreSurfaceBackdropPass dissolvedAt(double t) const;

    // "CoreSurfaceBackdropPass(blur: …, saturation: …, brightness: …, frost: …, refraction: …,
    // bodyShade: …)", absent values as null.
    QString toString() const;
    bool operator==(const CoreSurfaceBackdropPass&) const = default;
};

size_t qHash(const CoreSurfaceBackdropPass& pass, size_t seed = 0);
void PrintTo(const CoreSurfaceBackdropPass& pass, std::ostream* out);

} // namespace varnel::vexa_core
