/*
 * Divides a viewport into the rectangles its folds leave and finds the one a point belongs to. The
 * constructor keeps the folds that run across the whole viewport, then cuts the segment list with
 * one fold after another. The lookups return an index into that list, or nothing when there are
 * fewer than two segments to choose from.
 */
#include "vexa_core/viewport/core_fold_layout.h"

#include "base/number_text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace varnel::vexa_core {

using varnel::realText;

// Each axis contributes the gap to the nearer edge, or 0 between the edges, so a point inside or
// on the border has distance 0. For a 100 × 50 rectangle at the origin, the point (103, 54) gives
// dx = 3, dy = 4 and distance 5.
double CoreViewportRect::distanceTo(double x, double y) const
{
    const double dx = std::max({left - x, 0.0, x - right()});
    const double dy = std::max({top - y, 0.0, y - bottom()});
    return std::hypot(dx, dy);
}

QString CoreViewportRect::toString() const
{
    return QStringLiteral("CoreViewportRect(%1, %2, %3 × %4)").arg(realText(left), realText(top), realText(width), realText(height));
}

size_t qHash(const CoreViewportRect& rect, size_t seed) { return qHashMulti(seed, rect.left, rect.top, rect.width, rect.height); }

QString CoreFold::toString() const
{
    return QStringLiteral("CoreFold(%1, %2)").arg(bounds.toString(), varnel::vexa_core::toString(state));
}

size_t qHash(const CoreFold& fold, size_t seed) { return qHashMulti(seed, fold.bounds, int(fold.state)); }

namespace {

template <class T>
QString listText(const QList<T>& items)
{
    QStringList parts;
    for (const T& item : items)
        parts << item.toString();
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The fold must reach two opposite edges and stay within the viewport on the other axis. One that
// stops short or lies partly outside does not count.
bool crossesWholeViewport(const CoreViewportRect& b, const CoreViewportRect& v)
{
    const bool spansHeight = b.top <= v.top && b.bottom() >= v.bottom() && b.left >= v.left && b.right() <= v.right();
    const bool spansWidth = b.left <= v.left && b.right() >= v.right() && b.top >= v.top && b.bottom() <= v.bottom();
    return spansHeight || spansWidth;
}

// Cuts c out of s and returns what remains on either side. A segment from 0 to 800 cut by a fold
// from 390 to 410 leaves 0 to 390 and 410 to 800. Empty pieces are not added, so a c that covers s
// leaves an empty list, and a c that does not cross s returns it whole.
QList<CoreViewportRect> split(const CoreViewportRect& s, const CoreViewportRect& c)
{
    // The strict comparisons keep a fold that merely touches an edge of s from cutting it, while a
    // fold of zero width inside s still splits it in two.
    if (c.top <= s.top && c.bottom() >= s.bottom() && c.left < s.right() && s.left < c.right()) {
        QList<CoreViewportRect> pieces;
        if (s.left < c.left)
            pieces.append({s.left, s.top, c.left - s.left, s.height});
        if (s.right() > c.right())
            pieces.append({c.right(), s.top, s.right() - c.right(), s.height});
        return pieces;
    }
    if (c.left <= s.left && c.right() >= s.right() && c.top < s.bottom() && s.top < c.bottom()) {
        QList<CoreViewportRect> pieces;
        if (s.top < c.top)
            pieces.append({s.left, s.top, s.width, c.top - s.top});
        if (s.bottom() > c.bottom())
            pieces.append({s.left, c.bottom(), s.width, s.bottom() - c.bottom()});
        return pieces;
    }
    return {s};
}

} // namespace

CoreFoldLayout::CoreFoldLayout(const QList<CoreFold>& folds, double width, double height) : width_(width), height_(height)
{
    const CoreViewportRect viewport{0, 0, width, height};
    for (const CoreFold& fold : folds)
        if (crossesWholeViewport(fold.bounds, viewport))
            folds_.append(fold);
    segments_ = {viewport};
    for (const CoreFold& fold : folds_) {
        // A fold with no thickness divides the viewport only while half opened; a thicker one cuts
        // in any state. A fold that does not cut still stays in folds_.
        const bool cuts = std::min(fold.bounds.width, fold.bounds.height) > 0 || fold.state == CoreFoldState::halfOpened;
        if (!cuts)
            continue;
        QList<CoreViewportRect> next;
        for (const CoreViewportRect& segment : segments_)
            next.append(split(segment, fold.bounds));
        // The next fold works on the pieces of this one, so two parallel folds can leave three
        // segments.
        segments_ = next;
    }
}

std::optional<int> CoreFoldLayout::segmentIndexAt(double x, double y) const
{
    if (segments_.size() < 2)
        return std::nullopt;
    int best = 0;
    double bestDistance = segments_[0].distanceTo(x, y);
    for (int i = 1; i < segments_.size(); ++i) {
        const double d = segments_[i].distanceTo(x, y);
        // The strict comparison leaves a tie with the earlier segment.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

std::optional<int> CoreFoldLayout::segmentIndexAligned(CoreTextDirection direction, const CoreViewportRect& rect,
                                                       double alignX, double alignY) const
{
    if (segments_.size() < 2)
        return std::nullopt;
    // Alignment -1 is the left or top edge, 0 the centre and 1 the right or bottom edge: with left
    // = 100 and width = 200, an alignX of 0 gives x = 200.
    const double x = rect.left + (alignX + 1) / 2 * rect.width;
    const double y = rect.top + (alignY + 1) / 2 * rect.height;
    int best = 0;
    double bestDistance = segments_[0].distanceTo(x, y);
    for (int i = 1; i < segments_.size(); ++i) {
        const double d = segments_[i].distanceTo(x, y);
        const CoreViewportRect& s = segments_[i];
        const CoreViewportRect& b = segments_[best];
        // Distances within this tolerance count as tied, so rounding does not decide between
        // segments equally far away.
        bool wins = d < bestDistance - 0.000001;
        if (!wins && std::fabs(d - bestDistance) <= 0.000001) {
            // A tie goes to the segment with the smaller top, and at equal tops to the leftmost in
            // ltr or the rightmost otherwise.
            if (s.top != b.top)
                wins = s.top < b.top;
            else
                wins = direction == CoreTextDirection::ltr ? s.left < b.left : s.left > b.left;
        }
        if (wins) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

QString CoreFoldLayout::toString() const
{
    return QStringLiteral("CoreFoldLayout(%1 × %2, folds: %3, segments: %4)")
        .arg(realText(width_), realText(height_), listText(folds_), listText(segments_));
}

size_t qHash(const CoreFoldLayout& layout, size_t seed)
{
    // The segments follow from the size and the kept folds, so hashing them would add nothing.
    size_t foldsHash = 0;
    for (const CoreFold& fold : layout.folds())
        foldsHash = qHashMulti(foldsHash, fold);
    return qHashMulti(seed, layout.width(), layout.height(), foldsHash);
}

} // namespace varnel::vexa_core
