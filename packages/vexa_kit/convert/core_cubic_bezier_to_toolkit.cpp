/*
 * Builds a one-segment Bézier easing; the segment must end at (1, 1) for the animation to reach
 * its final value.
 */
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"

#include <QPointF>

namespace varnel::vexa_kit {

QEasingCurve CoreCubicBezierToToolkit::toValue(const vexa_core::CoreCubicBezier& curve)
{
    QEasingCurve easing(QEasingCurve::BezierSpline);
    easing.addCubicBezierSegment(QPointF(curve.x1, curve.y1), QPointF(curve.x2, curve.y2), QPointF(1, 1));
    return easing;
}

} // namespace varnel::vexa_kit
