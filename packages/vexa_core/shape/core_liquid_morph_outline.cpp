/*
 * Traces the zero line of a morph shape's distance field into polylines. The field is sampled on a
 * grid around both blobs, the corner signs of a cell select its segments, and interpolation places
 * their ends on the cell edges. The loose segments then go to chain, which joins them by nearest
 * ends.
 */
#include "vexa_core/shape/core_liquid_morph_outline.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace varnel::vexa_core {

namespace {

constexpr int kCells = 96;

enum Edge { top, right, bottom, left };

// Segments of each 4-bit corner code (top-left 8, top-right 4, bottom-right 2, bottom-left 1).
const std::array<std::vector<std::pair<Edge, Edge>>, 16>& segmentTable()
{
    // Codes 5 and 10 have two diagonally opposite corners inside. Their two segments cut off the
    // outside corners, so the inside ones stay connected.
    static const std::array<std::vector<std::pair<Edge, Edge>>, 16> table = {{
        {}, {{left, bottom}}, {{bottom, right}}, {{left, right}}, {{top, right}}, {{left, top}, {bottom, right}},
        {{top, bottom}}, {{left, top}}, {{left, top}}, {{top, bottom}}, {{top, right}, {left, bottom}},
        {{top, right}}, {{left, right}}, {{bottom, right}}, {{left, bottom}}, {},
    }};
    return table;
}

double distance(const CoreMorphPoint& a, const CoreMorphPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

CoreLiquidMorphOutline CoreLiquidMorphOutline::of(const CoreLiquidMorphShape& shape)
{
    const auto& a = shape.from;
    const auto& b = shape.to;
    const double k = shape.smoothness;
    // The smooth union lowers the distance by at most k / 4, so a margin of k leaves room for the
    // bulge between the blobs and lets the outline close within the grid.
    const double minX = std::min(a.cx - a.halfWidth, b.cx - b.halfWidth) - k;
    const double maxX = std::max(a.cx + a.halfWidth, b.cx + b.halfWidth) + k;
    const double minY = std::min(a.cy - a.halfHeight, b.cy - b.halfHeight) - k;
    const double maxY = std::max(a.cy + a.halfHeight, b.cy + b.halfHeight) + k;
    const double stepX = (maxX - minX) / kCells, stepY = (maxY - minY) / kCells;
    CoreLiquidMorphOutline outline;
    // The negated comparisons also catch NaN, so a degenerate or undefined extent gives an empty
    // outline.
    if (!(stepX > 0) || !(stepY > 0))
        return outline;

    // Neighbouring cells share corners, so the field is sampled once per grid point, row by row:
    // 97 × 97 = 9409 values.
    std::vector<double> value((kCells + 1) * (kCells + 1));
    for (int i = 0; i <= kCells; ++i)
        for (int j = 0; j <= kCells; ++j)
            value[i * (kCells + 1) + j] = shape.distanceTo(minX + j * stepX, minY + i * stepY);
    auto at = [&](int i, int j) { return value[i * (kCells + 1) + j]; };
    auto inside = [](double v) { return v < 0; }; // NaN counts as outside

    QList<std::pair<CoreMorphPoint, CoreMorphPoint>> segments;
    for (int i = 0; i < kCells; ++i) {
        for (int j = 0; j < kCells; ++j) {
            const double tl = at(i, j), tr = at(i, j + 1), br = at(i + 1, j + 1), bl = at(i + 1, j);
            const int code = (inside(tl) ? 8 : 0) | (inside(tr) ? 4 : 0) | (inside(br) ? 2 : 0) | (inside(bl) ? 1 : 0);
            auto crossing = [&](double vp, double vq, double pr, double pc, double qr, double qc) {
                const double diff = vp - vq;
                // Finds where the value passes zero between two corners: −1 and 3 give t = 0.25.
                // Nearly equal values take the midpoint to avoid dividing by almost zero.
                const double t = std::fabs(diff) < 1e-9 ? 0.5 : std::clamp(vp / diff, 0.0, 1.0);
                const double row = pr + t * (qr - pr), col = pc + t * (qc - pc);
                return CoreMorphPoint{minX + col * stepX, minY + row * stepY};
            };
            // Edges run left to right or top to bottom whichever cell asks, so two cells sharing
            // an edge compute the same point and chain sees no gap.
            auto edgePoint = [&](Edge e) {
                switch (e) {
                case top: return crossing(tl, tr, i, j, i, j + 1);
                case right: return crossing(tr, br, i, j + 1, i + 1, j + 1);
                case bottom: return crossing(bl, br, i + 1, j, i + 1, j + 1);
                default: return crossing(tl, bl, i, j, i + 1, j);
                }
            };
            for (const auto& [p, q] : segmentTable()[code])
                segments.append({edgePoint(p), edgePoint(q)});
        }
    }
    outline.paths_ = chain(std::move(segments), std::min(stepX, stepY));
    return outline;
}

QList<QList<CoreMorphPoint>> CoreLiquidMorphOutline::chain(QList<std::pair<CoreMorphPoint, CoreMorphPoint>> segments,
                                                           double tolerance)
{
    QList<QList<CoreMorphPoint>> paths;
    // Ends may join across up to half the tolerance, here half the smaller grid step.
    const double reach = tolerance / 2;
    while (!segments.isEmpty()) {
        const auto first = segments.takeFirst();
        QList<CoreMorphPoint> chain{first.first, first.second};
        // The tail grows until nothing is in reach, then the head, so an open line is complete
        // even if its first segment lay in the middle. A closed loop ends with its starting point
        // repeated.
        for (const bool forward : {true, false}) {
            while (!segments.isEmpty()) {
                const CoreMorphPoint end = forward ? chain.last() : chain.first();
                double best = std::numeric_limits<double>::infinity();
                qsizetype bestIndex = -1;
                bool bestIsFirst = true;
                // Scans all remaining segments for each join, so the cost grows with the square of
                // their number. Segments have no direction, hence both ends are tried.
                for (qsizetype s = 0; s < segments.size(); ++s) {
                    const double d1 = distance(end, segments[s].first);
                    if (d1 < best) {
                        best = d1;
                        bestIndex = s;
                        bestIsFirst = true;
                    }
                    const double d2 = distance(end, segments[s].second);
                    if (d2 < best) {
                        best = d2;
                        bestIndex = s;
                        bestIsFirst = false;
                    }
                }
                // The index stays −1 when no distance compares below infinity, as with NaN points.
                if (bestIndex < 0 || best > reach)
                    break;
                const auto taken = segments.takeAt(bestIndex);
                const CoreMorphPoint other = bestIsFirst ? taken.second : taken.first;
                if (forward)
                    chain.append(other);
                else
                    chain.prepend(other);
            }
        }
        if (chain.size() > 2)
            paths.append(chain);
    }
    return paths;
}

} // namespace varnel::vexa_core
