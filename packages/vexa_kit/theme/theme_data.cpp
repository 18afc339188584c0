/*
 * Builds, derives, blends and compares theme values, and turns their surface settings into the
 * token for a surface. Brightness is worked out from the surface colour, and copyWith and lerp
 * feed it back in when they resolve a colour scheme. surfaceFor tries the nested materials first,
 * then the functional one, then the token contentMaterial assembles from the separate surface
 * fields. The fields are listed by hand in copyWith, lerp, operator== and qHash, so a new field
 * has to be added to each of them.
 */
#include "vexa_kit/theme/theme_data.h"

#include "base/number_text.h"
#include "vexa_core/color/core_contrast.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"

#include <QHashFunctions>
#include <cmath>
#include <ostream>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// Equal ends, two absent ones included, come back unchanged. Otherwise an absent end counts as 0:
// from absent to 20 at t = 0.25 gives 0 + 20 * 0.25 = 5.
std::optional<double> lerpOptional(const std::optional<double>& a, const std::optional<double>& b, double t)
{
    if (a == b)
        return a;
    const double from = a.value_or(0);
    const double to = b.value_or(0);
    return from + (to - from) * t;
}

// For values that have no in-between: the result switches whole from a to b, and t = 0.5 already
// gives b. It is a reference to one of the arguments, so the callers copy it into a field of their
// own.
template <typename T>
const T& pick(const T& a, const T& b, double t)
{
    return t < 0.5 ? a : b;
}

// An empty change leaves the field alone. Where the field is itself an optional, the change is an
// optional of an optional, so a change that holds an empty optional clears the field.
template <typename T>
void apply(T& field, const std::optional<T>& change)
{
    if (change)
        field = *change;
}

QString optionalText(const std::optional<double>& value)
{
    return value ? varnel::realText(*value) : QStringLiteral("null");
}

// Keys of a hash come in no fixed order, so the entries are combined with an order-free sum.
size_t nestedHash(const std::optional<CoreNestedSurfaces>& nested)
{
    if (!nested)
        return 0;
    size_t sum = 0;
    for (auto it = nested->cbegin(); it != nested->cend(); ++it) {
        // The role seeds the hash of its tokens and each token seeds the next, so moving a token
        // to another role or depth alters the entry. Only the order of the roles is ignored.
        size_t entry = ::qHash(int(it.key()));
        for (const auto& token : it.value())
            entry = qHash(token, entry);
        sum += entry;
    }
    return sum;
}

} // namespace

ThemeData::ThemeData(ResolvedColorScheme colorScheme, CoreTypography typography)
    : colorScheme_(std::move(colorScheme)), typography_(std::move(typography))
{
}

ThemeData ThemeData::fromCore(const CoreThemeData& core)
{
    // Text scaling reaches both the typography and the icons, so they grow together. At exactly 1
    // the typography is copied as it is and the icon theme keeps its default.
    const double textScaling = core.textScaling();
    ThemeData theme(core.colorScheme().resolved(core.brightness()),
                    textScaling != 1.0 ? core.typography().scale(textScaling) : core.typography());
    theme.radiusScaling_ = core.radiusScaling();
    // Lengths follow the window (the adaptive scaler), never the core theme's size factor.
    theme.scaling_ = 1.0;
    if (textScaling != 1.0)
        theme.iconTheme_ = IconThemeProperties().scale(textScaling);
    return theme;
}

ThemeData ThemeData::copyWith(const Changes& changes) const
{
    ThemeData copy = *this;
    // A scheme has to be resolved before it is stored. The brightness used is the one this theme
    // shows now, read from its own surface colour and not from the incoming scheme.
    if (changes.colorScheme)
        copy.colorScheme_ = changes.colorScheme->resolved(coreBrightness());
    apply(copy.coreComponentTheme_, changes.coreComponentTheme);
    apply(copy.functionalSurface_, changes.functionalSurface);
    apply(copy.geometry_, changes.geometry);
    apply(copy.iconTheme_, changes.iconTheme);
    apply(copy.nestedSurfaces_, changes.nestedSurfaces);
    apply(copy.overlayMorph_, changes.overlayMorph);
    apply(copy.radiusScaling_, changes.radiusScaling);
    apply(copy.scaling_, changes.scaling);
    apply(copy.surfaceBackdropBrightness_, changes.surfaceBackdropBrightness);
    apply(copy.surfaceBlur_, changes.surfaceBlur);
    apply(copy.surfaceDrawsOwnEdge_, changes.surfaceDrawsOwnEdge);
    apply(copy.surfaceOpacity_, changes.surfaceOpacity);
    apply(copy.surfaceRefraction_, changes.surfaceRefraction);
    apply(copy.surfaceSaturation_, changes.surfaceSaturation);
    apply(copy.surfaceSheen_, changes.surfaceSheen);
    apply(copy.typography_, changes.typography);
    return copy;
}

