#pragma once
// Rounding shared by the colour maths: nearest integer with halves away from zero. Reals that are not
// numbers become 0 rather than reaching an undefined float-to-int conversion.

#include <algorithm>
#include <cmath>
#include <QtGlobal>

namespace varnel::vexa_core::detail {

inline qint64 roundToInteger(double x)
{
    if (!std::isfinite(x))
        return std::isnan(x) ? 0 : (x > 0 ? std::numeric_limits<qint32>::max() : std::numeric_limits<qint32>::min());
    return qint64(std::round(std::clamp(x, -1e15, 1e15)));
}

// round(x) clamped to 0..255.
inline int roundChannel(double x) { return int(std::clamp<qint64>(roundToInteger(x), 0, 255)); }

} // namespace varnel::vexa_core::detail
