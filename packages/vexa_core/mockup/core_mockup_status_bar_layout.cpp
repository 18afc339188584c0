/*
 * Works out a status bar as plain data: two groups of items, each with a rectangle and an
 * alignment, in output units. The computation first finds a vertical band around the centre line,
 * then the leading and trailing rectangles inside it, then fills both groups according to the
 * device. The symbols are path text in their own view-box units, built on first use and kept in
 * function-local statics, so scaling changes only the item sizes and never the path. The remaining
 * functions turn items, groups and the layout into text and hashes.
 */
#include "vexa_core/mockup/core_mockup_status_bar_layout.h"

#include "vexa_core/mockup/mockup_value_text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <ostream>

namespace varnel::vexa_core {

namespace {

// Writes "M", "L", "C" and "Z" path text; numbers keep four decimals, which is far below a pixel at
// any size the status bar is drawn.
class StatusBarPathWriter {
public:
    // Upper-case commands take absolute coordinates, so callers pass view-box positions and never
    // offsets from the previous point.
    void move(double x, double y) { add(u"M", {x, y}); }
    void line(double x, double y) { add(u"L", {x, y}); }
    void curve(double x1, double y1, double x2, double y2, double x, double y) { add(u"C", {x1, y1, x2, y2, x, y}); }
    void close() { parts_.append(QStringLiteral("Z")); }

    // A closed rounded rectangle, its corners quarter circles drawn as one cubic each.
    void roundedRect(double x, double y, double w, double h, double r)
    {
        // Distance from the rectangle's corner to a control point. With r = 4 it is 4 * 0.4477,
        // about 1.79, which puts the handle 2.21 along the edge from where the curve starts.
        const double c = r * (1 - kQuarterCircle);
        // Starts just right of the top left corner and runs clockwise with y pointing down. The
        // radius must not exceed half of either side, or the straight edges would run backwards.
        move(x + r, y);
        line(x + w - r, y);
        curve(x + w - c, y, x + w, y + c, x + w, y + r);
        line(x + w, y + h - r);
        curve(x + w, y + h - c, x + w - c, y + h, x + w - r, y + h);
        line(x + r, y + h);
        curve(x + c, y + h, x, y + h - c, x, y + h - r);
        line(x, y + r);
        curve(x, y + c, x + c, y, x + r, y);
        close();
    }

    // An arc of radius `r` around (cx, cy) from angle `from` to `to`, angles in radians measured from
    // straight up towards the right; continues the current subpath.
    void arc(double cx, double cy, double r, double from, double to)
    {
        // Handle length, as a fraction of the radius, for one cubic spanning the whole sweep. A
        // quarter turn gives 4/3 * tan(22.5 degrees), about 0.5523. A sweep from a larger to a
        // smaller angle makes it negative, which turns both handles round, so the same formula
        // draws either direction.
        const double k = 4.0 / 3.0 * std::tan((to - from) / 4);
        // Only the curve is written, not this start point, so the current point must already be
        // here or the arc is distorted.
        const double x0 = cx + r * std::sin(from), y0 = cy - r * std::cos(from);
        const double x1 = cx + r * std::sin(to), y1 = cy - r * std::cos(to);
        curve(x0 + k * r * std::cos(from), y0 + k * r * std::sin(from), x1 - k * r * std::cos(to),
              y1 - k * r * std::sin(to), x1, y1);
    }

    // The band between radii `inner` and `outer` over angles -half..half; an inner radius of 0 makes
    // a wedge with its point at the centre.
    void sector(double cx, double cy, double inner, double outer, double half)
    {
        // Begins at the left end of the outer arc, exactly where the arc call below expects the
        // current point.
        move(cx - outer * std::sin(half), cy - outer * std::cos(half));
        arc(cx, cy, outer, -half, half);
        if (inner > 0) {
            line(cx + inner * std::sin(half), cy - inner * std::cos(half));
            // Goes back from right to left, so the outline returns to its starting side and
            // closing it adds the left edge.
            arc(cx, cy, inner, half, -half);
        } else {
            line(cx, cy);
        }
        close();
    }

    // Commands and numbers are separate entries, so one space between them gives text such as "M 0
    // 0 L 0 4".
    QString text() const { return parts_.join(QLatin1Char(' ')); }

private:
    // Handle length for a quarter circle of radius 1; the arc method derives the same factor for
    // other angles.
    static constexpr double kQuarterCircle = 0.5523;

    void add(QStringView command, std::initializer_list<double> numbers)
    {
        parts_.append(command.toString());
        for (double number : numbers) {
            const double rounded = std::round(number * 10000) / 10000;
            // Rounding a tiny negative number gives negative zero, which would print as "-0"; it
            // is replaced by plain zero. For example, -0.00001 is written as "0".
            parts_.append(QString::number(rounded == 0 ? 0.0 : rounded, 'g', 10));
        }
    }

