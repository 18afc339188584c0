/*
 * Mixes two opaque colours and builds the matrix that turns and enlarges a gradient about a box's
 * centre, through which map sends single points.
 */
#include "ui/surface/varnel_alert_gradient_transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnel::ui {

QColor VarnelAlertGradientTransform::blend(const QColor& foreground, const QColor& background, double t)
{
    // The background weight comes from t rounded to 255ths: t = 0.07 gives 18/255, leaving
    // 237/255.
    const double w = 1 - std::round(t * 255) / 255;
    const auto channel = [&](double a, double b) {
        return std::clamp(int(std::round(a * t * 255) + std::round(b * w * 255)), 0, 255);
    };
    return QColor(channel(foreground.redF(), background.redF()), channel(foreground.greenF(), background.greenF()),
                  channel(foreground.blueF(), background.blueF()));
}

QMatrix4x4 VarnelAlertGradientTransform::transform(const QRectF& bounds) const
{
    const double w = bounds.width();
    const double h = bounds.height();
    const double theta = angle_ ? *angle_ * std::numbers::pi / 180 : std::atan2(h, w);
    // A 300 by 100 box gives s of about 1.9; zero height falls back to 1 to avoid dividing by
    // zero.
    const double s = h != 0 ? (std::cos(theta) * h + w * std::sin(theta)) / h : 1;
    const QPointF centre = bounds.center();
    QMatrix4x4 matrix;
    matrix.translate(float(centre.x()), float(centre.y()));
    matrix.rotate(float(theta * 180 / std::numbers::pi), 0, 0, 1);
    matrix.scale(float(s), float(s), 1);
    // Matrix calls apply to a point last first, so this moves the centre to the origin before
    // scaling and rotating.
    matrix.translate(float(-centre.x()), float(-centre.y()));
    return matrix;
}

QPointF VarnelAlertGradientTransform::map(const QRectF& bounds, const QPointF& point) const
{
    return transform(bounds).map(point);
}

} // namespace varnel::ui
