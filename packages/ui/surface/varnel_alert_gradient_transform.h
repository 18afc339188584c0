#pragma once
// The alert's and toast's gradient transform: turns a gradient painted across a box to run along
// the box's diagonal (or at `angle` degrees), scaled so it still covers the whole box. Also the
// opaque colour blend their backgrounds (and the sign-in screens) are mixed with.
//
// Immutable value.

#include <QColor>
#include <QMatrix4x4>
#include <QPointF>
#include <QRectF>
#include <optional>

namespace varnel::ui {

class VarnelAlertGradientTransform {
public:
    explicit VarnelAlertGradientTransform(std::optional<double> angle = std::nullopt) : angle_(angle) {}

    const std::optional<double>& angle() const { return angle_; }

    // `foreground` over `background` at weight t, each channel rounded on the 0..255 scale; both are
    // taken as opaque and so is the result.
    static QColor blend(const QColor& foreground, const QColor& background, double t);

    // About the centre of `bounds`: rotated by the angle, scaled by the factor that keeps it covering.
    QMatrix4x4 transform(const QRectF& bounds) const;
    // A point of the gradient's own geometry (its start or end) under the transform.
    QPointF map(const QRectF& bounds, const QPointF& point) const;

    bool operator==(const VarnelAlertGradientTransform&) const = default;

private:
    std::optional<double> angle_;
};

} // namespace varnel::ui
