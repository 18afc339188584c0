#pragma once
// The refracting backdrop's values and what it hands its shader: where the surface lies in the
// backdrop image and the float uniforms by slot (named uniforms of shaders/surface_refraction.frag,
// which BackdropPass runs after the blur and colour matrix).

#include "vexa_kit/app/surface_refraction_program.h"

#include "vexa_core/quality/core_surface_refraction.h"

#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>

namespace varnel::vexa_kit {

// The box (0, 0)–`size` mapped through `transform` (its bounding box), in device pixels.
QRectF surfaceRectInBackdropPixels(const QSizeF& size, const QTransform& transform, double devicePixelRatio);

// Slots 0 and 1 (the filtered image's size) are the platform's and stay 0 here; then bezel, corner
// radius in device pixels, strength, refractive index, dispersion, the rect's left, top, width and
// height, lens, 0 and the body shade. Without a refraction its values are 0 (the index 1).
std::array<float, 14> surfaceBackdropUniforms(const std::optional<vexa_core::CoreSurfaceRefraction>& refraction,
                                              double cornerRadius, double devicePixelRatio, const QRectF& rect,
                                              double bodyShade);

// A refraction as BackdropPass reads it (bezel, strength, refractiveIndex, dispersion, lens); null
// for none.
QVariant backdropRefractionMap(const std::optional<vexa_core::CoreSurfaceRefraction>& refraction);

// The blur and colour filter of a pass (its material).
struct BackdropMaterial {
    double blur = 0;
    double saturation = 1;
    double brightness = 1;

    bool operator==(const BackdropMaterial&) const = default;
};

// The six values of a refracting backdrop and their setters' rules: each setter says whether it
// stored a value (and so whether the backdrop must be drawn again). The shader is made from the
// program on first use and dropped when a new program comes.
class SurfaceBackdrop {
public:
    using Material = std::shared_ptr<const BackdropMaterial>;

    // The identical material does nothing; an equal one is not stored; a different one is.
    bool setMaterial(const Material& material);
    // The identical program does nothing; another is stored and the shader made from the old one is
    // dropped.
    bool setProgram(const std::optional<BakedShader>& program);
    bool setRefraction(const std::optional<vexa_core::CoreSurfaceRefraction>& refraction);
    // Stored when different; a NaN counts as different.
    bool setBodyShade(double bodyShade);
    bool setCornerRadius(double cornerRadius);
    bool setDevicePixelRatio(double devicePixelRatio);

    const Material& material() const { return material_; }
    const std::optional<BakedShader>& program() const { return program_; }
    const std::optional<vexa_core::CoreSurfaceRefraction>& refraction() const { return refraction_; }
    double bodyShade() const { return bodyShade_; }
    double cornerRadius() const { return cornerRadius_; }
    double devicePixelRatio() const { return devicePixelRatio_; }

    // The shader for the present program, made now when there is none yet; none without a program.
    std::optional<QUrl> shader();
    bool holdsShader() const { return shader_.has_value(); }

private:
    Material material_;
    std::optional<BakedShader> program_;
    std::optional<vexa_core::CoreSurfaceRefraction> refraction_;
    double bodyShade_ = 0;
    double cornerRadius_ = 0;
    double devicePixelRatio_ = 1;
    std::optional<QUrl> shader_;
};

} // namespace varnel::vexa_kit