// Switches at the same point as pick, so the brightness and the fields that cannot be blended
// change over in the same step.
CoreBrightness ThemeData::lerpBrightness(const ThemeData& a, const ThemeData& b, double t)
{
    return t < 0.5 ? a.coreBrightness() : b.coreBrightness();
}

ThemeData ThemeData::lerp(const ThemeData& a, const ThemeData& b, double t)
{
    // Token colours are pinned to the light preset first, so the blend always has two ARGB ends.
    const auto& light = CoreThemePresets::lightColorScheme();
    const CoreColorScheme blended = CoreColorScheme::lerp(a.colorScheme_.resolveTokensAgainst(light),
                                                          b.colorScheme_.resolveTokensAgainst(light), t);
    ThemeData theme(blended.resolved(lerpBrightness(a, b, t)), pick(a.typography_, b.typography_, t));
    theme.iconTheme_ = IconThemeProperties::lerp(a.iconTheme_, b.iconTheme_, t);
    // t is not clamped here, so a value outside 0 to 1 extrapolates. From 1.0 to 2.0, t = 0.25
    // gives 1.25 and t = 1.2 gives 2.2.
    theme.radiusScaling_ = a.radiusScaling_ + (b.radiusScaling_ - a.radiusScaling_) * t;
    theme.scaling_ = a.scaling_ + (b.scaling_ - a.scaling_) * t;
    theme.surfaceBlur_ = lerpOptional(a.surfaceBlur_, b.surfaceBlur_, t);
    theme.surfaceOpacity_ = lerpOptional(a.surfaceOpacity_, b.surfaceOpacity_, t);
    theme.surfaceSaturation_ = lerpOptional(a.surfaceSaturation_, b.surfaceSaturation_, t);
    theme.surfaceBackdropBrightness_ = lerpOptional(a.surfaceBackdropBrightness_, b.surfaceBackdropBrightness_, t);
    theme.coreComponentTheme_ = pick(a.coreComponentTheme_, b.coreComponentTheme_, t);
    theme.geometry_ = pick(a.geometry_, b.geometry_, t);
    theme.overlayMorph_ = pick(a.overlayMorph_, b.overlayMorph_, t);
    theme.surfaceSheen_ = pick(a.surfaceSheen_, b.surfaceSheen_, t);
    theme.surfaceDrawsOwnEdge_ = pick(a.surfaceDrawsOwnEdge_, b.surfaceDrawsOwnEdge_, t);
    theme.surfaceRefraction_ = pick(a.surfaceRefraction_, b.surfaceRefraction_, t);
    theme.functionalSurface_ = pick(a.functionalSurface_, b.functionalSurface_, t);
    theme.nestedSurfaces_ = pick(a.nestedSurfaces_, b.nestedSurfaces_, t);
    return theme;
}

ToolkitBrightness ThemeData::brightness() const
{
    const QColor surface = CoreColorToToolkit::toValue(colorScheme_.resolve(colorScheme_.surface()));
    const CoreColor opaque = CoreColor(surface.rgba());
    const double luminance = CoreContrast::relativeLuminance(opaque);
    // Exactly 0.5 counts as light. NaN is tested on its own because it fails the comparison and
    // would otherwise come out as dark.
    return std::isnan(luminance) || luminance >= 0.5 ? ToolkitBrightness::light : ToolkitBrightness::dark;
}

CoreBrightness ThemeData::coreBrightness() const
{
    return brightness() == ToolkitBrightness::dark ? CoreBrightness::dark : CoreBrightness::light;
}

std::optional<CoreSurfaceToken> ThemeData::surfaceFor(CoreSurfaceRole role, int depth) const
{
    if (depth > 0 && nestedSurfaces_) {
        const auto it = nestedSurfaces_->constFind(role);
        // Depth 1 takes the first token, and depths past the end keep the last: with two tokens,
        // depth 5 gives min(4, 1) = 1. An empty list must be skipped, as its last index would be
        // -1; the role then falls through to the choices below.
        if (it != nestedSurfaces_->cend() && !it->isEmpty())
            return it->at(std::min<qsizetype>(depth - 1, it->size() - 1));
    }
    if (role == CoreSurfaceRole::functional && functionalSurface_)
        return functionalSurface_;
    return contentMaterial();
}

