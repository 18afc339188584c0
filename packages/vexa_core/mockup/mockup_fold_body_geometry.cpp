/*
 * Projects the solid parts of a folding device into flat polygons, using the matrices and sizes of
 * the stored pose, which no method changes. slabShells decides whether the keys face the viewer,
 * then has shell extrude each half into rings of points, join neighbouring rings into walls and
 * take hulls for the silhouettes. sideButtonOutlines and backingClip can also be called on their
 * own. Everything rests on _perimeter giving the same number of points in the same order for any
 * rectangle, so that point j of a front outline pairs with point j of its back outline and with
 * normal j.
 */
#include "vexa_core/mockup/mockup_fold_body_geometry.h"

#include "vexa_core/mockup/mockup_fold_geometry.h"
#include "vexa_core/mockup/mockup_value_text.h"
#include "vexa_core/mockup/mockup_viewport.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <span>

namespace varnel::vexa_core {

using namespace mockup_fold_detail;

namespace {

constexpr double kBodyPi = std::numbers::pi;
// Fractions of the depth, 0 at the front face and 1 at the back, at which a ring of the rail is
// sampled. The values lie symmetrically about the middle, and the plain variant keeps just the two
// ends.
constexpr double kDetailedStops[] = {0, 0.12, 0.32, 0.68, 0.88, 1};
constexpr double kPlainStops[] = {0, 1};
constexpr double kTintStops[] = {0, 0.32, 0.68, 1};

// Lights a surface normal that swings from the face at t = 0 to the rail's outward direction (a,
// b) at t = 1, turned about the vertical axis by the angle whose cosine and sine are c and s. The
// specular term measures the normal against the halfway vector between light and viewer; dividing
// by sqrt(2 * light.z + 2) normalises that vector only if the light has unit length, as
// _stageKeyLight supplies. An unlit normal gives -0.3.
double bodyMetalTint(const MockupPoint3& light, double a, double b, double c, double s, double t)
{
    const double theta = t * kBodyPi / 2;
    const double nz = c * std::cos(theta) - s * a * std::sin(theta);
    const double diffuse = (c * a * std::sin(theta) + s * std::cos(theta)) * light.x + b * std::sin(theta) * light.y +
                           nz * light.z;
    const double specular = std::pow(std::max(0.0, (nz + diffuse) / std::sqrt(2 * light.z + 2)), 18);
    return 0.36 * std::max(0.0, diffuse) - 0.3 + 0.6 * specular;
}

MockupPoint bodyMix(MockupPoint from, MockupPoint to, double weight)
{
    return {from.x + (to.x - from.x) * weight, from.y + (to.y - from.y) * weight};
}

} // namespace

// Filled by position in slabShells, so the order of the members has to match the braces there.
struct MockupFoldBodyGeometry::ShellInput {
    MockupCorners frontCorners;
    MockupCorners backCorners;
    MockupMatrix matrix;
    QList<MockupPolygon> buttons;
    int quarterTurns = 0;
    // Left edge of the half, and also the marker of which half it is: 0 for the left, P for the
    // right. shell tests it against 0 for the hinge side and the barrel.
    double x0 = 0;
    double lightTurn = 0;
    bool detailed = false;
    // Set for the left half only, whose back face is the cover.
    std::optional<MockupRect> coverBody;
    // Set for the right half only, where it gives the barrel its margins.
    std::optional<MockupRect> hingeMount;
};

QList<MockupSlabShell> MockupFoldBodyGeometry::slabShells(const MockupViewport* viewport,
                                                          const std::optional<MockupRect>& coverBody,
                                                          const MockupCorners& coverCorners,
                                                          const MockupCorners& innerCorners, bool detailed) const
{
    const double W = m_pose.width, H = m_pose.height, Dp = m_pose.depth, P = W / 2;
    // The negated comparisons also turn away a size that is not a number. A flat inner display
    // still gets shells when detail is asked for.
    if ((m_pose.innerFlat && !detailed) || !(W > 0) || !(H > 0) || !(Dp > 0))
        return {};
    const bool clamshell = viewport && viewport->profile().clamshell;
    QList<MockupPolygon> buttons;
    if (viewport) {
        // Keys are drawn only while the rail they sit on faces the viewer.
        const MockupMatrix& m = clamshell ? m_pose.left.matrix : m_pose.right.matrix;
        // A clamshell has its keys on the top edge of the left half, the other devices on the
        // right edge of the right half. p1 lies one unit further along that edge.
        const MockupPoint p0 = clamshell ? MockupPoint{W / 4, (coverBody ? coverBody->top : 0) / 2} : MockupPoint{W, H / 2};
        const MockupPoint p1 = clamshell ? MockupPoint{p0.x + 1, p0.y} : MockupPoint{p0.x, p0.y + 1};
        const MockupPoint a = _atDepth(m, p0, -Dp / 2);
        const MockupPoint b = _atDepth(m, p1, -Dp / 2);
        const MockupPoint c = _atDepth(m, p0, -Dp / 2 + 1);
        // a to b runs along the rail and a to c one unit towards the front face, both after
        // projection. The sign of their cross product tells which side of the rail is seen; a rail
        // seen exactly edge-on gives 0 and gets no keys.
        if (cross({b.x - a.x, b.y - a.y}, {c.x - a.x, c.y - a.y}) > 0)
            buttons = sideButtonOutlines(clamshell, coverBody, viewport);
    }
    const int quarterTurns = viewport ? viewport->foldPoseQuarterTurns() : 0;
    // Corners at the hinge are square, so that the two halves meet along a straight line.
    const MockupCorners rightCorners{0, innerCorners.topRight, innerCorners.bottomRight, 0};
    const MockupSlabShell right = shell({rightCorners, rightCorners, m_pose.right.matrix,
                                         clamshell ? QList<MockupPolygon>{} : buttons, quarterTurns, P, m_pose.yaw,
                                         detailed, std::nullopt, coverBody});
    const MockupCorners leftFront{innerCorners.topLeft, 0, 0, innerCorners.bottomLeft};
    // The cover is the back of the left half, so in the inner display's coordinates it appears
    // mirrored and its left and right corners swap.
    const MockupCorners leftBack{coverCorners.topRight, coverCorners.topLeft, coverCorners.bottomLeft,
                                 coverCorners.bottomRight};
    // This half is lit with the hinge angle added to the yaw, as it turns away from the right half
    // by that angle.
    const MockupSlabShell left = shell({leftFront, leftBack, m_pose.left.matrix,
                                        clamshell ? buttons : QList<MockupPolygon>{}, quarterTurns, 0,
                                        m_pose.yaw + m_pose.hinge, detailed, coverBody, std::nullopt});
    return {right, left};
}

MockupSlabShell MockupFoldBodyGeometry::shell(const ShellInput& in) const
{
    const double W = m_pose.width, H = m_pose.height, Dp = m_pose.depth, P = W / 2;
    const QList<MockupPoint> front = _perimeter(in.x0, P, H, in.frontCorners);
    // Mirrors the cover within the half: with P = 400, a cover at left 20 and width 370 spans 20
    // to 390 and lands at 400 - 20 - 370 = 10, spanning 10 to 380.
    const QList<MockupPoint> back =
        in.coverBody ? _perimeter(P - in.coverBody->left - in.coverBody->width, in.coverBody->width,
                                  in.coverBody->height, in.backCorners, in.coverBody->top)
                     : _perimeter(in.x0, P, H, in.backCorners);
    const auto& normals = _arcNormals();

    QList<QList<MockupPoint>> rings;
    if (in.detailed) {
        // The bevel is an extra ring on the front face, inset by A. It is inset at the outer edge,
        // top and bottom but not at the hinge: the left half runs from A to P, the right from P to
        // W - A. A corner radius that drops below 0 here is clamped by _perimeter.
        const double A = std::min({0.2 * Dp, W / 8, H / 8});
        const MockupCorners bevel{in.frontCorners.topLeft - A, in.frontCorners.topRight - A,
                                  in.frontCorners.bottomRight - A, in.frontCorners.bottomLeft - A};
        QList<MockupPoint> ring;
        for (const MockupPoint& p : _perimeter(in.x0 != 0 ? in.x0 : A, P - A, H - 2 * A, bevel, A))
            ring.append(_atDepth(in.matrix, p, 0));
        rings.append(ring);
    }
    const auto stops = in.detailed ? std::span<const double>(kDetailedStops) : std::span<const double>(kPlainStops);
    for (double s : stops) {
        // The bulge is 0 at both ends, so the rail joins the faces without a step. With Dp = 10,
        // the stop at 0.32 is pushed out by 3.2 * sin(0.32π), about 2.7.
        const double bulge = in.detailed ? _railBulge(Dp, s) : 0;
        QList<MockupPoint> ring;
        ring.reserve(kPerimeterPoints);
        for (int j = 0; j < kPerimeterPoints; ++j) {
            double x = front[j].x + (back[j].x - front[j].x) * s + normals[j].x * bulge;
            // A bulging rail never crosses the hinge into the other half.
            x = in.x0 != 0 ? std::max(x, P) : std::min(x, P);
            const double y = front[j].y + (back[j].y - front[j].y) * s + normals[j].y * bulge;
            ring.append(_atDepth(in.matrix, {x, y}, -s * Dp));
        }
        rings.append(ring);
    }

    MockupSlabShell out;
    out.buttons = in.buttons;
    const double c = std::cos(in.lightTurn), s = std::sin(in.lightTurn);
    const MockupPoint3 light = _stageKeyLight(in.quarterTurns);
    for (int i = 0; i < kPerimeterPoints; ++i) {
        const int next = (i + 1) % kPerimeterPoints;
        // Adding the front and back edges gives one direction for the whole wall, even where the
        // two outlines differ.
        const double dx = (front[next].x - front[i].x) + (back[next].x - back[i].x);
        const double dy = (front[next].y - front[i].y) + (back[next].y - back[i].y);
        const double len = std::sqrt(dx * dx + dy * dy);
        // A corner of radius 0 repeats one point thirteen times, and those edges have no direction
        // to divide by.
        if (len == 0)
            continue;
        // The outline runs clockwise on screen, so (dy, -dx) points outwards. With no light turn a
        // top edge gets 0.75 - 0.25 = 0.5, a right edge -0.4 - 0.25 = -0.65 and a bottom edge -1.
        const double edge = std::clamp((-0.4 * dy * c + 0.75 * dx - 0.25 * dy * s) / len - 0.25, -1.0, 1.0);
        const double a = dy / len, b = -dx / len;
        MockupRailWall proto;
        proto.light = in.detailed ? edge : 0.6 * edge;
        for (int t = 0; t < 4; ++t)
            proto.finishTints[t] = bodyMetalTint(light, a, b, c, s, kTintStops[t]);
        // Walks ring r0 to r1 on the i side and returns on the next side, so a wall has an even
        // number of points, at least four. gradientAxis depends on this order.
        const auto addWall = [&](int r0, int r1) {
            MockupRailWall wall = proto;
            for (int r = r0; r <= r1; ++r)
                wall.points.append(rings[r][i]);
            for (int r = r1; r >= r0; --r)
                wall.points.append(rings[r][next]);
            out.walls.append(std::move(wall));
        };
        int runStart = -1;
        for (int k = 0; k + 1 < rings.size(); ++k) {
            // Quad k lies between rings k and k + 1 and counts as visible when its projection
            // keeps a positive orientation. The small threshold drops quads seen nearly edge-on.
            const bool visible = _twiceArea(rings[k][i], rings[k + 1][i], rings[k + 1][next], rings[k][next]) > 1e-6;
            if (visible && runStart < 0)
                runStart = k;
            // Neighbouring visible quads share one wall. If quads 0 to 2 are visible and 3 is not,
            // the run closes at k = 3 and covers rings 0 to 3.
            if (!visible && runStart >= 0) {
                addWall(runStart, k);
                runStart = -1;
            }
        }
        if (runStart >= 0)
            addWall(runStart, rings.size() - 1);
    }

    // The barrel belongs to the right half, so it is built once per device.
    if (in.detailed && in.x0 != 0) {
        const double sh = std::sin(m_pose.hinge / 2), ch = std::cos(m_pose.hinge / 2);
        const double R = 0.48 * Dp;
        const double w = std::min(Dp, H / 4) * sh;
        const double top = in.hingeMount ? in.hingeMount->top : 0;
        const double height = in.hingeMount ? in.hingeMount->height : H;
        const double left = in.hingeMount ? in.hingeMount->left : 0;
        // Both ends draw in as sh grows from 0 to 1. With H = 800, Dp = 10, top 4 and height 790,
        // sh = 0 gives 0 to 800, while sh = 1 gives w = 10, y0 = 14 and y1 = 800 - 6 - 10 = 784.
        const double y0 = top * sh + w;
        const double y1 = H - (H - height - top) * sh - w;
        // The first two points reach into the half beyond the cover's margin; the loop adds a
        // circle of 24 points at each end, and the hull joins them into one shape.
        QList<MockupPoint> barrel{_atDepth(in.matrix, {P + left + R, y0}, -R), _atDepth(in.matrix, {P + left + R, y1}, -R)};
        for (int k = 0; k < 24; ++k) {
            const double phi = k * 2 * kBodyPi / 24;
            const double x = P - R * sh + R * std::cos(phi);
            const double z = -R * ch + R * std::sin(phi);
            barrel << _atDepth(in.matrix, {x, y0}, z) << _atDepth(in.matrix, {x, y1}, z);
        }
        out.spine = _convexHull(barrel);
    }
    QList<MockupPoint> all;
    for (const auto& ring : rings)
        all.append(ring);
    // The silhouette is the hull of the rings alone; barrel and keys are kept separately.
    out.outline = _convexHull(all);
    return out;
}

QList<MockupPolygon> MockupFoldBodyGeometry::sideButtonOutlines(bool clamshell,
                                                                const std::optional<MockupRect>& coverBody,
                                                                const MockupViewport* viewport) const
{
    const double W = m_pose.width, H = m_pose.height, Dp = m_pose.depth, P = W / 2;
    if (!(Dp > 0) || !(W > 0) || !(H > 0))
        return {};
    const MockupMatrix& matrix = clamshell ? m_pose.left.matrix : m_pose.right.matrix;
    const double span = clamshell ? P : H;
    const MockupSideButtons lengths = viewport ? viewport->profile().sideButtons : MockupSideButtons{};
    // On an odd quarter turn the device lies on its side, so its height is the width to scale by.
    // Without a viewport the default lengths are used unscaled.
    const double scale =
        viewport ? viewport->scaleForWidth(viewport->foldPoseQuarterTurns() % 2 == 1 ? H : W) : 1;
    const double k = 0.52 * Dp;
    const double coverTop = coverBody ? coverBody->top : 0;
    struct Key {
        double slotStart;
        double length;
    };
    // The caps keep the keys apart and on the rail: the volume key ends by 0.39 + 0.22 = 0.61,
    // where the lock key starts, and the lock key ends by 0.61 + 0.39 = 1.
    const Key keys[] = {{0.39, std::min(lengths.volume * scale, 0.22 * span)},
                        {0.61, std::min(lengths.lock * scale, 0.39 * span)}};
    QList<MockupPolygon> out;
    for (const Key& key : keys) {
        const QList<MockupPoint> pill = _perimeter(0, k, key.length, MockupCorners::all(k / 2));
        QList<MockupPoint> lifted;
        lifted.reserve(2 * pill.size());
        // Each pill is projected twice, slightly sunk into the rail and raised above it; the hull
        // of both outlines is the key as a solid.
        for (double lift : {-0.04, 0.38})
            for (const MockupPoint& p : pill) {
                const double along = key.slotStart * span + p.y;
                // The pill is 0.52 Dp wide, so it spans depths -0.76 Dp to -0.24 Dp, centred on
                // the rail.
                const double across = -0.76 * Dp + p.x;
                const double e = -across / Dp;
                // The sine term repeats _railBulge, so the key follows the curve of the rail
                // beneath it.
                const double outward = 0.32 * Dp * std::sin(kBodyPi * e) + lift * Dp;
                const MockupPoint point = clamshell ? MockupPoint{along, coverTop * e - outward}
                                                    : MockupPoint{W + outward, along};
                lifted.append(_atDepth(matrix, point, across));
            }
        out.append(_convexHull(lifted));
    }
    return out;
}

MockupPolygon MockupFoldBodyGeometry::backingClip(bool clamshell, const MockupRect& coverBody,
                                                  const MockupCorners& coverCorners, const MockupCorners& innerCorners,
                                                  bool railFinish, double foldThreshold) const
{
    const double W = m_pose.width, H = m_pose.height, Dp = m_pose.depth, P = W / 2;
    const double angle = m_pose.angle;
    // Opening angle in degrees at which the backing is gone. With Dp = 10 and W = 800 a finished
    // rail lowers it to atan2(20, 400), about 2.9, if the threshold is larger.
    double limit = foldThreshold;
    if (clamshell)
        limit = 1.5 * foldThreshold;
    else if (railFinish)
        limit = std::min(foldThreshold, std::atan2(2 * Dp, W / 2) * 180 / kBodyPi);
    // The test for angle > 0 keeps the backing of a fully closed device even when the limit is 0.
    if (m_pose.innerFlat || !m_pose.cover.visible || (angle > 0 && angle >= limit))
        return {};

    const QList<MockupPoint> outline =
        _perimeter(coverBody.left, coverBody.width, coverBody.height, coverCorners);
    MockupPolygon clip;
    for (const MockupPoint& p : outline)
        clip.append(_atDepth(m_pose.cover.matrix, {p.x, p.y + coverBody.top}, 0));
    if (!clamshell && railFinish) {
        const double rmax = std::min(P, H) / 2;
        // Only the straight part of the right edge between the rounded corners is added. The inner
        // max keeps the upper bound of the clamp from falling below the lower one.
        const double y0 = std::clamp(innerCorners.topRight, 0.0, std::max(rmax, 0.0));
        const double y1 = H - std::clamp(innerCorners.bottomRight, 0.0, std::max(rmax, 0.0));
        for (double s : kDetailedStops) {
            const double x = W + _railBulge(Dp, s);
            clip << _atDepth(m_pose.right.matrix, {x, y0}, -s * Dp) << _atDepth(m_pose.right.matrix, {x, y1}, -s * Dp);
        }
        if (angle == 0)
            return _convexHull(clip);
    }
    if (angle == 0)
        return clip;

    if (clamshell && coverBody.width > 0 && coverBody.height > 0) {
        // The cover's backing swings out from the closed cover onto both halves as the flip opens.
        const double g = std::clamp((angle - foldThreshold) / (limit - foldThreshold), 0.0, 1.0);
        const double ease = g * g * (3 - 2 * g);
        const double q = std::min(angle / foldThreshold, 1.0);
        for (const MockupPoint& p : outline) {
            const double u = (p.x - coverBody.left) / coverBody.width;
            // Points in the far half of the cover's width move with q from the start, while those
            // at u = 0 wait for ease, which begins at the threshold.
            const double weight = std::max(ease, std::clamp(2 * u, 0.0, 1.0) * q);
            const MockupPoint base = _atDepth(m_pose.cover.matrix, {p.x, p.y + coverBody.top}, -2 * Dp * q);
            for (const MockupMatrix* face : {&m_pose.left.matrix, &m_pose.right.matrix}) {
                // u = 0 maps to the hinge line and u = 1 to the outer edge of either half.
                const double X = face == &m_pose.left.matrix ? P - u * P : P + u * P;
                for (double depth : {0.0, -Dp}) {
                    const double x = X < P ? X - 0.32 * Dp * u : X + 0.32 * Dp * u;
                    const double y = (4 * p.y / coverBody.height - 1) * 0.32 * Dp + (p.y / coverBody.height) * H;
                    clip.append(bodyMix(base, _atDepth(*face, {x, y}, depth), weight));
                }
            }
        }
        return _convexHull(clip);
    }

    // Blends the cover's rectangle into a full half as the angle nears the limit, mirrored onto
    // both sides of the hinge. With cover left 10, width 380, P = 400 and f = 0.25 the left
    // becomes 7.5 and the width 285 + 100 = 385. A clamshell whose cover has no area also comes
    // here, since the branch above divides by its size.
    const double f = angle / limit, t = 1 - f;
    const MockupCorners shrunk{coverCorners.topLeft * t, coverCorners.topRight * t, coverCorners.bottomRight * t,
                               coverCorners.bottomLeft * t};
    for (const MockupPoint& p : _perimeter(coverBody.left * t, coverBody.width * t + P * f,
                                           coverBody.height * t + H * f, shrunk)) {
        const double y = p.y + coverBody.top * t;
        for (double depth : {0.0, -Dp})
            clip << _atDepth(m_pose.left.matrix, {P - p.x, y}, depth) << _atDepth(m_pose.right.matrix, {P + p.x, y}, depth);
    }
    return _convexHull(clip);
}

// Projects the middle of the back edge onto the perpendicular of the front edge, so that colour
// bands run parallel to the front edge even on a skewed wall. For points (0,0), (2,4), (12,4),
// (10,0) the start is (5,0), the perpendicular (0,10) and along 0.4, which puts the far point at
// (5,4). The wall must not be empty.
std::pair<MockupPoint, MockupPoint> MockupRailFinish::gradientAxis(const MockupRailWall& wall)
{
    const MockupPolygon& p = wall.points;
    const qsizetype n = p.size();
    const MockupPoint first = p[0], last = p[n - 1];
    const MockupPoint start{(first.x + last.x) / 2, (first.y + last.y) / 2};
    const MockupPoint d{first.y - last.y, last.x - first.x};
    const MockupPoint mid{(p[n / 2 - 1].x + p[n / 2].x) / 2 - start.x, (p[n / 2 - 1].y + p[n / 2].y) / 2 - start.y};
    const double d2 = d.x * d.x + d.y * d.y;
    if (d2 != 0) {
        const double along = (mid.x * d.x + mid.y * d.y) / d2;
        return {{start.x + d.x * along, start.y + d.y * along}, start};
    }
    // A front edge shrunk to a point has no perpendicular, so the axis runs straight to the middle
    // of the back edge.
    return {{start.x + mid.x, start.y + mid.y}, start};
}

QString MockupRailWall::toString() const
{
    using namespace mockup_detail;
    return recordText("MockupRailWall", {{"finishTints", valueText(QList<double>(finishTints.begin(), finishTints.end()))},
                                         {"light", valueText(light)},
                                         {"points", valueText(points)}});
}

QString MockupSlabShell::toString() const
{
    using namespace mockup_detail;
    return recordText("MockupSlabShell", {{"buttons", valueText(buttons)},
                                          {"outline", valueText(outline)},
                                          {"rearCamera", valueText(rearCamera)},
                                          {"spine", valueText(spine)},
                                          {"walls", valueText(walls)}});
}

size_t qHash(const MockupRailWall& wall, size_t seed)
{
    return qHashMulti(seed, wall.finishTints[0], wall.finishTints[1], wall.finishTints[2], wall.finishTints[3],
                      wall.light, wall.points);
}

size_t qHash(const MockupSlabShell& shell, size_t seed)
{
    return qHashMulti(seed, shell.buttons, shell.outline, shell.rearCamera, shell.spine, shell.walls);
}

void PrintTo(const MockupRailWall& wall, std::ostream* out) { *out << wall.toString().toStdString(); }
void PrintTo(const MockupSlabShell& shell, std::ostream* out) { *out << shell.toString().toStdString(); }

} // namespace varnel::vexa_core
