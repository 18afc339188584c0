/*
 * Answers questions about a surface material and turns it into text, JSON and a hash. opacityIn
 * and backdropBrightnessIn select one side of a light/dark pair, while usesTransparency considers
 * both opacities at once. withoutTransparency and copyWith leave the token as it is and return a
 * new one.
 */
#include "vexa_core/surface/core_surface_token.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

double CoreSurfaceToken::opacityIn(CoreBrightness brightness) const
{
    return brightness == CoreBrightness::dark ? opacity.dark : opacity.light;
}

double CoreSurfaceToken::backdropBrightnessIn(CoreBrightness brightness) const
{
    return brightness == CoreBrightness::dark ? backdropBrightness.dark : backdropBrightness.light;
}

bool CoreSurfaceToken::usesTransparency() const
{
    // Written as "not at least 1" so that NaN counts as transparent.
    return !(opacity.light >= 1) || !(opacity.dark >= 1) || blurRadius.has_value();
}

CoreSurfaceToken CoreSurfaceToken::withoutTransparency() const
{
    // Opacity, blur, saturation and backdrop brightness are not passed on and so take their
    // defaults. That gives opacity 1 in both modes and no blur, for which usesTransparency is
    // false.
    return CoreSurfaceToken{.type = type, .sheen = sheen, .drawsOwnEdge = drawsOwnEdge};
}

CoreSurfaceToken CoreSurfaceToken::copyWith(const Changes& changes) const
{
    CoreSurfaceToken token = *this;
    // An absent change means "keep", so a sheen can be replaced here but not removed.
    if (changes.sheen)
        token.sheen = changes.sheen;
    token.drawsOwnEdge = changes.drawsOwnEdge.value_or(drawsOwnEdge);
    return token;
}

QString CoreSurfaceToken::toString() const
{
    switch (type) {
    case SurfaceType::flat: return QStringLiteral("Surface.flat");
    case SurfaceType::tonal: return QStringLiteral("Surface.tonal(elevation: %1)").arg(elevation);
    case SurfaceType::glass: break;
    }
    // Glass leaves the switch by break and gets its text here, with "null" standing for no blur of
    // its own.
    return QStringLiteral("Surface.glass(opacity: %1, blur: %2)")
            .arg(opacity.toString(), blurRadius ? varnel::realText(*blurRadius) : QStringLiteral("null"));
}

varnel::Json CoreSurfaceToken::toJson() const
{
    return varnel::Json{{"type", varnel::toStd(enumName(type))},
                      {"elevation", elevation},
                      {"opacity", opacity.toJson()},
                      {"blurRadius", blurRadius ? varnel::Json(*blurRadius) : varnel::Json(nullptr)},
                      {"saturation", saturation},
                      {"backdropBrightness", backdropBrightness.toJson()},
                      {"sheen", sheen ? sheen->toJson() : varnel::Json(nullptr)},
                      {"drawsOwnEdge", drawsOwnEdge}};
}

size_t qHash(const CoreSurfaceToken& token, size_t seed)
{
    // Presence is hashed beside the value, so that no blur and a blur of 0 give different hash
    // input.
    return qHashMulti(seed, int(token.type), token.elevation, qHash(token.opacity), token.blurRadius.has_value(),
                      token.blurRadius.value_or(0), token.saturation, qHash(token.backdropBrightness),
                      token.sheen ? qHash(*token.sheen) : size_t(0), token.drawsOwnEdge);
}

void PrintTo(const CoreSurfaceToken& token, std::ostream* out) { *out << token.toString().toStdString(); }

} // namespace varnel::vexa_core
