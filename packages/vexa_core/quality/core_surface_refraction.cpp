/*
 * Copies, fades, prints and serializes the parameters of a refraction. A fade is a copyWith that
 * replaces lens and strength with scaled values, so the remaining fields carry over from the
 * source. Hashing takes in the model as well, although the JSON form leaves it out.
 */
#include "vexa_core/quality/core_surface_refraction.h"

#include "base/number_text.h"
#include "vexa_core/quality/core_surface_dissolve.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

CoreSurfaceRefraction CoreSurfaceRefraction::copyWith(const Changes& changes) const
{
    // Fields that Changes does not offer, such as bezel and model, survive through this copy. An
    // unset change keeps the current value, while an explicit 0 is applied.
    CoreSurfaceRefraction copy = *this;
    copy.dispersion = changes.dispersion.value_or(dispersion);
    copy.lens = changes.lens.value_or(lens);
    copy.strength = changes.strength.value_or(strength);
    return copy;
}

CoreSurfaceRefraction CoreSurfaceRefraction::dissolvedAt(double t) const
{
    if (t >= 1)
        return *this;
    // With t = 0.25, a lens of 0.4 becomes 0.1; at t = 0 or below both finite quantities reach 0
    // but the bezel keeps its width.
    return copyWith({.lens = CoreSurfaceDissolve::scaled(lens, t), .strength = CoreSurfaceDissolve::scaled(strength, t)});
}

QString CoreSurfaceRefraction::toString() const
{
    return QStringLiteral("CoreSurfaceRefraction(bezel: %1, strength: %2, index: %3, dispersion: %4, lens: %5, "
                          "fallbackBlurAdd: %6, model: %7)")
            .arg(varnel::realText(bezel), varnel::realText(strength), varnel::realText(refractiveIndex),
                 varnel::realText(dispersion), varnel::realText(lens), varnel::realText(fallbackBlurAdd), enumName(model));
}

varnel::Json CoreSurfaceRefraction::toJson() const
{
    return varnel::Json{{"bezel", bezel}, {"strength", strength}, {"refractiveIndex", refractiveIndex}, {"dispersion", dispersion}, {"lens", lens}, {"fallbackBlurAdd", fallbackBlurAdd}};
}

size_t qHash(const CoreSurfaceRefraction& refraction, size_t seed)
{
    return qHashMulti(seed, refraction.bezel, refraction.strength, refraction.refractiveIndex, refraction.dispersion,
                      refraction.lens, refraction.fallbackBlurAdd, int(refraction.model));
}

void PrintTo(const CoreSurfaceRefraction& refraction, std::ostream* out) { *out << refraction.toString().toStdString(); }

} // namespace varnel::vexa_core
