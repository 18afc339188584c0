/*
 * Turns a route's progress into the scale and opacity of a dialog panel. Both are computed from
 * the stored properties on every read, so there is no cached result to refresh, and changed()
 * tells bindings to read again. The direction picks the curve for each of them.
 */
#include "vexa_kit/dialog/dialog_open_transition.h"

#include <QEasingCurve>
#include <algorithm>

namespace varnel::vexa_kit {

namespace {

QEasingCurve dialogCubic(QPointF c1, QPointF c2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}

} // namespace

double DialogOpenTransition::decelerate(double t)
{
    static const QEasingCurve curve = dialogCubic({0, 0}, {0.58, 1});
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

double DialogOpenTransition::accelerate(double t)
{
    static const QEasingCurve curve = dialogCubic({0.42, 0}, {1, 1});
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

void DialogOpenTransition::setOpenCurve(const QVariant& curve)
{
    std::optional<QEasingCurve> value;
    // A value that is not an easing curve resets to the built-in one.
    if (curve.canConvert<QEasingCurve>())
        value = curve.value<QEasingCurve>();
    if (value == openCurve_)
        return;
    openCurve_ = std::move(value);
    emit changed();
}

double DialogOpenTransition::entering(double t) const
{
    return openCurve_ ? openCurve_->valueForProgress(std::clamp(t, 0.0, 1.0)) : decelerate(t);
}

double DialogOpenTransition::scale() const
{
    const double t = reverse_ ? accelerate(progress_) : entering(progress_);
    // Halfway along the curve the defaults give 0.9 + 0.1 * 0.5 = 0.95.
    return scaleFrom_ + (scaleTo_ - scaleFrom_) * t;
}

double DialogOpenTransition::opacity() const
{
    // A caller's curve may overshoot: at 1.1 the default scale reaches 1.01, while opacity is held
    // at 1.
    return std::clamp(reverse_ ? decelerate(progress_) : entering(progress_), 0.0, 1.0);
}

} // namespace varnel::vexa_kit
