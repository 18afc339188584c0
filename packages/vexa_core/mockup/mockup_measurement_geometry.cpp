/*
 * Turns a viewport and a set of wanted measurement kinds into labelled marks, and places the badge
 * for each label. measureMarks only stores its input in a sequence; the geometry is worked out
 * when an iterator is created or advanced. The iterator walks the steps in MarkStep order, asks
 * markAt for each candidate and skips those that yield no mark. An iterator holds a pointer to its
 * sequence and reads the viewport through it.
 */
#include "vexa_core/mockup/mockup_measurement_geometry.h"

#include "vexa_core/mockup/mockup_value_text.h"

#include "base/number_text.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace varnel::vexa_core {

QString MockupMark::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("MockupMark", {{"bounds", valueText(bounds)},
                                                    {"kind", valueText(kind)},
                                                    {"label", valueText(label)},
                                                    {"x", valueText(x)},
                                                    {"y", valueText(y)}});
}

size_t qHash(const MockupMark& mark, size_t seed) { return qHashMulti(seed, mark.bounds, int(mark.kind), mark.label, mark.x, mark.y); }
void PrintTo(const MockupMark& mark, std::ostream* out) { *out << mark.toString().toStdString(); }

namespace {

// The steps of the walk, in the order their marks come.
enum MarkStep { safeAreaStep, insetStep, cutoutStep, cornerStep, endStep };

// Where a label goes relative to a region that is measured: above one that starts in the lower
// half, below any other.
constexpr double cutoutLabelGap = 13;
// How far a corner label moves out of a cutout it would sit in.
constexpr double cornerLabelDodge = 40;

const QList<MockupRegion>& regionsOf(const MockupViewport& viewport)
{
    // The shared empty list lets callers loop over or count the regions without first checking for
    // a capture.
    static const QList<MockupRegion> none;
    return viewport.capture() && viewport.capture()->regions ? *viewport.capture()->regions : none;
}

bool marksCutout(const MockupRegion& region)
{
    return region.kind == MockupRegionKind::cutout || region.kind == MockupRegionKind::reserved;
}

// The viewport whose window and insets the safe area and inset lines are measured on.
const MockupViewport& measuredViewport(const MockupViewport& viewport)
{
    return viewport.measuredNeighbour() ? *viewport.measuredNeighbour() : viewport;
}

// The corner walk ends before its first mark for a zoom that has no measurement and for a display
// whose radii nobody gave.
bool measuresCorners(const MockupViewport& viewport)
{
    const std::optional<MockupCapture>& capture = viewport.capture();
    if (!capture && viewport.condition().displayZoom != viewport.profile().defaultCondition.displayZoom)
        return false;
    // One source is enough: a capture without corners still passes when the spec gives corners or
    // a radius.
    return (capture && capture->corners) || viewport.spec().corners || viewport.spec().cornerRadius;
}

QString sizeLabel(double width, double height, const QString& unit)
{
    return MockupMeasurementGeometry::number(width) + QStringLiteral(" × ") + MockupMeasurementGeometry::number(height) +
           QLatin1Char(' ') + unit;
}

// Sides count 0 top, 1 bottom, 2 left and, through the default case, 3 right, which is not the
// order in which MockupInsets declares them.
std::optional<MockupMark> insetMark(const MockupViewport& viewport, int side, const QString& unit)
{
    const MockupViewport& measured = measuredViewport(viewport);
    const std::optional<MockupRect> safe = measured.safeRect();
    if (!safe)
        return std::nullopt;
    const MockupRect window = measured.window();
    // Dereferenced without a check of its own, so it relies on safeInsets() being set whenever
    // safeRect() is.
    const MockupInsets insets = *measured.safeInsets();
    // The lines run off centre so they stay clear of the safe area's label, which sits in its
    // middle. In a window 400 wide starting at 0, the top and bottom lines stand at x = 128.
    const double lineX = window.left + 0.32 * window.width;
    const double lineY = safe->top + 0.65 * safe->height;
    MockupRect line;
    switch (side) {
    case 0:
        line = {lineX, window.top, 0, insets.top};
        break;
    case 1:
        line = {lineX, safe->top + safe->height, 0, insets.bottom};
        break;
    case 2:
        line = {window.left, lineY, insets.left, 0};
        break;
    default:
        line = {safe->left + safe->width, lineY, insets.right, 0};
        break;
    }
    // One of the two sizes is 0, so the sum is the line's length. The negated test drops a side
    // without an inset and also a length that is not a number.
    const double length = line.width + line.height;
    if (!(length > 0))
        return std::nullopt;
    return MockupMark{line, MockupMeasurement::insets, MockupMeasurementGeometry::number(length) + QLatin1Char(' ') + unit,
                      line.left + line.width / 2, line.top + line.height / 2};
}

// Corners count clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3 bottom
// left. A radius of 0 still gives a mark, labelled "R 0".
MockupMark cornerMark(const MockupViewport& viewport, int corner)
{
    const MockupCorners corners = viewport.corners();
    const double radii[] = {corners.topLeft, corners.topRight, corners.bottomRight, corners.bottomLeft};
    const double r = radii[corner];
    const bool right = corner == 1 || corner == 2;
    const bool bottom = corner == 2 || corner == 3;
    const double w = viewport.width();
    const double h = viewport.height();
    // The label sits one radius in from both edges, but at least 16, so that a square corner's
    // label does not land on the very corner.
    const double d = std::max(r, 16.0);
    const double x = right ? w - d : d;
    double y = bottom ? h - d : d;
    for (const MockupRegion& region : regionsOf(viewport)) {
        if (region.kind != MockupRegionKind::cutout)
            continue;
        const MockupRect& rect = region.rect;
        // Only y moves, towards the middle of the screen. A top label at y = 50 inside a cutout
        // reaching from 0 to 60 goes to 100. Later regions are tested against the moved y, so the
        // order of the regions can matter.
        if (x >= rect.left && x <= rect.left + rect.width && y >= rect.top && y <= rect.top + rect.height)
            y = bottom ? rect.top - cornerLabelDodge : rect.top + rect.height + cornerLabelDodge;
    }
    return {{right ? w - r : 0, bottom ? h - r : 0, r, r},
            MockupMeasurement::cornerRadius,
            QStringLiteral("R ") + MockupMeasurementGeometry::number(r),
            x,
            y};
}

} // namespace

