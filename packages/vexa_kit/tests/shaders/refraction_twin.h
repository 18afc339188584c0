#pragma once
// The refraction shader's model on the CPU, line for line (shaders/surface_refraction.frag): for a
// pixel of the captured backdrop, where each colour channel samples the filtered picture and how
// much the body shade darkens it. The GPU tests draw their reference with it.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <algorithm>
#include <array>
#include <cmath>

namespace varnel::vexa_kit {

struct RefractionTwinValues {
    double bezel = 0;
    double radius = 0;
    double strength = 0;
    double refractiveIndex = 1;
    double dispersion = 0;
    QRectF rect;
    double lens = 0;
    double bodyShade = 0;
};

struct RefractionTwinSample {
    bool inside = false;
    // Red, green and blue sample positions, in capture pixels.
    std::array<QPointF, 3> at;
    double shade = 1;
};

inline RefractionTwinSample refractionTwin(QPointF p, const RefractionTwinValues& v)
{
    RefractionTwinSample out;
    out.at = {p, p, p};
    const QPointF half(v.rect.width() / 2, v.rect.height() / 2);
    const QPointF centre = v.rect.topLeft() + half;
    const QPointF q = p - centre;
    const double r = std::min(v.radius, std::min(half.x(), half.y()));
    const double kx = std::abs(q.x()) - half.x() + r, ky = std::abs(q.y()) - half.y() + r;
    const double d = std::min(std::max(kx, ky), 0.0) + std::hypot(std::max(kx, 0.0), std::max(ky, 0.0)) - r;
    if (d > 0 || half.x() <= 0 || half.y() <= 0)
        return out;
    out.inside = true;
    const double sx = q.x() < 0 ? -1 : 1, sy = q.y() < 0 ? -1 : 1;
    QPointF normal;
    if (kx > 0 && ky > 0) {
        const double length = std::hypot(kx, ky);
        normal = QPointF(kx / length * sx, ky / length * sy);
    } else {
        normal = kx > ky ? QPointF(sx, 0) : QPointF(0, sy);
    }
    const double depth = -d;
    const auto refracted = [&](double index) {
        QPointF at = p;
        if (v.bezel > 0 && depth < v.bezel) {
            const double incidence = std::asin(std::clamp(1 - depth / v.bezel, 0.0, 1.0));
            const double leaving = std::asin(std::clamp(std::sin(incidence) / index, -1.0, 1.0));
            at -= normal * (v.strength * v.bezel * std::tan(incidence - leaving));
        }
        const double middle = std::clamp(1 - std::hypot((p - centre).x() / half.x(), (p - centre).y() / half.y()), 0.0, 1.0);
        return centre + (at - centre) * (1 - 0.5 * v.lens * middle);
    };
    out.at = {refracted(v.refractiveIndex - 0.05 * v.dispersion), refracted(v.refractiveIndex),
              refracted(v.refractiveIndex + 0.05 * v.dispersion)};
    out.shade = 1 - 0.25 * std::clamp(v.bodyShade, 0.0, 1.0);
    return out;
}

} // namespace varnel::vexa_kit
