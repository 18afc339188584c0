/*
 * Builds the glass edges, camera lenses and light reflections of a folding device as flat polygons
 * ready to paint. optics() fits each screen into its panel through _glassFrame, makes outlines
 * with _perimeter and hands them to one OpticalMesh per panel matrix. The mesh's lens and glass
 * methods send every polygon through _face, which projects it, drops it if it faces away and clips
 * it where asked. faces() then returns what is left in painting order. Reflections bypass the mesh
 * and are projected directly.
 */
#include "vexa_core/mockup/mockup_optics_projection.h"

#include "vexa_core/mockup/mockup_fold_geometry.h"
#include "vexa_core/mockup/mockup_value_text.h"
#include "vexa_core/mockup/mockup_viewport.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

namespace varnel::vexa_core {

using namespace mockup_fold_detail;

namespace {

constexpr double kOpticsPi = std::numbers::pi;
constexpr int kLensSteps = 40;
constexpr quint32 kGlassEdgeRgb = 0x42545B;
constexpr quint32 kLensCentreRgb = 0x080D14;

// One ring of the lens: level is the share of the lens's depth at which it lies, radius its share
// of the rect's half size, and rgb the colour of the band joining it to the ring before. The order
// of the table is therefore part of the shape.
struct LensLayer {
    double level;
    double radius;
    quint32 rgb;
};

// From the outside in: the bezel ring, the barrel, the bright chamfer and the darkening glass stack.
constexpr LensLayer kLensLayers[] = {{0.12, 1.0, 0x383B40}, {0.82, 1.0, 0x454950}, {1.0, 0.94, 0x787E87},
                                     {1.0, 0.82, 0x4C5058}, {0.86, 0.78, 0x242A32}, {0.88, 0.59, 0x15222E},
                                     {0.89, 0.44, 0x0C141C}};

// Each channel is scaled, rounded and clamped by itself, so a factor above 1 cannot spill into the
// neighbouring channel. 0x454950 at 0.5 becomes 0x232528.
quint32 shadedRgb(quint32 rgb, double factor)
{
    quint32 out = 0;
    for (int shift : {16, 8, 0}) {
        const double channel = std::clamp(std::round(((rgb >> shift) & 0xFF) * factor), 0.0, 255.0);
        out |= static_cast<quint32>(channel) << shift;
    }
    return out;
}

std::optional<MockupGlassReflection> reflection(const MockupFoldFace& face, const QList<MockupPoint>& outline,
                                                double turn, double z, const MockupPoint3& light)
{
    if (!face.visible || outline.isEmpty())
        return std::nullopt;
    // The product of sine and cosine is 0 when the face is seen straight on or turned by a right
    // angle or more, and peaks at 0.11 for a turn of 45 degrees.
    const double opacity = std::abs(std::sin(turn)) * 0.22 * std::max(0.0, std::cos(turn));
    if (opacity < 1e-4)
        return std::nullopt;
    const auto [lo, hi] = std::minmax_element(outline.begin(), outline.end(),
                                              [](const MockupPoint& a, const MockupPoint& b) { return a.x < b.x; });
    const double x0 = lo->x, x1 = hi->x, span = x1 - x0;
    // In a 52-point outline these are points 0 and 26, the starts of two diagonally opposite
    // corner arcs, so their mean lies near mid-height.
    const double midY = (outline[0].y + outline[outline.size() / 2].y) / 2;
    // The band slides across the face as it turns and shifts against the light's x. For an outline
    // from 0 to 100, a turn of 45 degrees and light.x of 0, the centre is 115 and the band runs
    // from 62 to 168, partly beyond the outline.
    const double centre = (x0 + x1) / 2 + (0.65 * std::sin(2 * turn) - 0.6 * light.x) * span;
    const double half = 0.53 * span;
    MockupGlassReflection out;
    out.opacity = opacity;
    // The two ends are offset vertically in opposite directions by the light's y, which tilts the
    // band.
    out.start = _atDepth(face.matrix, {centre - half, midY - light.y * half * 0.4}, z);
    out.end = _atDepth(face.matrix, {centre + half, midY + light.y * half * 0.4}, z);
    for (const MockupPoint& p : outline)
        out.outline.append(_atDepth(face.matrix, p, z));
    return out;
}

} // namespace

namespace mockup_fold_detail {

// Stacks rings from z0 towards z0 + dz and joins each to the one before with a band of quads, then
// closes the last ring with a disc. The sign of dz gives the direction the lens points.
void OpticalMesh::lens(const MockupRect& rect, double z0, double dz)
{
    // A lens pointing backwards is mirrored so its rings still wind towards the viewer.
    const double sigma = dz < 0 ? -1 : 1;
    // A radius of 1 touches the sides of the rect, since the cosine and sine are halved and
    // centred on 0.5; a rect that is not square gives an ellipse.
    const auto ring = [&](double r, double level) {
        QList<MockupPoint3> points;
        points.reserve(kLensSteps);
        for (int k = 0; k < kLensSteps; ++k) {
            const double phi = k * 2 * kOpticsPi / kLensSteps;
            points.append({rect.left + rect.width * (std::cos(phi) * r / 2 + 0.5),
                           rect.top + rect.height * (std::sin(phi) * r / 2 * sigma + 0.5), z0 + dz * level});
        }
        return points;
    };
    // The opening is the lens's inner rim at full height, already projected, because clipping
    // happens on screen after projection.
    QList<MockupPoint> aperture;
    for (const MockupPoint3& p : ring(0.82, 1.0))
        aperture.append(_atDepth(m_matrix, {p.x, p.y}, p.z));
    // The foot of the lens, on the surface at z0, from which the first band starts.
    QList<MockupPoint3> previous = ring(0.94, 0);
    for (const LensLayer& layer : kLensLayers) {
        const QList<MockupPoint3> current = ring(layer.radius, layer.level);
        // Only rings narrower than the rim lie inside the lens and can be hidden by it when seen
        // at a slant. The band ending on the rim itself is left whole.
        const std::optional<QList<MockupPoint>> clip =
            layer.radius < 0.82 ? std::optional<QList<MockupPoint>>(aperture) : std::nullopt;
        for (int k = 0; k < kLensSteps; ++k) {
            // The last quad joins back to point 0, closing the band.
            const int next = (k + 1) % kLensSteps;
            const double phi = (k + 0.5) * 2 * kOpticsPi / kLensSteps;
            // Shades each quad by the angle of its middle. With m_matrix[10] at 1 the factor runs
            // from about 0.65 to 1.03, and the sideways part fades as that entry shrinks.
            const double factor = (std::cos(phi) * m_matrix[10] - std::sin(phi) * 0.6) * 0.16 + 0.84;
            _face({current[k], previous[k], previous[next], current[next]}, shadedRgb(layer.rgb, factor), clip);
        }
        previous = current;
    }
    _face(previous, kLensCentreRgb, aperture);
}

// Builds only the side walls between base and base + thickness, one quad per outline segment; the
// flat front is not added here.
void OpticalMesh::glass(const QList<MockupPoint>& outline, double thickness, double base, std::optional<double> hinge)
{
    const auto onHinge = [&](const MockupPoint& p) { return hinge && std::abs(p.x - *hinge) < 1e-5; };
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const MockupPoint& a = outline[i];
        const MockupPoint& b = outline[(i + 1) % outline.size()];
        // Both ends must lie on the hinge line, so the seam between two halves gets no wall while
        // segments that merely touch it keep theirs. Without a hinge nothing is skipped.
        if (onHinge(a) && onHinge(b))
            continue;
        _face({{a.x, a.y, base + thickness}, {a.x, a.y, base}, {b.x, b.y, base}, {b.x, b.y, base + thickness}},
              kGlassEdgeRgb);
    }
}

void OpticalMesh::_face(const QList<MockupPoint3>& points, quint32 rgb, const std::optional<QList<MockupPoint>>& aperture)
{
    if (points.isEmpty())
        return;
    const MockupMatrix& m = m_matrix;
    QList<MockupPoint> projected;
    projected.reserve(points.size());
    double depth = 0;
    for (const MockupPoint3& p : points) {
        projected.append(_atDepth(m, {p.x, p.y}, p.z));
        // The matrix is stored by columns, so these four entries give the transformed z, which is
        // averaged over the corners below.
        depth += m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    }
    depth /= points.size();
    double area = 0;
    const MockupPoint& p0 = projected[0];
    // A fan of triangles from the first point sums to twice the signed area, so a 10 by 10 square
    // counts as 200 in size, with the sign given by its winding.
    for (qsizetype j = 1; j + 1 < projected.size(); ++j)
        area += cross({projected[j].x - p0.x, projected[j].y - p0.y},
                      {projected[j + 1].x - p0.x, projected[j + 1].y - p0.y});
    // Drops faces wound away from the viewer, edge-on or collapsed ones such as those from a
    // corner of radius 0, and areas that are not a number. Callers must therefore list points in
    // the winding that comes out positive.
    if (!(area > 1e-6))
        return;
    if (aperture) {
        projected = _throughAperture(projected, *aperture);
        if (projected.size() < 3)
            return;
    }
    // The depth comes from the whole face before clipping, so a trimmed face keeps its place in
    // the order.
    m_entries.append({depth, {projected, rgb}});
}

QList<MockupOpticalFace> OpticalMesh::faces() const
{
    QList<Entry> sorted = m_entries;
    // Smaller depths come first, so painting the list in order puts larger ones on top. The stable
    // sort keeps faces of equal depth in the order they were added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
    QList<MockupOpticalFace> out;
    out.reserve(sorted.size());
    for (const Entry& entry : sorted)
        out.append(entry.face);
    return out;
}

// Cuts the polygon against one aperture edge after another, keeping the side where the cross
// product is not negative. This holds only for a convex aperture wound so that its inside is that
// side. The result is empty when nothing lies within.
QList<MockupPoint> _throughAperture(QList<MockupPoint> polygon, const QList<MockupPoint>& aperture)
{
    for (qsizetype e = 0; e < aperture.size() && !polygon.isEmpty(); ++e) {
        const MockupPoint& a = aperture[e];
        const MockupPoint& b = aperture[(e + 1) % aperture.size()];
        const auto side = [&](const MockupPoint& p) { return cross({b.x - a.x, b.y - a.y}, {p.x - a.x, p.y - a.y}); };
        // A polygon wholly inside this edge needs no cut.
        if (std::all_of(polygon.begin(), polygon.end(), [&](const MockupPoint& p) { return side(p) >= 0; }))
            continue;
        QList<MockupPoint> kept;
        // Starting from the last point brings the closing edge into the walk as well.
        MockupPoint previous = polygon.last();
        double hPrevious = side(previous);
        for (const MockupPoint& p : polygon) {
            const double h = side(p);
            if ((hPrevious >= 0) != (h >= 0)) {
                // The share of the way to the crossing: distances 6 and -2 give 0.75. The divisor
                // cannot be 0, because exactly one of the two is negative.
                const double f = hPrevious / (hPrevious - h);
                kept.append({previous.x + (p.x - previous.x) * f, previous.y + (p.y - previous.y) * f});
            }
            if (h >= 0)
                kept.append(p);
            previous = p;
            hPrevious = h;
        }
        polygon = kept;
    }
    return polygon;
}

} // namespace mockup_fold_detail