// Both arguments are copied into members, so the sequence does not depend on the caller's viewport
// or set staying alive.
MockupMarkSequence::MockupMarkSequence(const MockupViewport& viewport, const QSet<MockupMeasurement>& kinds)
    : viewport_(viewport), kinds_(kinds)
{
}

MockupMarkSequence::Iterator MockupMarkSequence::end() const
{
    Iterator end;
    end.sequence_ = this;
    // Equality looks at step and index only, so this must be the same position findNext leaves
    // behind when it runs out: endStep with index 0.
    end.step_ = endStep;
    return end;
}

// Index -1 stands before the first item, so findNext lands on the first mark at once, or on the
// end if there is none.
MockupMarkSequence::Iterator::Iterator(const MockupMarkSequence* sequence) : sequence_(sequence), step_(safeAreaStep), index_(-1)
{
    findNext();
}

MockupMarkSequence::Iterator& MockupMarkSequence::Iterator::operator++()
{
    findNext();
    return *this;
}

MockupMarkSequence::Iterator MockupMarkSequence::Iterator::operator++(int)
{
    // The copy carries its mark with it, so the returned iterator can still be dereferenced after
    // this one has moved on.
    Iterator before = *this;
    findNext();
    return before;
}

void MockupMarkSequence::Iterator::findNext()
{
    const MockupViewport& viewport = sequence_->viewport_;
    // Counts the candidates of a step, not its marks: markAt may still reject some. A kind that is
    // not wanted counts 0, so the walk passes straight over it.
    const auto itemsOf = [&](int step) -> int {
        switch (step) {
        case safeAreaStep:
            return sequence_->kinds_.contains(MockupMeasurement::safeArea) ? 1 : 0;
        case insetStep:
            return sequence_->kinds_.contains(MockupMeasurement::insets) ? 4 : 0;
        case cutoutStep:
            return sequence_->kinds_.contains(MockupMeasurement::displayCutout) ? int(regionsOf(viewport).size()) : 0;
        case cornerStep:
            return sequence_->kinds_.contains(MockupMeasurement::cornerRadius) && measuresCorners(viewport) ? 4 : 0;
        default:
            return 0;
        }
    };
    while (step_ < endStep) {
        // The index advances before the test, so each new step restarts at -1. With only
        // cornerRadius wanted, the first three steps fall through and the fourth begins at index
        // 0.
        if (++index_ >= itemsOf(step_)) {
            ++step_;
            index_ = -1;
            continue;
        }
        // The assignment is intended: an empty result leaves the loop running on to the next
        // candidate.
        if ((mark_ = markAt(step_, index_)))
            return;
    }
    // Leaving the loop has set the index to -1; without this reset the iterator would never equal
    // end(). No mark remains, so the end must not be dereferenced.
    index_ = 0;
    mark_.reset();
}

