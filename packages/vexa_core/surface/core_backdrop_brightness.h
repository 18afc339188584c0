#pragma once
// The brightness factor a surface applies to its blurred backdrop in light and in dark mode
// (1 = unchanged).

#include "base/json.h"

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct CoreBackdropBrightness {
    double light = 1;
    double dark = 1;

    // "BackdropBrightness.same(1.0)" when both modes agree, else "BackdropBrightness(light: …, dark: …)".
    QString toString() const;
    // {"light": number, "dark": number}.
    varnel::Json toJson() const;
    bool operator==(const CoreBackdropBrightness&) const = default;
};

size_t qHash(const CoreBackdropBrightness& brightness, size_t seed = 0);
void PrintTo(const CoreBackdropBrightness& brightness, std::ostream* out);

} // namespace varnel::vexa_core