// Fits the viewport in its own orientation first, then turns the result into the panel's, which is
// why width and height are swapped for odd quarter turns.
MockupGlassFrame MockupOpticsProjection::_glassFrame(const MockupViewport& viewport, double width, double height)
{
    const bool odd = viewport.foldPoseQuarterTurns() % 2 == 1;
    const double w = odd ? height : width;
    const double h = odd ? width : height;
    const MockupFrameFit fit = viewport.fitFrame(w, h);
    const double s = fit.scale;
    MockupGlassFrame frame;
    frame.screen = viewport.rectInFoldPose(fit.screen, w, h);
    const MockupCorners c = viewport.cornersInFoldPose();
    frame.corners = {c.topLeft * s, c.topRight * s, c.bottomRight * s, c.bottomLeft * s};
    // Camera bounds are scaled and moved by the screen's origin before turning: at scale 0.5 with
    // the screen at 10, a camera at 100 lands at 60.
    for (const MockupRect& r : viewport.cameraBounds())
        frame.lenses.append(viewport.rectInFoldPose(
            {fit.screen.left + r.left * s, fit.screen.top + r.top * s, r.width * s, r.height * s}, w, h));
    return frame;
}

MockupOptics MockupOpticsProjection::optics(const MockupViewport& coverViewport, const MockupViewport& innerViewport,
                                            double coverWidth) const
{
    const double W = m_pose.width, H = m_pose.height, Dp = m_pose.depth;
    // Nothing is drawn for a flat inner display or for a size that is zero, negative or not a
    // number.
    if (m_pose.innerFlat || !(W > 0) || !(H > 0) || !(Dp > 0))
        return {};
    const double t = 0.1 * Dp;
    const MockupGlassFrame inner = _glassFrame(innerViewport, W, H);
    const MockupGlassFrame cover = _glassFrame(coverViewport, coverWidth, H);
    const bool clamshell = coverViewport.profile().clamshell;

    OpticalMesh coverMesh(m_pose.cover.matrix);
    const QList<MockupPoint> coverOutline =
        _perimeter(cover.screen.left, cover.screen.width, cover.screen.height, cover.corners, cover.screen.top);
    coverMesh.glass(coverOutline, t);
    // The lens goes in just one place: on the cover for a clamshell, on the back of the right
    // panel otherwise.
    if (clamshell)
        for (const MockupRect& rect : cover.lenses)
            coverMesh.lens(rect, t, 0.63 * Dp);

    OpticalMesh rearMesh(m_pose.right.matrix);
    if (!clamshell) {
        // Half the lens's side, limited by both dimensions: H = 160 and W = 150 give 13.28 and
        // 10.8, so 10.8 is used. The square's right edge then lies 0.08 Dp inside the panel's.
        const double g = std::min(0.083 * H, 0.072 * W);
        // It starts on the back at -Dp and the negative depth points it away from the front, which
        // triggers the mirroring in lens().
        rearMesh.lens({W - 2 * g - 0.08 * Dp, 0.24 * H - g, 2 * g, 2 * g}, -Dp, -1.9 * Dp);
    }

    const MockupPoint3 light = _stageKeyLight(innerViewport.foldPoseQuarterTurns());
    const MockupRect& screen = inner.screen;
    // The inner screen is split at W / 2. Each half has square corners at the hinge so that the
    // two meet without a notch.
    const QList<MockupPoint> rightEdge =
        _perimeter(W / 2, screen.left + screen.width - W / 2, screen.height,
                   {0, inner.corners.topRight, inner.corners.bottomRight, 0}, screen.top);
    const QList<MockupPoint> leftEdge = _perimeter(screen.left, W / 2 - screen.left, screen.height,
                                                   {inner.corners.topLeft, 0, 0, inner.corners.bottomLeft}, screen.top);
    const auto innerGlass = [&](const MockupFoldFace& face, const QList<MockupPoint>& outline) {
        if (!face.visible)
            return QList<MockupOpticalFace>{};
        OpticalMesh mesh(face.matrix);
        // With its base at -t the glass ends at z = 0, the plane the two inner reflections are
        // drawn on. Passing W / 2 leaves the seam open.
        mesh.glass(outline, t, -t, W / 2);
        return mesh.faces();
    };

    MockupOptics out;
    out.rightReflection = reflection(m_pose.right, rightEdge, m_pose.yaw, 0, light);
    out.leftReflection = reflection(m_pose.left, leftEdge, m_pose.yaw + m_pose.hinge, 0, light);
    // The cover faces the opposite way to the left panel, hence half a turn less. With yaw 0 and a
    // hinge angle of pi the turn is 0 and no reflection results.
    out.coverReflection = reflection(m_pose.cover, coverOutline, m_pose.yaw + m_pose.hinge - kOpticsPi, t, light);
    out.rightGlass = innerGlass(m_pose.right, rightEdge);
    out.leftGlass = innerGlass(m_pose.left, leftEdge);
    // This list also holds the cover's glass edge, since both were added to the same mesh and are
    // sorted together by depth.
    out.coverLenses = coverMesh.faces();
    out.rearLens = rearMesh.faces();
    return out;
}

