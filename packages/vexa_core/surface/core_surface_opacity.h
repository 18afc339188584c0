#pragma once
// A surface's opacity in light and in dark mode, each 0..1.

#include "base/json.h"

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct CoreSurfaceOpacity {
    double light = 1;
    double dark = 1;

    // "SurfaceOpacity.same(0.5)" when both modes agree, else "SurfaceOpacity(light: 0.5, dark: 0.6)".
    QString toString() const;
    // {"light": number, "dark": number}.
    varnel::Json toJson() const;
    bool operator==(const CoreSurfaceOpacity&) const = default;
};

size_t qHash(const CoreSurfaceOpacity& opacity, size_t seed = 0);
void PrintTo(const CoreSurfaceOpacity& opacity, std::ostream* out);

} // namespace varnel::vexa_core