std::optional<CoreSurfaceToken> ThemeData::contentMaterial() const
{
    // Saturation, backdrop brightness or the edge flag alone make no material; they only refine
    // one that blur, opacity or sheen has called for.
    if (!surfaceBlur_ && !surfaceOpacity_ && !surfaceSheen_)
        return std::nullopt;
    const double opacity = surfaceOpacity_.value_or(1);
    // An opacity of 0.9 without blur is glass, while blur 0 with opacity 1 is flat. A material
    // that has only a sheen is flat too.
    const bool glass = surfaceBlur_.value_or(0) > 0 || opacity < 1;
    CoreSurfaceToken token;
    token.type = glass ? SurfaceType::glass : SurfaceType::flat;
    token.elevation = 0;
    token.opacity = CoreSurfaceOpacity{opacity, opacity};
    token.blurRadius = surfaceBlur_;
    token.saturation = surfaceSaturation_.value_or(1);
    const double backdrop = surfaceBackdropBrightness_.value_or(1);
    token.backdropBrightness = CoreBackdropBrightness{backdrop, backdrop};
    token.sheen = surfaceSheen_;
    // The edge flag takes effect only together with a sheen.
    token.drawsOwnEdge = surfaceDrawsOwnEdge_ && surfaceSheen_.has_value();
    return token;
}

bool ThemeData::operator==(const ThemeData& other) const
{
    return colorScheme_ == other.colorScheme_ && coreComponentTheme_ == other.coreComponentTheme_
           && typography_ == other.typography_ && radiusScaling_ == other.radiusScaling_ && scaling_ == other.scaling_
           && iconTheme_ == other.iconTheme_ && surfaceOpacity_ == other.surfaceOpacity_
           && surfaceBlur_ == other.surfaceBlur_ && surfaceSaturation_ == other.surfaceSaturation_
           && surfaceBackdropBrightness_ == other.surfaceBackdropBrightness_ && surfaceSheen_ == other.surfaceSheen_
           && surfaceDrawsOwnEdge_ == other.surfaceDrawsOwnEdge_ && overlayMorph_ == other.overlayMorph_
           && surfaceRefraction_ == other.surfaceRefraction_ && functionalSurface_ == other.functionalSurface_
           && nestedSurfaces_ == other.nestedSurfaces_ && geometry_ == other.geometry_;
}

QString ThemeData::toString() const
{
    return QStringLiteral("ThemeData(colorScheme: %1, radiusScaling: %2, scaling: %3, iconTheme: %4, surfaceOpacity: %5, "
                          "surfaceBlur: %6)")
            .arg(colorScheme_.toString(), varnel::realText(radiusScaling_), varnel::realText(scaling_),
                 iconTheme_.toString(), optionalText(surfaceOpacity_), optionalText(surfaceBlur_));
}

size_t qHash(const ThemeData& theme, size_t seed)
{
    // An absent value still mixes in -1, so each field takes its turn in the seed chain whether it
    // is set or not.
    auto opt = [](const auto& value, size_t s) { return value ? qHash(*value, s) : ::qHash(-1, s); };
    seed = qHash(static_cast<const CoreColorScheme&>(theme.colorScheme()), seed);
    seed = theme.coreComponentTheme() ? qHash(*theme.coreComponentTheme(), seed) : ::qHash(-1, seed);
    seed = qHash(theme.typography(), seed);
    seed = ::qHash(theme.radiusScaling(), seed);
    seed = ::qHash(theme.scaling(), seed);
    seed = qHash(theme.iconTheme(), seed);
    // Absent is hashed as -1 and so stays apart from a set 0, which means something else for
    // opacity and blur.
    for (const auto& value : {theme.surfaceOpacity(), theme.surfaceBlur(), theme.surfaceSaturation(),
                              theme.surfaceBackdropBrightness()})
        seed = ::qHash(value.value_or(-1), seed);
    seed = opt(theme.surfaceSheen(), seed);
    seed = ::qHash(theme.surfaceDrawsOwnEdge(), seed);
    seed = opt(theme.overlayMorph(), seed);
    seed = opt(theme.surfaceRefraction(), seed);
    seed = opt(theme.functionalSurface(), seed);
    seed = ::qHash(nestedHash(theme.nestedSurfaces()), seed);
    seed = qHash(theme.geometry(), seed);
    seed = ::qHash(theme.reduceTransparency(), seed);
    seed = ::qHash(int(theme.surfaceQuality()), seed);
    return seed;
}

void PrintTo(const ThemeData& theme, std::ostream* out)
{
    *out << theme.toString().toStdString();
}

} // namespace varnel::vexa_kit
