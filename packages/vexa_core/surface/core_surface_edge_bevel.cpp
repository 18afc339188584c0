/*
 * Turns the bevel's numbers into things to draw: three inset shadow layers, and the stops of a
 * sweep gradient for the rim. Both take their direction from the light angle, measured clockwise
 * from straight up with y pointing down. The sweep walks the corners of the rounded rectangle,
 * takes the brightness from the direction the edge faces, and places it at the angle where that
 * point is seen from the centre. The rim's width and intensity only decide whether there is a rim;
 * they do not scale the stops' alpha.
 */
#include "vexa_core/surface/core_surface_edge_bevel.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

namespace varnel::vexa_core {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
// The bevel's proportions: the edge layers blur by 0.67 of the thickness and pull in by a third of it;
// the shaded edge is 0.4 of the lit one and the glow 0.73; the glow pulls in by a third of its spread.
constexpr double kEdgeBlur = 0.67;
constexpr double kShadedShare = 0.4;
constexpr double kGlowShare = 0.73;
// Each corner arc is sampled every 11.25°, both ends included.
constexpr int kArcSamples = 9;
constexpr double kArcStep = 11.25;

} // namespace

CoreShadowLayers CoreSurfaceEdgeBevel::toLayers() const
{
    const double theta = lightAngle * kDegree;
    // The offset points away from the light: at -45° and a thickness of 2 both dx and dy are about
    // 1.41, right and down. The shaded layer uses the opposite offset.
    const double dx = -std::sin(theta) * thickness;
    const double dy = std::cos(theta) * thickness;
    const double edgeSpread = -thickness / 3;
    return {
            CoreShadowLayer{.blurRadius = thickness * kEdgeBlur, .inset = true, .offsetX = dx, .offsetY = dy,
                            .opacity = lightIntensity, .spreadRadius = edgeSpread},
            CoreShadowLayer{.blurRadius = thickness * kEdgeBlur, .inset = true, .offsetX = -dx, .offsetY = -dy,
                            .opacity = lightIntensity * kShadedShare, .spreadRadius = edgeSpread},
            CoreShadowLayer{.blurRadius = glowSpread, .inset = true, .offsetX = 0, .offsetY = 0,
                            .opacity = lightIntensity * kGlowShare, .spreadRadius = -glowSpread / 3},
    };
}

bool CoreSurfaceEdgeBevel::drawsRim() const { return rimWidth > 0 && rimIntensity > 0; }

double CoreSurfaceEdgeBevel::rimAlphaAt(double angle) const
{
    if (!drawsRim())
        return 0;
    // The cosine is 1 facing the light, 0 at right angles and -1 facing away, so at most one of
    // the two parts below is non-zero. With light at -45°, an edge facing up gets 0.5 and one
    // facing down 0.4 × 0.5 = 0.2.
    const double c = std::cos((angle - lightAngle) * kDegree);
    const double lit = std::max(c, 0.0);
    const double shaded = std::max(-c, 0.0);
    return lit * lit + kShadedShare * shaded * shaded;
}

QList<CoreRimStop> CoreSurfaceEdgeBevel::rimSweep(double width, double height, double cornerRadius) const
{
    // The negated comparisons also turn away a NaN width or height.
    if (!drawsRim() || !(width > 0) || !(height > 0))
        return {};
    const double hw = width / 2;
    const double hh = height / 2;
    // The radius cannot exceed half the shorter side, or the arc centres would cross the middle:
    // 100 by 40 with a radius of 30 uses 20.
    const double r = std::clamp(cornerRadius, 0.0, std::min(hw, hh));
    // Arc centres relative to the middle, clockwise from the top right corner, each with the edge
    // direction at which its arc starts. The order matters, since the stops must come out with
    // rising angles.
    const struct {
        double cx, cy, start;
    } arcs[] = {{hw - r, -(hh - r), 0}, {hw - r, hh - r, 90}, {-(hw - r), hh - r, 180}, {-(hw - r), -(hh - r), 270}};

    // The sweep opens at the middle of the top edge. Straight edges need no samples of their own:
    // the edge direction, and so the alpha, is the same at both ends.
    QList<CoreRimStop> stops{{rimAlphaAt(0), 0}};
    for (const auto& arc : arcs) {
        for (int j = 0; j < kArcSamples; ++j) {
            // Here u is the direction the edge faces, while the angle below is where the point is
            // seen from the centre. For 200 by 100 with a radius of 20 the first sample has u = 0
            // at the point (80, -50), so the alpha for 0° sits at about 58°.
            const double u = arc.start + j * kArcStep;
            const double px = arc.cx + r * std::sin(u * kDegree);
            const double py = arc.cy - r * std::cos(u * kDegree);
            double angle = std::atan2(px, -py) / kDegree;
            // atan2 gives negative angles for the left half; adding 360 continues the clockwise
            // count.
            if (angle < 0)
                angle += 360;
            // Past the top again: the sweep must not run backwards.
            if (angle < stops.last().angle)
                angle = 360;
            stops.append({rimAlphaAt(u), angle});
        }
    }
    // Closing with the alpha of the first stop lets the gradient meet itself at the top without a
    // seam.
    if (stops.last().angle < 360)
        stops.append({rimAlphaAt(0), 360});
    return stops;
}

QString CoreSurfaceEdgeBevel::toString() const
{
    return QStringLiteral("CoreSurfaceEdgeBevel(thickness: %1, light: %2° at %3, glow: %4, rim: %5 at %6)")
            .arg(varnel::realText(thickness), varnel::realText(lightAngle), varnel::realText(lightIntensity),
                 varnel::realText(glowSpread), varnel::realText(rimWidth), varnel::realText(rimIntensity));
}

varnel::Json CoreSurfaceEdgeBevel::toJson() const
{
    return varnel::Json{{"thickness", thickness}, {"lightAngle", lightAngle}, {"lightIntensity", lightIntensity}, {"glowSpread", glowSpread}, {"rimWidth", rimWidth}, {"rimIntensity", rimIntensity}};
}

// Lists the fields by hand, as do the text and JSON forms; the defaulted equality picks up a new
// field by itself, these do not.
size_t qHash(const CoreSurfaceEdgeBevel& bevel, size_t seed)
{
    return qHashMulti(seed, bevel.thickness, bevel.lightAngle, bevel.lightIntensity, bevel.glowSpread, bevel.rimWidth,
                      bevel.rimIntensity);
}

void PrintTo(const CoreSurfaceEdgeBevel& bevel, std::ostream* out) { *out << bevel.toString().toStdString(); }

void PrintTo(const CoreRimStop& stop, std::ostream* out) { *out << "{alpha: " << stop.alpha << ", angle: " << stop.angle << "}"; }

} // namespace varnel::vexa_core
