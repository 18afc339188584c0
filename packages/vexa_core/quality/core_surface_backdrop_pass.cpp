/*
 * Fades, prints and hashes a bundle of backdrop effects. Fading leans on CoreSurfaceDissolve for
 * plain numbers and on the refraction's own dissolvedAt, so both follow the same clamped progress.
 * Absent optional values stay absent through a fade rather than turning into neutral numbers.
 */
#include "vexa_core/quality/core_surface_backdrop_pass.h"

#include "base/number_text.h"
#include "vexa_core/quality/core_surface_dissolve.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

namespace {

QString optionalText(const std::optional<double>& value)
{
    return value ? varnel::realText(*value) : QStringLiteral("null");
}

std::optional<double> towardIdentity(const std::optional<double>& value, double t)
{
    return value ? std::optional(CoreSurfaceDissolve::towardIdentity(*value, t)) : std::nullopt;
}

} // namespace

CoreSurfaceBackdropPass CoreSurfaceBackdropPass::dissolvedAt(double t) const
{
    if (t >= 1)
        return *this;
    // Frost is left out of the initializer and so falls back to nullopt for any t below 1. At t =
    // 0.5 a blur of 20 becomes 10 and a saturation of 1.8 becomes 1.4.
    return CoreSurfaceBackdropPass{
            .blur = CoreSurfaceDissolve::scaled(blur, t),
            .saturation = towardIdentity(saturation, t),
            .brightness = towardIdentity(brightness, t),
            .refraction = refraction ? std::optional(refraction->dissolvedAt(t)) : std::nullopt,
            .bodyShade = CoreSurfaceDissolve::scaled(bodyShade, t),
    };
}

QString CoreSurfaceBackdropPass::toString() const
{
    return QStringLiteral("CoreSurfaceBackdropPass(blur: %1, saturation: %2, brightness: %3, frost: %4, refraction: %5, "
                          "bodyShade: %6)")
            .arg(varnel::realText(blur), optionalText(saturation), optionalText(brightness), optionalText(frost),
                 refraction ? refraction->toString() : QStringLiteral("null"), varnel::realText(bodyShade));
}

size_t qHash(const CoreSurfaceBackdropPass& pass, size_t seed)
{
    // Mixing in a 1 for present values keeps a present 0 from simply hashing like an absent value.
    const auto hashOptional = [](const std::optional<double>& value) { return value ? qHashMulti(1, *value) : size_t(0); };
    return qHashMulti(seed, pass.blur, hashOptional(pass.saturation), hashOptional(pass.brightness),
                      hashOptional(pass.frost), pass.refraction ? qHash(*pass.refraction) : size_t(0), pass.bodyShade);
}

void PrintTo(const CoreSurfaceBackdropPass& pass, std::ostream* out) { *out << pass.toString().toStdString(); }

} // namespace varnel::vexa_core
