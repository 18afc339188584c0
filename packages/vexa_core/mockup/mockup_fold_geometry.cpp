/*
 * Supplies the stateless geometry behind the fold drawing: rounded outlines, projection through a
 * pose matrix, orientation tests, hulls and the light direction. Outlines and normals share
 * arcAngle, which keeps their indices in step. Coordinates have y pointing down, so a positive
 * cross product means a clockwise turn on screen.
 */
#include "vexa_core/mockup/mockup_fold_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnel::vexa_core::mockup_fold_detail {

namespace {

constexpr double kGeometryPi = std::numbers::pi;

// Arc 0 runs from π, pointing left, to 3π/2, pointing up, and each further arc continues a quarter
// turn clockwise from there.
double arcAngle(int arc, int step) { return (step / 12.0 + arc) * kGeometryPi / 2 + kGeometryPi; }

} // namespace

QList<MockupPoint> _perimeter(double x, double width, double height, const MockupCorners& corners, double top)
{
    // No radius exceeds half the shorter side: 250 on a 400 by 800 rectangle becomes 200. Negative
    // radii become 0.
    const double rmax = std::min(width, height) / 2;
    const auto radius = [rmax](double r) { return std::max(0.0, std::min(r, rmax)); };
    const double radii[4] = {radius(corners.topLeft), radius(corners.topRight), radius(corners.bottomRight),
                             radius(corners.bottomLeft)};
    const MockupPoint cornerAt[4] = {{x, 0}, {x + width, 0}, {x + width, height}, {x, height}};
    QList<MockupPoint> points;
    points.reserve(kPerimeterPoints);
    for (int k = 0; k < 4; ++k) {
        const double r = radii[k];
        const double cx = cornerAt[k].x + ((k == 1 || k == 2) ? -r : r);
        const double cy = cornerAt[k].y + ((k >= 2) ? -r : r) + top;
        // Thirteen points per corner are written even for radius 0, so every outline has 52
        // points.
        for (int i = 0; i <= 12; ++i) {
            const double phi = arcAngle(k, i);
            points.append({cx + r * std::cos(phi), cy + r * std::sin(phi)});
        }
    }
    return points;
}

const std::array<MockupPoint, kPerimeterPoints>& _arcNormals()
{
    static const std::array<MockupPoint, kPerimeterPoints> normals = [] {
        std::array<MockupPoint, kPerimeterPoints> out;
        for (int j = 0; j < kPerimeterPoints; ++j) {
            // Splits the index back into arc and step: j = 14 is arc 1, step 1.
            const double phi = arcAngle(j / 13, j % 13);
            out[j] = {std::cos(phi), std::sin(phi)};
        }
        return out;
    }();
    return normals;
}

// Applies a column-major 4×4 matrix and divides by w for perspective. Callers pass negative z to
// go from the front face towards the back.
MockupPoint _atDepth(const MockupMatrix& m, MockupPoint p, double z)
{
    const double w = m[3] * p.x + m[7] * p.y + m[11] * z + m[15];
    return {(m[0] * p.x + m[4] * p.y + m[8] * z + m[12]) / w, (m[1] * p.x + m[5] * p.y + m[9] * z + m[13]) / w};
}

double _railBulge(double depth, double s) { return depth * 0.32 * std::sin(s * kGeometryPi); }

double cross(MockupPoint a, MockupPoint b) { return a.x * b.y - a.y * b.x; }

// Sums the triangles p0 p1 p2 and p0 p2 p3 with their signs; the unit square (0,0), (1,0), (1,1),
// (0,1) gives 2.
double _twiceArea(MockupPoint p0, MockupPoint p1, MockupPoint p2, MockupPoint p3)
{
    const MockupPoint a{p1.x - p0.x, p1.y - p0.y};
    const MockupPoint b{p2.x - p0.x, p2.y - p0.y};
    const MockupPoint c{p3.x - p0.x, p3.y - p0.y};
    return cross(a, b) + cross(b, c);
}

// Builds the hull from one chain in sorted order and one in reverse. Duplicates go first, and
// fewer than two distinct points give an empty hull. Points on a straight edge are dropped.
QList<MockupPoint> _convexHull(QList<MockupPoint> points)
{
    std::sort(points.begin(), points.end(),
              [](const MockupPoint& a, const MockupPoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 2)
        return {};
    const auto chain = [](auto begin, auto end) {
        QList<MockupPoint> out;
        for (auto it = begin; it != end; ++it) {
            // A turn that is not a number keeps the point, as if it turned the right way.
            while (out.size() >= 2) {
                const MockupPoint& last = out[out.size() - 1];
                const MockupPoint& second = out[out.size() - 2];
                const double turn = cross({last.x - second.x, last.y - second.y}, {it->x - second.x, it->y - second.y});
                if (!(turn <= 0))
                    break;
                out.removeLast();
            }
            out.append(*it);
        }
        // The last point of a chain starts the other chain, so keeping it would repeat it.
        out.removeLast();
        return out;
    };
    QList<MockupPoint> hull = chain(points.cbegin(), points.cend());
    hull.append(chain(points.crbegin(), points.crend()));
    return hull;
}

MockupPoint3 _stageKeyLight(int quarterTurns)
{
    // Each entry turns the previous one by a quarter, (x, y) to (y, -x). With z = 0.6 every
    // direction has length 1.
    static const MockupPoint kByTurn[4] = {{-0.48, -0.64}, {-0.64, 0.48}, {0.48, 0.64}, {0.64, -0.48}};
    const MockupPoint& xy = kByTurn[((quarterTurns % 4) + 4) % 4];
    return {xy.x, xy.y, 0.6};
}

} // namespace varnel::vexa_core::mockup_fold_detail