std::optional<MockupMark> MockupMarkSequence::Iterator::markAt(int step, int index) const
{
    const MockupViewport& viewport = sequence_->viewport_;
    const QString unit = enumName(viewport.unit());
    switch (step) {
    case safeAreaStep: {
        const std::optional<MockupRect> safe = measuredViewport(viewport).safeRect();
        if (!safe)
            return std::nullopt;
        return MockupMark{*safe, MockupMeasurement::safeArea, sizeLabel(safe->width, safe->height, unit),
                          safe->left + safe->width / 2, safe->top + safe->height / 2};
    }
    case insetStep:
        return insetMark(viewport, index, unit);
    case cutoutStep: {
        // The index is in range because itemsOf counted this same list, including regions of kinds
        // that get no mark.
        const MockupRegion& region = regionsOf(viewport).at(index);
        if (!marksCutout(region))
            return std::nullopt;
        const MockupRect& rect = region.rect;
        // In a viewport 800 high, a region from 0 to 30 has its label at y = 43, and one starting
        // at 770 has it at 757.
        const double y = rect.top > viewport.height() / 2 ? rect.top - cutoutLabelGap : rect.top + rect.height + cutoutLabelGap;
        return MockupMark{rect, MockupMeasurement::displayCutout, sizeLabel(rect.width, rect.height, unit),
                          rect.left + rect.width / 2, y};
    }
    case cornerStep:
        return cornerMark(viewport, index);
    default:
        return std::nullopt;
    }
}

MockupMarkSequence MockupMeasurementGeometry::measureMarks(const MockupViewport& viewport, const QSet<MockupMeasurement>& kinds)
{
    return MockupMarkSequence(viewport, kinds);
}

MockupRect MockupMeasurementGeometry::measurementBadge(const MockupViewport& viewport, const MockupMark& mark)
{
    const double w = viewport.width();
    const double h = viewport.height();
    // A label of 5 characters gives 54.5. The cap at the viewport's width keeps the upper clamp
    // bound below from going negative.
    const double badgeWidth = std::min(w, 12 + 8.5 * double(mark.label.size()));
    const double badgeHeight = 21;
    const auto clamp = [](double value, double low, double high) { return std::min(std::max(value, low), high); };
    return {clamp(mark.x - badgeWidth / 2, 0, w - badgeWidth), clamp(mark.y - badgeHeight / 2, 0, std::max(0.0, h - badgeHeight)),
            badgeWidth, badgeHeight};
}

QString MockupMeasurementGeometry::number(double value)
{
    // The trimming below expects a decimal point, which infinities and not-a-number lack.
    if (!std::isfinite(value))
        return varnel::realText(value);
    QString text = QString::number(value, 'f', 2);
    // The two decimals guarantee a point, which stops the loop before it reaches zeros of the
    // whole part: 100 goes from "100.00" to "100." and then to "100".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace varnel::vexa_core
