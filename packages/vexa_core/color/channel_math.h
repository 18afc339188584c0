#pragma once
// Channel arithmetic shared by the colour maths. Rounding is to the nearest integer with halves away
// from zero; reals that are not numbers become 0 rather than reaching an undefined float-to-int
// conversion.

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <limits>

namespace varnel::vexa_core::detail {

inline qint64 roundToInteger(double x)
{
    if (!std::isfinite(x))
        return std::isnan(x) ? 0 : (x > 0 ? std::numeric_limits<qint32>::max() : std::numeric_limits<qint32>::min());
    return qint64(std::round(std::clamp(x, -1e15, 1e15)));
}

// round(x) clamped to 0..255.
inline int roundChannel(double x) { return int(std::clamp<qint64>(roundToInteger(x), 0, 255)); }

// An 8-bit sRGB channel decoded to linear light (IEC 61966-2-1).
inline double srgbToLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace varnel::vexa_core::detail
