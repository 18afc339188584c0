/*
 * Bends a colour scheme by working on its colours in OKLCh. The work gathers in one set of changes
 * that is applied to the scheme at the end: containers take the surface colour, accents make a
 * trip through OKLCh, and outlines move toward the lightness of the on-surface colour. Moving an
 * outline may leave its chroma out of reach for sRGB, so the chroma is then lowered by bisection
 * until the lightness holds.
 */
#include "vexa_core/surface/core_surface_color_constraint.h"

#include "base/failures.h"
#include "vexa_core/color/core_color_conversion.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>
#include <ostream>

namespace varnel::vexa_core {

namespace {

constexpr double kLightnessTolerance = 0.002;
// Each round halves the interval, so 20 rounds narrow a chroma of 0.2 to about 0.0000002.
constexpr int kBisectionRounds = 20;

// The result refers into the optional passed in and is valid only as long as that lives.
const CoreColor& required(const std::optional<CoreColor>& color, const char* slot)
{
    if (!color)
        throw varnel::StateError(QStringLiteral("the surface colour constraint needs the scheme's %1 colour")
                                       .arg(QLatin1String(slot)));
    return *color;
}

bool keepsLightness(double lightness, double chroma, double hue, double alpha)
{
    // A chroma that sRGB cannot hold is noticed by its effect: the lightness read back differs
    // from the one asked for.
    const CoreColor color = CoreColorConversion::oklchToColor(lightness, chroma, hue, alpha);
    return std::abs(CoreColorConversion::colorToOKLch(color).lightness - lightness) <= kLightnessTolerance;
}

// The largest chroma at this lightness and hue that survives the trip through sRGB without moving the
// lightness, found by bisection when the asked chroma does not.
double inGamutChroma(double lightness, double hue, double alpha, double chroma)
{
    if (keepsLightness(lightness, chroma, hue, alpha))
        return chroma;
    // Throughout the search high has failed the test, while low has passed it or is still the
    // initial 0, which is grey. Returning low therefore gives the last chroma known to hold, never
    // one that failed.
    double low = 0;
    double high = chroma;
    for (int round = 0; round < kBisectionRounds; ++round) {
        const double middle = (low + high) / 2;
        if (keepsLightness(lightness, middle, hue, alpha))
            low = middle;
        else
            high = middle;
    }
    return low;
}

CoreColor roundTrip(const CoreColor& color)
{
    // Hue, chroma and alpha go back as they were read; only a lightness outside 0..1 is pulled in.
    const OKLchComponents oklch = CoreColorConversion::colorToOKLch(color);
    return CoreColorConversion::oklchToColor(std::clamp(oklch.lightness, 0.0, 1.0), oklch.chroma, oklch.hue, oklch.alpha);
}

} // namespace

CoreColorScheme CoreSurfaceColorConstraint::apply(const CoreColorScheme& scheme) const
{
    // This exit comes before the checks below, so an incomplete scheme is accepted when nothing is
    // to be bent.
    if (emphasis == 0 && !flattenContainers)
        return scheme;
    // Both colours are demanded whichever bend is on: flattening alone still needs on-surface, and
    // emphasis alone still needs surface.
    const CoreColor& surface = required(scheme.surface(), "surface");
    const CoreColor& onSurface = required(scheme.onSurface(), "onSurface");

    CoreColorScheme::Changes changes;
    if (flattenContainers) {
        changes.surfaceContainerLow = surface;
        changes.surfaceContainer = surface;
        changes.surfaceContainerHigh = surface;
    }
    // The accents make the trip whenever anything is bent, even with an emphasis of 0.
    changes.primary = roundTrip(*scheme.primary());
    changes.secondary = roundTrip(*scheme.secondary());
    changes.tertiary = roundTrip(required(scheme.tertiary(), "tertiary"));

    if (emphasis != 0) {
        const double target = CoreColorConversion::colorToOKLch(onSurface).lightness;
        const auto emphasise = [&](const std::optional<CoreColor>& color) -> std::optional<CoreColor> {
            // Unlike the required colours, a missing outline colour raises no error and simply
            // yields no new value.
            if (!color)
                return std::nullopt;
            const OKLchComponents oklch = CoreColorConversion::colorToOKLch(*color);
            // Linear step toward the target: from 0.8 with a target of 0.2 and an emphasis of 0.5
            // the lightness becomes 0.5; an emphasis of 1 lands on the target.
            const double lightness = oklch.lightness + (target - oklch.lightness) * emphasis;
            // The chroma has to be fitted at the new lightness, because the range sRGB can show
            // changes with lightness.
            const double chroma = inGamutChroma(lightness, oklch.hue, oklch.alpha, oklch.chroma);
            return CoreColorConversion::oklchToColor(lightness, chroma, oklch.hue, oklch.alpha);
        };
        changes.outline = emphasise(scheme.outline());
        changes.outlineVariant = emphasise(scheme.outlineVariant());
        changes.outlineSubtle = emphasise(scheme.outlineSubtle());
    }
    return scheme.copyWith(changes);
}

size_t qHash(const CoreSurfaceColorConstraint& constraint, size_t seed)
{
    return qHashMulti(seed, constraint.emphasis, constraint.flattenContainers);
}

void PrintTo(const CoreSurfaceColorConstraint& constraint, std::ostream* out)
{
    *out << "CoreSurfaceColorConstraint(emphasis: " << constraint.emphasis
         << ", flattenContainers: " << constraint.flattenContainers << ")";
}

} // namespace varnel::vexa_core
