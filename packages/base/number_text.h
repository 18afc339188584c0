#pragma once
// Numbers as the system prints them: reals in their shortest round-trip decimal form with ".0" for
// whole values, and half-away-from-zero rounding.

#include <QString>

namespace varnel {

// 1.0 → "1.0", 0.1 → "0.1", 1e21 → "1e+21", 1e-7 → "1e-7", NaN → "NaN", ∞ → "Infinity".
QString realText(double value);
// Rounds half away from zero, optionally to `digits` decimal places.
double roundHalfAwayFromZero(double value, int digits = 0);

} // namespace varnel