    // Grows with each call and is never cleared, so one writer serves one path.
    QStringList parts_;
};

// Two arcs above a wedge, all around one centre at the bottom middle of the box.
CoreVectorGlyph statusBarWifi(double width, double height, double wedgeTip)
{
    // Half the opening angle, 45 degrees to either side of straight up.
    const double half = M_PI / 4;
    // The outer arc's control points stand above its top by the curve's bulge; the radius keeps
    // them, and so the whole curve, inside the box.
    const double bulge = std::cos(half) + 4.0 / 3.0 * std::tan(half / 2) * std::sin(half);
    // The tighter of the two limits wins. For the phone's 17.1417 by 12.3283 box the width allows
    // about 12.12 and the height about 11.23, so the height decides.
    const double radius = std::min(width / (2 * std::sin(half)), height / bulge);
    const double cx = width / 2, cy = height;
    StatusBarPathWriter path;
    // The three shapes must keep their radii apart (0.74 to 1, 0.42 to 0.63, up to 0.31), because
    // under the even-odd rule an overlap would become a hole.
    path.sector(cx, cy, radius * 0.74, radius, half);
    path.sector(cx, cy, radius * 0.42, radius * 0.63, half);
    path.sector(cx, cy, radius * wedgeTip, radius * 0.31, half);
    return CoreVectorGlyph{path.text(), width, height, CoreVectorFillRule::evenOdd};
}

// Sizes are the unscaled design values times the scale. The total width is the tip's left edge
// plus its width, 26 + 1.328, and the tip rectangle has the same proportions as the tip glyph's
// view box, so the glyph is not stretched. The gap is 0 because this item ends its group.
CoreMockupStatusBarBattery phoneStatusBarBattery(double s)
{
    return CoreMockupStatusBarBattery{
            .width = 27.328 * s,
            .height = 13 * s,
            .outline = MockupRect{0, 0, 25 * s, 13 * s},
            .strokeWidth = 1 * s,
            .outlineRadius = 4 * s,
            .level = MockupRect{2 * s, 2 * s, 21 * s, 9 * s},
            .levelRadius = 2 * s,
            .tip = MockupRect{26 * s, 4.5 * s, 1.328 * s, 4.0755 * s},
            .tipGlyph = CoreMockupStatusBarGlyphs::batteryTip(),
            .gap = 0,
    };
}

// The gap is stored as given, so the caller must already have scaled it, unlike the view-box size,
// which is scaled here.
CoreMockupStatusBarGlyph scaledStatusBarGlyph(const CoreVectorGlyph& glyph, double s, double gap)
{
    return CoreMockupStatusBarGlyph{glyph, glyph.viewWidth * s, glyph.viewHeight * s, gap};
}

} // namespace

// Every kind in the variant must have a gap field, or this stops compiling; the same holds for
// toString in the text conversion below.
double gapOf(const CoreMockupStatusBarItem& item)
{
    return std::visit([](const auto& kind) { return kind.gap; }, item);
}

QString CoreMockupStatusBarText::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("CoreMockupStatusBarText", {{"text", valueText(text)}, {"gap", valueText(gap)}});
}

QString CoreMockupStatusBarGlyph::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("CoreMockupStatusBarGlyph", {{"glyph", valueText(glyph)},
                                                                  {"width", valueText(width)},
                                                                  {"height", valueText(height)},
                                                                  {"gap", valueText(gap)}});
}

QString CoreMockupStatusBarBattery::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("CoreMockupStatusBarBattery", {{"width", valueText(width)},
                                                                    {"height", valueText(height)},
                                                                    {"outline", valueText(outline)},
                                                                    {"strokeWidth", valueText(strokeWidth)},
                                                                    {"outlineRadius", valueText(outlineRadius)},
                                                                    {"level", valueText(level)},
                                                                    {"levelRadius", valueText(levelRadius)},
                                                                    {"tip", valueText(tip)},
                                                                    {"tipGlyph", valueText(tipGlyph)},
                                                                    {"gap", valueText(gap)}});
}

QString toString(const CoreMockupStatusBarItem& item)
{
    return std::visit([](const auto& kind) { return kind.toString(); }, item);
}

// The item hashes use the same fields that equality compares, so equal items hash alike. A field
// added to an item belongs in its hash and its text as well.
size_t qHash(const CoreMockupStatusBarText& item, size_t seed) { return qHashMulti(seed, item.text, item.gap); }

size_t qHash(const CoreMockupStatusBarGlyph& item, size_t seed)
{
    return qHashMulti(seed, item.glyph, item.width, item.height, item.gap);
}

