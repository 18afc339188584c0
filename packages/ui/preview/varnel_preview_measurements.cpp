/*
 * Works out which measured viewport stands for the requested one, turns that viewport's marks into
 * the requested rotation and writes them as rectangles, badges and one SVG document. Both
 * fromViewport and safeInsetsFor start from previewMeasurementReference and take the turn count
 * from turnerFor, so the drawn marks and the reported insets agree. Geometry stays in the
 * reference's coordinates until it has been turned; badges are placed afterwards, against the
 * requested viewport. The SVG is built last, from the finished marks.
 */
#include "ui/preview/varnel_preview_measurements.h"

#include "ui/preview/varnel_preview_quarter_turns.h"

#include "base/number_text.h"
#include "vexa_core/mockup/mockup_enums.h"
#include "vexa_core/mockup/mockup_measurement_geometry.h"
#include "vexa_core/mockup/mockup_profile_selection.h"

#include <cmath>
#include <limits>

namespace varnel::ui {

using vexa_core::MockupCondition;
using vexa_core::MockupMeasurement;
using vexa_core::MockupRect;
using vexa_core::MockupViewport;

namespace {

// A value outside the four kinds falls through to an invalid QColor.
QColor inkOf(MockupMeasurement kind)
{
    switch (kind) {
    case MockupMeasurement::safeArea: return QColor::fromRgba(0xFF237746);
    case MockupMeasurement::insets: return QColor::fromRgba(0xFFAD4908);
    case MockupMeasurement::displayCutout: return QColor::fromRgba(0xFF7442AC);
    case MockupMeasurement::cornerRadius: return QColor::fromRgba(0xFFA72C72);
    }
    return {};
}

QString num(double value) { return realText(value); }

// Writes the value as it stands, without escaping, so callers pass only numbers and fixed text.
// Free text goes through escaped() instead.
QString attr(const char* name, const QString& value)
{
    return QLatin1String(name) + QStringLiteral("=\"") + value + QLatin1Char('"');
}

QString element(const char* name, const QStringList& attributes)
{
    return QLatin1Char('<') + QLatin1String(name) + QLatin1Char(' ') + attributes.join(QLatin1Char(' ')) + QStringLiteral("/>");
}

// Compares exactly, without tolerance: a window that is offset or smaller by any amount does not
// count as the whole display.
bool wholeDisplay(const MockupViewport& viewport)
{
    return viewport.window() == MockupRect{0, 0, viewport.width(), viewport.height()};
}

// Equal in every field but the rotation; a capture that names a fold angle is matched at any angle
// (the score prefers the nearest), one that names none only a request naming none.
bool sameButRotation(const MockupCondition& capture, const MockupCondition& requested)
{
    if (!capture.foldAngle && requested.foldAngle)
        return false;
    MockupCondition a = capture;
    MockupCondition b = requested;
    a.rotation = b.rotation;
    // Levelling rotation and fold angle in both copies leaves == to weigh only the remaining
    // fields.
    a.foldAngle = b.foldAngle = std::nullopt;
    return a == b;
}

QRectF rectOf(const MockupRect& r) { return {r.left, r.top, r.width, r.height}; }

PreviewQuarterTurns turnerFor(const MockupViewport& viewport, const MockupViewport& ref)
{
    // C++ keeps the sign of a remainder, so 8 is added before the modulo to keep the count from
    // going negative. A viewport at 0 turns with a reference at 1 gives (0 - 1 + 8) % 4 = 3, three
    // clockwise turns. The box is the reference's size, because the marks being turned lie in its
    // coordinates.
    const int turns = (vexa_core::mockupQuarterTurns(viewport.condition().rotation) -
                       vexa_core::mockupQuarterTurns(ref.condition().rotation) + 8) % 4;
    return {turns, ref.width(), ref.height()};
}

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

} // namespace

// The cases run from the strongest claim to the weakest: the viewport's own capture, then its
// measured neighbour, then a search through the profile's captures, which is open only to a
// foldable shown over its whole display. The result is returned by value and may be the unmeasured
// viewport itself, so callers must allow for missing insets.
MockupViewport previewMeasurementReference(const MockupViewport& viewport)
{
    if (viewport.capture())
        return viewport;
    if (viewport.measuredNeighbour())
        return *viewport.measuredNeighbour();
    if (viewport.profile().kind != vexa_core::MockupDeviceKind::foldable || !wholeDisplay(viewport))
        return viewport;
    std::optional<MockupViewport> best;
    double bestScore = std::numeric_limits<double>::infinity();
    for (const vexa_core::MockupCapture& capture : viewport.profile().captures) {
        if (!sameButRotation(capture.condition, viewport.condition()))
            continue;
        const MockupViewport resolved = vexa_core::MockupProfileSelection{viewport.profile(), capture.condition, false}.resolve();
        if (!resolved.safeRect() || resolved.spec().width != viewport.spec().width ||
            resolved.spec().height != viewport.spec().height ||
            resolved.spec().devicePixelRatio != viewport.spec().devicePixelRatio || !wholeDisplay(resolved))
            continue;
        // The score is the distance between fold angles, a missing angle counting as 0. For a
        // request at 120, a capture at 180 scores 60 and beats one at 0, which scores 120. The
        // strict comparison below lets the capture listed first win a tie.
        const double score = std::abs(capture.condition.foldAngle.value_or(0) - viewport.condition().foldAngle.value_or(0));
        if (score < bestScore) {
            bestScore = score;
            best = resolved;
        }
    }
    return best ? *best : viewport;
}

std::optional<vexa_core::MockupInsets> safeInsetsFor(const MockupViewport& viewport)
{
    const MockupViewport ref = previewMeasurementReference(viewport);
    std::optional<vexa_core::MockupInsets> insets = ref.safeInsets();
    if (!insets)
        return std::nullopt;
    // One clockwise turn moves the left inset to the top, the top to the right, and so on. Insets
    // of top 59, right 0, bottom 34, left 0 become top 0, right 59, bottom 0, left 34. The new
    // value is built whole before it is assigned, so no side is read after being overwritten.
    for (int i = 0; i < turnerFor(viewport, ref).turns; ++i)
        *insets = {.top = insets->left, .right = insets->top, .bottom = insets->right, .left = insets->bottom};
    return insets;
}

// The marks are measured on the reference, while the window, the unit and the badge positions come
// from the requested viewport.
VarnelPreviewMeasurements VarnelPreviewMeasurements::fromViewport(const MockupViewport& viewport)
{
    const MockupViewport ref = previewMeasurementReference(viewport);
    const PreviewQuarterTurns turn = turnerFor(viewport, ref);
    const QString unit = viewport.profile().platform == vexa_core::MockupPlatform::ios ? QStringLiteral("pt") : QStringLiteral("dp");
    const auto marks = vexa_core::MockupMeasurementGeometry::measureMarks(
        ref, {MockupMeasurement::safeArea, MockupMeasurement::insets, MockupMeasurement::displayCutout, MockupMeasurement::cornerRadius});
    VarnelPreviewMeasurements out;
    out.window = rectOf(viewport.window());
    // Taken by copy, because the mark is rewritten in the viewport's coordinates before its badge
    // is placed.
    for (vexa_core::MockupMark mark : marks) {
        // With a 400 by 800 reference and one turn, bounds of (0, 0) sized 400 by 50 map to
        // corners (800, 0) and (750, 400), which gives (750, 0) sized 50 by 400.
        const QRectF turned = turn.rect(rectOf(mark.bounds));
        const MockupRect g{turned.left(), turned.top(), turned.width(), turned.height()};
        const QPointF anchor = turn.point({mark.x, mark.y});
        // An odd number of turns swaps width and height, so these size labels are written anew
        // from the turned bounds. The other kinds keep the label they came with.
        if (mark.kind == MockupMeasurement::safeArea || mark.kind == MockupMeasurement::displayCutout) {
            mark.label = vexa_core::MockupMeasurementGeometry::number(g.width) + QStringLiteral(" × ") +
                         vexa_core::MockupMeasurementGeometry::number(g.height) + QLatin1Char(' ') + unit;
        }
        mark.bounds = g;
        mark.x = anchor.x();
        mark.y = anchor.y();
        // Bounds, anchor and label must all be updated by now, since the badge is worked out from
        // the mark as it stands. It is computed afresh for the viewport, not turned along with the
        // shape.
        const MockupRect badge = vexa_core::MockupMeasurementGeometry::measurementBadge(viewport, mark);
        // The values follow the declaration order of VarnelPreviewMark: badge, ink, label, rect.
        out.marks.append({rectOf(badge), inkOf(mark.kind), mark.label, rectOf(g)});
    }
    out.svg = svgOf(out.window, out.marks);
    return out;
}

QString VarnelPreviewMeasurements::svgOf(const QRectF& window, const QList<VarnelPreviewMark>& marks)
{
    // SVG paints in document order, so shapes and badges are gathered apart and joined at the end;
    // otherwise a later shape could cover an earlier badge.
    QString shapes;
    QString badges;
    for (const VarnelPreviewMark& mark : marks) {
        // The name has the form #rrggbb and carries no alpha, which is why the tint is given
        // separately as fill-opacity.
        const QString colour = mark.ink.name();
        const QRectF& g = mark.rect;
        // SVG does not render a rect with a zero side, so a flat mark becomes a line between its
        // corners: (0, 0) sized 0 by 47 is drawn from (0, 0) to (0, 47).
        if (g.width() != 0 && g.height() != 0) {
            shapes += element("rect", {attr("x", num(g.left())), attr("y", num(g.top())), attr("width", num(g.width())),
                                       attr("height", num(g.height())), attr("fill", colour), attr("fill-opacity", QStringLiteral(".13")),
                                       attr("stroke", colour), attr("stroke-width", QStringLiteral("1.5"))});
        } else {
            shapes += element("line", {attr("x1", num(g.left())), attr("y1", num(g.top())), attr("x2", num(g.left() + g.width())),
                                       attr("y2", num(g.top() + g.height())), attr("stroke", colour), attr("stroke-width", QStringLiteral("2"))});
        }
        const QRectF& b = mark.badge;
        badges += element("rect", {attr("x", num(b.left())), attr("y", num(b.top())), attr("width", num(b.width())),
                                   attr("height", num(b.height())), attr("rx", QStringLiteral("3")), attr("fill", colour)});
        badges += QLatin1Char(' ');
        // The y of SVG text is its baseline, so 4.5 is added to the badge's middle to centre the
        // text by eye: a badge at top 10 with height 20 puts the baseline at 24.5.
        badges += QStringLiteral("<text ") +
                  QStringList{attr("x", num(b.left() + b.width() / 2)), attr("y", num(b.top() + b.height() / 2 + 4.5)),
                              attr("text-anchor", QStringLiteral("middle")), attr("font-family", QStringLiteral("monospace")),
                              attr("font-weight", QStringLiteral("bold")), attr("font-size", QStringLiteral("14")),
                              attr("fill", QStringLiteral("white"))}
                      .join(QLatin1Char(' ')) +
                  QLatin1Char('>') + escaped(mark.label) + QStringLiteral("</text>");
    }
    // The viewBox is the window's own frame, so marks need no shifting. With preserveAspectRatio
    // set to none, the drawing stretches to fill its box on each axis independently.
    const QString open = QStringLiteral("<svg ") +
                         QStringList{attr("xmlns", QStringLiteral("http://www.w3.org/2000/svg")),
                                     attr("viewBox", QStringList{num(window.left()), num(window.top()), num(window.width()),
                                                                 num(window.height())}
                                                         .join(QLatin1Char(' '))),
                                     attr("preserveAspectRatio", QStringLiteral("none"))}
                             .join(QLatin1Char(' ')) +
                         QLatin1Char('>');
    return open + shapes + badges + QStringLiteral("</svg>");
}

} // namespace varnel::ui