QString MockupOpticalFace::toString() const
{
    using namespace mockup_detail;
    // The colour is printed in hexadecimal without padding, so 0x080D14 reads "80d14".
    return recordText("MockupOpticalFace", {{"points", valueText(points)}, {"rgb", QString::number(rgb, 16)}});
}

QString MockupGlassReflection::toString() const
{
    using namespace mockup_detail;
    // Fields are listed alphabetically here, not in the order start to end.
    return recordText("MockupGlassReflection", {{"end", valueText(end)},
                                                {"start", valueText(start)},
                                                {"opacity", valueText(opacity)},
                                                {"outline", valueText(outline)}});
}

QString MockupGlassFrame::toString() const
{
    using namespace mockup_detail;
    return recordText("MockupGlassFrame",
                      {{"corners", valueText(corners)}, {"lenses", valueText(lenses)}, {"screen", valueText(screen)}});
}

QString MockupOptics::toString() const
{
    using namespace mockup_detail;
    return recordText("MockupOptics", {{"coverLenses", valueText(coverLenses)},
                                       {"coverReflection", valueText(coverReflection)},
                                       {"leftGlass", valueText(leftGlass)},
                                       {"leftReflection", valueText(leftReflection)},
                                       {"rearLens", valueText(rearLens)},
                                       {"rightGlass", valueText(rightGlass)},
                                       {"rightReflection", valueText(rightReflection)}});
}

// GoogleTest finds these PrintTo overloads through the namespace of their argument, so they must
// stay beside the types.
void PrintTo(const MockupOpticalFace& face, std::ostream* out) { *out << face.toString().toStdString(); }
void PrintTo(const MockupGlassReflection& reflection, std::ostream* out) { *out << reflection.toString().toStdString(); }
void PrintTo(const MockupGlassFrame& frame, std::ostream* out) { *out << frame.toString().toStdString(); }
void PrintTo(const MockupOptics& optics, std::ostream* out) { *out << optics.toString().toStdString(); }

} // namespace varnel::vexa_core
