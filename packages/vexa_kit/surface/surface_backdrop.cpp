/*
 * Turns a surface's geometry and refraction into shader input and keeps the backdrop values
 * between updates. Free functions do the conversions; the class stores one value per setter and
 * returns whether it stored it, so a caller can skip work that depends on it. The program setter
 * and the shader getter share a lazily filled cache: storing a program empties it and the next
 * read fills it.
 */
#include "vexa_kit/surface/surface_backdrop.h"

namespace varnel::vexa_kit {

QRectF surfaceRectInBackdropPixels(const QSizeF& size, const QTransform& transform, double devicePixelRatio)
{
    const QRectF mapped = transform.mapRect(QRectF(QPointF(0, 0), size));
    // Corners are scaled rather than sizes: 100 × 50 moved by (10, 20) at ratio 2 maps to (10,
    // 20)–(110, 70) and gives (20, 40)–(220, 140).
    return QRectF(QPointF(mapped.left() * devicePixelRatio, mapped.top() * devicePixelRatio),
                  QPointF(mapped.right() * devicePixelRatio, mapped.bottom() * devicePixelRatio));
}

std::array<float, 14> surfaceBackdropUniforms(const std::optional<vexa_core::CoreSurfaceRefraction>& refraction,
                                              double cornerRadius, double devicePixelRatio, const QRectF& rect,
                                              double bodyShade)
{
    std::array<float, 14> uniforms{};
    uniforms[2] = float(refraction ? refraction->bezel : 0);
    // The radius is scaled here, 12 at ratio 1.5 giving 18, while `rect` is written as it comes
    // and so must already be in device pixels.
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

QVariant backdropRefractionMap(const std::optional<vexa_core::CoreSurfaceRefraction>& refraction)
{
    // A variant holding nullptr reaches QML as null; an empty QVariant would arrive as undefined.
    if (!refraction)
        return QVariant::fromValue(nullptr);
    return QVariantMap{{QStringLiteral("bezel"), refraction->bezel},
                       {QStringLiteral("strength"), refraction->strength},
                       {QStringLiteral("refractiveIndex"), refraction->refractiveIndex},
                       {QStringLiteral("dispersion"), refraction->dispersion},
                       {QStringLiteral("lens"), refraction->lens}};
}

namespace {

bool storeReal(double& field, double value)
{
    // NaN compares unequal to itself, so a NaN is always stored.
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

bool SurfaceBackdrop::setMaterial(const Material& material)
{
    if (material == material_)
        return false;
    // Compares the values behind two different pointers, so a caller may build a new material each
    // time and still get false when nothing changed. The old pointer then stays.
    if (material && material_ && *material == *material_)
        return false;
    material_ = material;
    return true;
}

bool SurfaceBackdrop::setProgram(const std::optional<BakedShader>& program)
{
    if (program == program_)
        return false;
    program_ = program;
    // The cached shader belongs to the old program; left in place, shader() would go on returning
    // it.
    shader_.reset();
    return true;
}

bool SurfaceBackdrop::setRefraction(const std::optional<vexa_core::CoreSurfaceRefraction>& refraction)
{
    if (refraction == refraction_)
        return false;
    refraction_ = refraction;
    return true;
}

bool SurfaceBackdrop::setBodyShade(double bodyShade) { return storeReal(bodyShade_, bodyShade); }
bool SurfaceBackdrop::setCornerRadius(double cornerRadius) { return storeReal(cornerRadius_, cornerRadius); }
bool SurfaceBackdrop::setDevicePixelRatio(double devicePixelRatio) { return storeReal(devicePixelRatio_, devicePixelRatio); }

std::optional<QUrl> SurfaceBackdrop::shader()
{
    if (!shader_ && program_)
        shader_ = program_->url;
    return shader_;
}

} // namespace varnel::vexa_kit
