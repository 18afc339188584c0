#include "vexa_kit/surface/surface_backdrop.h"

namespace varnel::vexa_kit {

QRectF surfaceRectInBackdropPixels(const QSizeF& size, const QTransform& transform, double devicePixelRatio)
{
    const QRectF mapped = transform.mapRect(QRectF(QPointF(0, 0), size));
    return QRectF(QPointF(mapped.left() * devicePixelRatio, mapped.top() * devicePixelRatio),
                  QPointF(mapped.right() * devicePixelRatio, mapped.bottom() * devicePixelRatio));
}

std::array<float, 14> surfaceBackdropUniforms(const std::optional<vexa_core::CoreSurfaceRefraction>& refraction,
                                              double cornerRadius, double devicePixelRatio, const QRectF& rect,
                                              double bodyShade)
{
    std::array<float, 14> uniforms{};
    uniforms[2] = float(refraction ? refraction->bezel : 0);
    uniforms[3] = float(cornerRadius * devicePixelRatio);
    uniforms[4] = float(refraction ? refraction->strength : 0);
    uniforms[5] = float(refraction ? refraction->refractiveIndex : 1);
    uniforms[6] = float(refraction ? refraction->dispersion : 0);
    uniforms[7] = float(rect.left());
    uniforms[8] = float(rect.top());
    uniforms[9] = float(rect.width());
    uniforms[10] = float(rect.height());
    uniforms[11] = float(refraction ? refraction->lens : 0);
    uniforms[12] = 0;
    uniforms[13] = float(bodyShade);
    return uniforms;
}

} // namespace varnel::vexa_kit
