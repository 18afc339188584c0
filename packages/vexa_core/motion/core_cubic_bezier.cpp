/*
 * Prints, hashes and evaluates an easing curve. The evaluation searches for the parameter that
 * gives the wanted x, then computes y there with the same polynomial.
 */
#include "vexa_core/motion/core_cubic_bezier.h"

#include "vexa_core/motion/core_cubic_bezier_transform.h"
#include "base/number_text.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

using varnel::realText;

QString CoreCubicBezier::toString() const
{
    // Both x values come before both y values, unlike the common x1, y1, x2, y2 order.
    return QStringLiteral("CoreCubicBezier(x1: %1, x2: %2, y1: %3, y2: %4)")
            .arg(realText(x1), realText(x2), realText(y1), realText(y2));
}

size_t qHash(const CoreCubicBezier& curve, size_t seed) { return qHashMulti(seed, curve.x1, curve.x2, curve.y1, curve.y2); }

void PrintTo(const CoreCubicBezier& curve, std::ostream* out) { *out << curve.toString().toStdString(); }

double CoreCubicBezierTransform::transform(const CoreCubicBezier& curve, double t)
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // The start point is 0 and adds no term; the end point is 1 and leaves s³.
    const auto bezier = [](double s, double p1, double p2) {
        const double u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    double lo = 0, hi = 1, s = 0.5;
    for (int i = 0; i < 52; ++i) {
        s = (lo + hi) / 2;
        // Bisection needs x to rise with s, which holds for x1 and x2 within 0 to 1.
        if (bezier(s, curve.x1, curve.x2) >= t)
            hi = s;
        else
            lo = s;
    }
    return bezier(s, curve.y1, curve.y2);
}

} // namespace varnel::vexa_core
