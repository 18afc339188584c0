#pragma once
// The arithmetic by which backdrop effects fade toward no effect while a glass surface fades in or
// out; t is the fade progress, 1 fully present.

namespace varnel::vexa_core {

class CoreSurfaceDissolve {
public:
    // 1 from t = 1 on, t above 0 (or NaN), else 0.
    static double share(double t);
    // A quantity whose neutral value is 0 (a blur, a shade) shrinks toward 0.
    static double scaled(double value, double t);
    // A factor whose neutral value is 1 (saturation, brightness) moves toward 1.
    static double towardIdentity(double value, double t);
};

} // namespace varnel::vexa_core
