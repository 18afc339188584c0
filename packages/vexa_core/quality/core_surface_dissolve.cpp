/*
 * Blends a value with its neutral value by progress clamped to 0..1; from t = 1 on the value is
 * returned untouched, free of rounding.
 */
#include "vexa_core/quality/core_surface_dissolve.h"

#include <cmath>

namespace varnel::vexa_core {

double CoreSurfaceDissolve::share(double t)
{
    if (t >= 1)
        return 1;
    if (t > 0 || std::isnan(t))
        return t;
    return 0;
}

double CoreSurfaceDissolve::scaled(double value, double t) { return t >= 1 ? value : value * share(t); }

double CoreSurfaceDissolve::towardIdentity(double value, double t) { return t >= 1 ? value : (value - 1) * share(t) + 1; }

} // namespace varnel::vexa_core