size_t qHash(const CoreMockupStatusBarBattery& item, size_t seed)
{
    return qHashMulti(seed, item.width, item.height, item.outline, item.strokeWidth, item.outlineRadius, item.level,
                      item.levelRadius, item.tip, item.tipGlyph, item.gap);
}

// The kind takes part, so items of different kinds never hash alike by their fields alone.
size_t qHash(const CoreMockupStatusBarItem& item, size_t seed)
{
    // The global function is named in full for the index because the overloads in this namespace
    // hide it. The inner call then picks the overload of the concrete kind.
    return std::visit([&](const auto& kind) { return qHash(kind, ::qHash(int(item.index()), seed)); }, item);
}

// GoogleTest finds these by argument type and prints the record text in failed assertions. The
// conversion to a standard string is UTF-8, so the Korean labels survive.
void PrintTo(const CoreMockupStatusBarText& item, std::ostream* out) { *out << item.toString().toStdString(); }
void PrintTo(const CoreMockupStatusBarGlyph& item, std::ostream* out) { *out << item.toString().toStdString(); }
void PrintTo(const CoreMockupStatusBarBattery& item, std::ostream* out) { *out << item.toString().toStdString(); }
void PrintTo(const CoreMockupStatusBarItem& item, std::ostream* out) { *out << toString(item).toStdString(); }

QString CoreMockupStatusBarGroup::toString() const
{
    using mockup_detail::valueText;
    QStringList itemTexts;
    // The namespace is spelled out because the member toString would otherwise hide the free
    // function that takes an item.
    for (const CoreMockupStatusBarItem& item : items)
        itemTexts << vexa_core::toString(item);
    return mockup_detail::recordText("CoreMockupStatusBarGroup",
                                     {{"rect", valueText(rect)},
                                      {"alignment", valueText(alignment)},
                                      {"items", QLatin1Char('[') + itemTexts.join(QStringLiteral(", ")) + QLatin1Char(']')}});
}

QString CoreMockupStatusBarLayout::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("CoreMockupStatusBarLayout", {{"frame", valueText(frame)},
                                                                   {"scale", valueText(scale)},
                                                                   {"leading", valueText(leading)},
                                                                   {"trailing", valueText(trailing)}});
}

size_t qHash(const CoreMockupStatusBarGroup& group, size_t seed)
{
    seed = qHashMulti(seed, group.rect, int(group.alignment), group.items.size());
    // Each item's hash seeds the next, so the order of items counts as it does in equality.
    for (const CoreMockupStatusBarItem& item : group.items)
        seed = qHash(item, seed);
    return seed;
}

size_t qHash(const CoreMockupStatusBarLayout& layout, size_t seed)
{
    return qHashMulti(seed, layout.frame, layout.scale, layout.leading, layout.trailing);
}

void PrintTo(const CoreMockupStatusBarGroup& group, std::ostream* out) { *out << group.toString().toStdString(); }
void PrintTo(const CoreMockupStatusBarLayout& layout, std::ostream* out) { *out << layout.toString().toStdString(); }

const CoreVectorGlyph& CoreMockupStatusBarGlyphs::phoneCellular()
{
    static const CoreVectorGlyph glyph = [] {
        constexpr double width = 19.2, height = 12.2264, bar = 3.2, apart = 2.1;
        constexpr double rises[] = {0.38, 0.57, 0.78, 1.0};
        StatusBarPathWriter path;
        for (int i = 0; i < 4; ++i) {
            const double barHeight = height * rises[i];
            // Bars start every 5.3 units, at 0, 5.3, 10.6 and 15.9, and stand on the bottom line.
            // The first is 0.38 * 12.2264, about 4.65 high, so its top lies at about 7.58.
            path.roundedRect(i * (bar + apart), height - barHeight, bar, barHeight, 1);
        }
        return CoreVectorGlyph{path.text(), width, height, CoreVectorFillRule::evenOdd};
    }();
    return glyph;
}

const CoreVectorGlyph& CoreMockupStatusBarGlyphs::phoneWifi()
{
    // A tip of 0 takes the wedge branch of the sector, which ends in a sharp point.
    static const CoreVectorGlyph glyph = statusBarWifi(17.1417, 12.3283, 0);
    return glyph;
}

const CoreVectorGlyph& CoreMockupStatusBarGlyphs::tabletWifi()
{
    // The wedge's point is cut by a small arc, which rounds it.
    static const CoreVectorGlyph glyph = statusBarWifi(13.5, 10, 0.08);
    return glyph;
}

