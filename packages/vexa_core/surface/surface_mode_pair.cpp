/*
 * Implements text, JSON, hashing and printing for the light/dark pairs CoreSurfaceOpacity and
 * CoreBackdropBrightness. Both types hand their two numbers to the same detail helpers, so their
 * text differs only in the name put in front and their JSON has the same shape.
 */
#include "vexa_core/surface/surface_mode_pair.h"

#include "vexa_core/surface/core_backdrop_brightness.h"
#include "vexa_core/surface/core_surface_opacity.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

namespace detail {

QString modePairText(const char* name, double light, double dark)
{
    const QString type = QString::fromLatin1(name);
    // The comparison is exact: 0.5 and 0.5 give "SurfaceOpacity.same(0.5)", while values that
    // differ in the last bit take the long form. NaN equals nothing, itself included, so a pair of
    // NaNs is written in the long form too.
    if (light == dark)
        return type + QStringLiteral(".same(") + varnel::realText(light) + QLatin1Char(')');
    return type + QStringLiteral("(light: ") + varnel::realText(light) + QStringLiteral(", dark: ") + varnel::realText(dark)
            + QLatin1Char(')');
}

varnel::Json modePairJson(double light, double dark)
{
    return varnel::Json{{"light", light}, {"dark", dark}};
}

} // namespace detail

QString CoreSurfaceOpacity::toString() const { return detail::modePairText("SurfaceOpacity", light, dark); }
varnel::Json CoreSurfaceOpacity::toJson() const { return detail::modePairJson(light, dark); }
size_t qHash(const CoreSurfaceOpacity& opacity, size_t seed) { return qHashMulti(seed, opacity.light, opacity.dark); }
void PrintTo(const CoreSurfaceOpacity& opacity, std::ostream* out) { *out << opacity.toString().toStdString(); }

QString CoreBackdropBrightness::toString() const { return detail::modePairText("BackdropBrightness", light, dark); }
varnel::Json CoreBackdropBrightness::toJson() const { return detail::modePairJson(light, dark); }
size_t qHash(const CoreBackdropBrightness& brightness, size_t seed)
{
    return qHashMulti(seed, brightness.light, brightness.dark);
}
void PrintTo(const CoreBackdropBrightness& brightness, std::ostream* out) { *out << brightness.toString().toStdString(); }

} // namespace varnel::vexa_core
