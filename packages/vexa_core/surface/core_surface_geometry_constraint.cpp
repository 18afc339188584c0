/*
 * Applies a surface style's limits to radii and shadows. A radius is found on a ladder of 17 steps
 * and its position is carried over proportionally to the stretch between the style's minimum and
 * maximum. Shadows are rebuilt layer by layer, with the stored brightness deciding whether they
 * are strengthened. The adapting methods return a changed copy, so a constraint is first fitted to
 * the display and mode and then used for bending.
 */
#include "vexa_core/surface/core_surface_geometry_constraint.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>
#include <ostream>

namespace varnel::vexa_core {

namespace {

constexpr double kPill = 9999;
// Dark backgrounds swallow shadows; they are drawn four times as strong there.
constexpr double kDarkShadowFactor = 4;
// Index of the last ladder step; it must change together with the length of the table.
constexpr int kLastStep = 16;

// The step nearest to r; on a tie the lower step wins.
int nearestStep(double r)
{
    const auto& steps = CoreSurfaceGeometryConstraint::radiusSteps();
    int best = 0;
    // The strict comparison keeps the earlier step: 18 lies 2 away from both 16 and 20 and goes to
    // 16. Values beyond the ends go to the first or last step.
    for (int i = 1; i <= kLastStep; ++i) {
        if (std::abs(steps[size_t(i)] - r) < std::abs(steps[size_t(best)] - r))
            best = i;
    }
    return best;
}

size_t hashLayers(const CoreShadowLayers& layers)
{
    // Starts from the count and feeds each hash into the next, so the order of the layers matters,
    // as it does for equality.
    size_t hash = qHashMulti(0, layers.size());
    for (const CoreShadowLayer& layer : layers)
        hash = qHashMulti(hash, qHash(layer));
    return hash;
}

// A present value is mixed with a seed of 1, to keep a present 0 apart from an absent value.
size_t hashOptional(const std::optional<double>& value) { return value ? qHashMulti(1, *value) : size_t(0); }

} // namespace

const std::array<double, 17>& CoreSurfaceGeometryConstraint::radiusSteps()
{
    static constexpr std::array<double, 17> steps{2, 4, 6, 8, 10, 12, 14, 16, 20, 24, 28, 32, 36, 40, 48, 56, 64};
    return steps;
}

bool CoreSurfaceGeometryConstraint::bendsNothingButAlpha() const
{
    // The optionals are tested for presence, not value: a maximum radius of 0 counts as a bend.
    // Density is not looked at.
    return !radiusMin && !radiusMax && !minStrokeWidth && !shadowOffset && !shadowOpacity && !auxiliaryLength
            && shadowBlurScale == 1 && !mirrorShadows && surfaceRim.isEmpty() && injectedCast.isEmpty();
}

bool CoreSurfaceGeometryConstraint::isIdentity() const
{
    // Since density is ignored here as well, an identity may still be unequal to the default
    // constraint.
    return bendsNothingButAlpha() && brightness == CoreBrightness::light && hairline == 0.5 && activeBoundary == 1.5;
}

CoreSurfaceGeometryConstraint CoreSurfaceGeometryConstraint::atDevicePixelRatio(double ratio) const
{
    // NaN fails every comparison and needs its own test to count as a fine display. A ratio of 1.5
    // gives 1 for both widths.
    const bool fine = ratio >= 2 || std::isnan(ratio);
    const double wantedHairline = fine ? 0.5 : 1.0;
    const double wantedBoundary = fine ? 1.5 : 1.0;
    if (hairline == wantedHairline && activeBoundary == wantedBoundary)
        return *this;
    return copyWith({.activeBoundary = wantedBoundary, .hairline = wantedHairline});
}

CoreSurfaceGeometryConstraint CoreSurfaceGeometryConstraint::atBrightness(CoreBrightness wanted) const
{
    return brightness == wanted ? *this : copyWith({.brightness = wanted});
}

CoreSurfaceGeometryConstraint CoreSurfaceGeometryConstraint::copyWith(const Changes& changes) const
{
    // Starting from a full copy carries along the fields that cannot be changed here.
    CoreSurfaceGeometryConstraint copy = *this;
    copy.activeBoundary = changes.activeBoundary.value_or(activeBoundary);
    copy.brightness = changes.brightness.value_or(brightness);
    copy.hairline = changes.hairline.value_or(hairline);
    return copy;
}

CoreBorderRadius CoreSurfaceGeometryConstraint::borderRadius(const CoreBorderRadius& corners) const
{
    // Only this path returns the corners untouched. Beyond it, even a style that bends just
    // shadows turns a negative radius into 0 and one above 9999 into 9999.
    if (bendsNothingButAlpha())
        return corners;
    return CoreBorderRadius{radius(corners.topLeft), radius(corners.topRight), radius(corners.bottomLeft),
                            radius(corners.bottomRight)};
}

double CoreSurfaceGeometryConstraint::radius(double r) const
{
    // Square corners stay square even if the style has a minimum radius; NaN ends up here too.
    if (!(r > 0))
        return 0;
    // Tested before the pill case, so that a maximum of 0 squares pills as well.
    if (radiusMax == 0.0)
        return 0;
    if (r >= kPill)
        return kPill;
    if (!radiusMin && !radiusMax)
        return r;
    // With a minimum of 8 and a maximum of 24, lo is 3 and hi is 9. A radius of 20 is step 8,
    // halfway up the ladder, so the index is 3 + 0.5 × 6 = 6 and the result 14. A missing limit
    // leaves that end of the ladder in place.
    const int s = nearestStep(r);
    const int lo = radiusMin ? nearestStep(*radiusMin) : 0;
    const int hi = radiusMax ? nearestStep(*radiusMax) : kLastStep;
    const double index = varnel::roundHalfAwayFromZero(lo + double(s) / kLastStep * (hi - lo));
    // The index already lies between lo and hi; the clamp guards the array access if the formula
    // changes.
    return radiusSteps()[size_t(std::clamp(int(index), 0, kLastStep))];
}

CoreEdgeInsets CoreSurfaceGeometryConstraint::insets(const CoreEdgeInsets& value) const
{
    // No style bends insets yet; a copy keeps the four values and the directional flag.
    return value;
}

CoreShadowLayers CoreSurfaceGeometryConstraint::shadow(const CoreShadowLayers& layers) const
{
    const bool dark = brightness == CoreBrightness::dark;
    // Dark mode alone is reason enough to rebuild the layers. The style's rim and cast layers play
    // no part here.
    if (layers.isEmpty() || (shadowBlurScale == 1 && !mirrorShadows && !shadowOffset && !shadowOpacity && !dark))
        return layers;
    const double dx = shadowOffset ? shadowOffset->dx : 0;
    const double dy = shadowOffset ? shadowOffset->dy : 0;
    CoreShadowLayers result;
    for (const CoreShadowLayer& layer : layers) {
        CoreShadowLayer adjusted = layer;
        adjusted.blurRadius = layer.blurRadius * shadowBlurScale;
        adjusted.offsetX = layer.offsetX + dx;
        adjusted.offsetY = layer.offsetY + dy;
        // The replacement comes first, then the dark factor, then the cap: 0.15 becomes 0.6 in
        // dark mode, and 0.3 becomes 1.
        adjusted.opacity = std::min(shadowOpacity.value_or(layer.opacity) * (dark ? kDarkShadowFactor : 1), 1.0);
        result.append(adjusted);
        // The twin is made from the adjusted layer, so the style's shift is mirrored too: an
        // offset of (0, 4) shifted by (2, 0) gives (2, 4) and (-2, -4). Inset layers get no twin.
        if (mirrorShadows && !adjusted.inset) {
            CoreShadowLayer twin = adjusted;
            twin.offsetX = -adjusted.offsetX;
            twin.offsetY = -adjusted.offsetY;
            result.append(twin);
        }
    }
    return result;
}

CoreShadowLayers CoreSurfaceGeometryConstraint::strengthen(const CoreShadowLayers& layers) const
{
    // Uses the same factor as the full shadow treatment, so layers should go through only one of
    // the two in dark mode: 0.05 would become 0.2 and then 0.8.
    if (layers.isEmpty() || brightness != CoreBrightness::dark)
        return layers;
    CoreShadowLayers result = layers;
    for (CoreShadowLayer& layer : result)
        layer.opacity = std::min(layer.opacity * kDarkShadowFactor, 1.0);
    return result;
}

size_t qHash(const CoreSurfaceGeometryConstraint& c, size_t seed)
{
    // Covers each field that equality compares; the optional offset hashes to 0 when absent.
    return qHashMulti(seed, hashOptional(c.radiusMin), hashOptional(c.radiusMax), hashOptional(c.minStrokeWidth),
                      c.shadowBlurScale, c.mirrorShadows, hashLayers(c.surfaceRim),
                      c.shadowOffset ? qHash(*c.shadowOffset) : size_t(0), hashOptional(c.shadowOpacity),
                      hashLayers(c.injectedCast), hashOptional(c.auxiliaryLength), int(c.density), int(c.brightness),
                      c.hairline, c.activeBoundary);
}

void PrintTo(const CoreSurfaceGeometryConstraint& c, std::ostream* out)
{
    // Layer lists are printed as counts, and shadow offset, auxiliary length and density not at
    // all, so unequal constraints can print alike.
    const auto text = [](const std::optional<double>& value) {
        return (value ? varnel::realText(*value) : QStringLiteral("null")).toStdString();
    };
    *out << "CoreSurfaceGeometryConstraint(radiusMin: " << text(c.radiusMin) << ", radiusMax: " << text(c.radiusMax)
         << ", minStrokeWidth: " << text(c.minStrokeWidth) << ", shadowBlurScale: " << c.shadowBlurScale
         << ", mirrorShadows: " << c.mirrorShadows << ", surfaceRim: " << c.surfaceRim.size()
         << " layers, shadowOpacity: " << text(c.shadowOpacity) << ", injectedCast: " << c.injectedCast.size()
         << " layers, brightness: " << toString(c.brightness).toStdString() << ", hairline: " << c.hairline
         << ", activeBoundary: " << c.activeBoundary << ")";
}

} // namespace varnel::vexa_core