const CoreVectorGlyph& CoreMockupStatusBarGlyphs::tabletBattery()
{
    static const CoreVectorGlyph glyph = [] {
        StatusBarPathWriter path;
        // Body, the hole that leaves its outline, and the full level inside the hole: even-odd fills
        // the outline ring and the level.
        path.roundedRect(0, 0, 25, 13, 4);
        // Each inset of 1 also takes 1 off the radius, so the three outlines share their corner
        // centres, the first at (4, 4), and the ring keeps an even thickness round the corners.
        path.roundedRect(1, 1, 23, 11, 3);
        path.roundedRect(2, 2, 21, 9, 2);
        // The tip starts at 26, one unit right of the body, and bulges to 27.333 at mid height,
        // 6.5.
        path.move(26, 4.5);
        path.line(26, 8.5);
        path.curve(26.8, 8.2, 27.333, 7.4, 27.333, 6.5);
        path.curve(27.333, 5.6, 26.8, 4.8, 26, 4.5);
        path.close();
        return CoreVectorGlyph{path.text(), 27.333, 13, CoreVectorFillRule::evenOdd};
    }();
    return glyph;
}

const CoreVectorGlyph& CoreMockupStatusBarGlyphs::batteryTip()
{
    // The view box must stay in step with the tip rectangle of the phone battery, which repeats
    // both numbers.
    static const CoreVectorGlyph glyph{
            QStringLiteral("M 0 0 L 0 4.0755 C 0.8047 3.7303 1.328 2.9273 1.328 2.0377 C 1.328 1.1481 0.8047 0.3452 0 0 Z"),
            1.328, 4.0755, CoreVectorFillRule::nonZero};
    return glyph;
}

CoreMockupStatusBarLayout CoreMockupStatusBarLayout::compute(CoreMockupDevice device, double centerY, double barHeight,
                                                             double sideInset, double scale, double width,
                                                             double trailingInset, double itemGap, double earWidth)
{
    const double s = scale;
    const double centre = centerY * s;
    // The band is as tall as fits on both sides of the centre line inside the bar.
    const double half = std::max(0.0, std::min(centre, barHeight * s - centre));
    // With a centre of 20 in a bar of 50, half is 20 and the band runs from 0 to 40; with a centre
    // of 30 it runs from 10 to 50. A centre outside the bar gives a band of no height.
    const double bandTop = centre - half;
    const double bandHeight = 2 * half;
    const double inset = sideInset * s;

    CoreMockupStatusBarLayout layout;
    layout.frame = MockupRect{0, 0, width, barHeight * s};
    layout.scale = s;
    if (earWidth > 0) {
        // With a width of 400, an inset of 20, an ear of 100 and a trailing inset of 10 at scale
        // 1, the leading group spans 20 to 120 and the trailing group 280 to 370. The trailing
        // inset shortens only the right end, which moves that group's centre left, and it has no
        // effect without ears.
        const double ear = earWidth * s;
        layout.leading.rect = MockupRect{inset, bandTop, ear, bandHeight};
        layout.trailing.rect = MockupRect{width - inset - ear, bandTop, std::max(0.0, ear - trailingInset * s), bandHeight};
        layout.leading.alignment = CoreMainAxisAlignment::center;
        layout.trailing.alignment = CoreMainAxisAlignment::center;
    } else {
        // Both groups get the same rectangle here, and only their alignment sends them to opposite
        // ends. The width stops at 0 when the insets use up the bar.
        const MockupRect shared{inset, bandTop, std::max(0.0, width - 2 * inset), bandHeight};
        layout.leading.rect = shared;
        layout.trailing.rect = shared;
        layout.leading.alignment = CoreMainAxisAlignment::start;
        layout.trailing.alignment = CoreMainAxisAlignment::end;
    }

    const QString time = QStringLiteral("9:41");
    const double gap = itemGap * s;
    if (device == CoreMockupDevice::phone) {
        // The single text ends its group, so it has no gap; the battery in the trailing group sets
        // its own to 0.
        layout.leading.items = {CoreMockupStatusBarText{time, 0}};
        layout.trailing.items = {scaledStatusBarGlyph(CoreMockupStatusBarGlyphs::phoneCellular(), s, gap),
                                 scaledStatusBarGlyph(CoreMockupStatusBarGlyphs::phoneWifi(), s, gap),
                                 phoneStatusBarBattery(s)};
    } else {
        // These gaps are fixed at 2 and 8 units and do not follow the item gap, which spaces only
        // the trailing group.
        layout.leading.items = {CoreMockupStatusBarText{time, 2 * s}, CoreMockupStatusBarText{QStringLiteral("오전"), 8 * s},
                                CoreMockupStatusBarText{QStringLiteral("4월 1일 수요일"), 0}};
        layout.trailing.items = {scaledStatusBarGlyph(CoreMockupStatusBarGlyphs::tabletWifi(), s, gap),
                                 CoreMockupStatusBarText{QStringLiteral("100%"), gap},
                                 scaledStatusBarGlyph(CoreMockupStatusBarGlyphs::tabletBattery(), s, 0)};
    }
    return layout;
}

} // namespace varnel::vexa_core
