/*
 * Checks the labelled marks drawn over a viewport: safe area, inset lines, cutouts and corner
 * radii. A profile and a condition are resolved to a viewport, measureMarks turns it into a
 * sequence walked step by step, and measurementBadge places a mark's label inside the viewport.
 * Marks come in a fixed order (safe area, insets, cutouts, corners) that the expected label lists
 * rely on. Tests that need unusual regions or corners edit a local copy of a profile and resolve
 * it again.
 */
#include "vexa_core/mockup/mockup_measurement_geometry.h"
#include "vexa_core/mockup/mockup_profile_selection.h"
#include "vexa_core/mockup/mockup_profiles.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <ranges>

using namespace varnel::vexa_core;

namespace {

using G = MockupMeasurementGeometry;

// A set has no order of its own, so the order of the marks in these tests comes from the walk.
const QSet<MockupMeasurement> allKinds{MockupMeasurement::safeArea, MockupMeasurement::insets, MockupMeasurement::displayCutout,
                                       MockupMeasurement::cornerRadius};

MockupViewport markedViewport(const MockupProfile& profile, const MockupCondition& condition)
{
    return MockupProfileSelection{profile, condition}.resolve();
}

// The rotation is passed on even when left out by the caller, so a profile's own default rotation
// is replaced by portrait.
MockupViewport markedViewport(const MockupProfile& profile, MockupRotation rotation = MockupRotation::portrait)
{
    return markedViewport(profile, profile.defaultCondition.copyWith({.rotation = rotation}));
}

// Copies the marks out of the walk, so that tests can index them and compare whole lists.
QList<MockupMark> marksOf(const MockupViewport& viewport, const QSet<MockupMeasurement>& kinds = allKinds)
{
    QList<MockupMark> marks;
    for (const MockupMark& mark : G::measureMarks(viewport, kinds))
        marks << mark;
    return marks;
}

QStringList labelsOf(const QList<MockupMark>& marks)
{
    QStringList labels;
    for (const MockupMark& mark : marks)
        labels << mark.label;
    return labels;
}
} // namespace

// Forward, not just input: copies of an iterator must walk independently and compare equal at the
// same step, which IteratorsWalkOnTheirOwn exercises at run time.
static_assert(std::forward_iterator<MockupMarkSequence::Iterator>);
static_assert(std::ranges::forward_range<const MockupMarkSequence>);

TEST(MockupMeasurementGeometry, Pixel8AllKindsInOrder)
{
    const MockupViewport v = markedViewport(MockupProfiles::pixel8());
    const QList<MockupMark> marks = marksOf(v);
    EXPECT_EQ(labelsOf(marks), (QStringList{"411.43 × 840 dp", "50.29 dp", "24 dp", "46.48 × 50.29 dp", "R 39.62", "R 39.62",
                                            "R 38.86", "R 38.86"}));
    ASSERT_EQ(marks.size(), 8);
    // Pixels divided by 2.625 give dp: 1080 becomes 411.43, 2400 becomes 914.29 and 132 becomes
    // 50.29. The safe height is then 914.29 - 50.29 - 24 = 840, as in the first label.
    const double w = 1080 / 2.625;
    const double h = 2400 / 2.625;
    const double top = 132 / 2.625;

    EXPECT_EQ(marks[0].kind, MockupMeasurement::safeArea);
    EXPECT_EQ(marks[0].bounds, *v.safeRect());
    EXPECT_DOUBLE_EQ(marks[0].x, w / 2);
    EXPECT_DOUBLE_EQ(marks[0].y, top + (h - top - 24) / 2);
    // The inset lines stand at 0.32 of the window's width: vertical, of width 0.
    EXPECT_EQ(marks[1].bounds, (MockupRect{0.32 * w, 0, 0, top}));
    EXPECT_DOUBLE_EQ(marks[1].y, top / 2);
    EXPECT_EQ(marks[2].bounds, (MockupRect{0.32 * w, marks[0].bounds.top + marks[0].bounds.height, 0, 24}));
    EXPECT_EQ(marks[2].kind, MockupMeasurement::insets);
    // The camera cutout at the top: its label 13 below it.
    EXPECT_EQ(marks[3].bounds, (MockupRect{479 / 2.625, 0, 122 / 2.625, 132 / 2.625}));
    EXPECT_DOUBLE_EQ(marks[3].x, 479 / 2.625 + 61 / 2.625);
    EXPECT_DOUBLE_EQ(marks[3].y, 132 / 2.625 + 13);
    // Corners walk topLeft, topRight, bottomRight, bottomLeft as squares of their radius.
    const double rt = 104 / 2.625;
    const double rb = 102 / 2.625;
    EXPECT_EQ(marks[4].bounds, (MockupRect{0, 0, rt, rt}));
    EXPECT_EQ(marks[5].bounds, (MockupRect{w - rt, 0, rt, rt}));
    EXPECT_EQ(marks[6].bounds, (MockupRect{w - rb, h - rb, rb, rb}));
    EXPECT_EQ(marks[7].bounds, (MockupRect{0, h - rb, rb, rb}));
    // A corner's label sits at the inner corner of its square, the one towards the middle of the
    // display.
    EXPECT_EQ((std::pair{marks[6].x, marks[6].y}), (std::pair{w - rb, h - rb}));
    EXPECT_EQ((std::pair{marks[4].x, marks[4].y}), (std::pair{rt, rt}));
}

TEST(MockupMeasurementGeometry, EachKindOnlyWhenWanted)
{
    const MockupViewport v = markedViewport(MockupProfiles::pixel8());
    const QList<MockupMark> all = marksOf(v);
    for (const MockupMeasurement kind : allKinds) {
        const QList<MockupMark> only = marksOf(v, {kind});
        QList<MockupMark> expected;
        // Asking for one kind must equal filtering the full walk, so no kind may depend on another
        // being wanted.
        std::copy_if(all.begin(), all.end(), std::back_inserter(expected), [&](const MockupMark& m) { return m.kind == kind; });
        EXPECT_EQ(only, expected) << toString(kind).toStdString();
    }
    EXPECT_TRUE(marksOf(v, {}).isEmpty());
    // With nothing wanted, begin() must already stand at the end instead of on a step that has no
    // mark.
    const MockupMarkSequence none = G::measureMarks(v, {});
    EXPECT_TRUE(none.begin() == none.end());
}

TEST(MockupMeasurementGeometry, IphoneLandscapeInsetsAndReservedStrip)
{
    const MockupViewport v = markedViewport(MockupProfiles::iphone15Pro(), MockupRotation::landscapeLeft);
    const QList<MockupMark> marks = marksOf(v, {MockupMeasurement::insets, MockupMeasurement::displayCutout});
    EXPECT_EQ(labelsOf(marks), (QStringList{"20 pt", "59 pt", "59 pt", "54 × 393 pt"}));
    ASSERT_EQ(marks.size(), 4);
    // bottom, left, right: no top line, its inset is 0.
    const double lineY = 0.65 * 373;
    EXPECT_EQ(marks[0].bounds, (MockupRect{0.32 * 852, 373, 0, 20}));
    EXPECT_EQ(marks[1].bounds, (MockupRect{0, lineY, 59, 0}));
    EXPECT_EQ(marks[2].bounds, (MockupRect{59 + 734, lineY, 59, 0}));
    EXPECT_DOUBLE_EQ(marks[2].x, 793 + 29.5);
    // The reserved strip starts at the top, so its label goes 13 below its bottom, outside the
    // viewport; the badge is then kept at the bottom edge.
    EXPECT_EQ(marks[3].kind, MockupMeasurement::displayCutout);
    EXPECT_EQ(marks[3].x, 825);
    EXPECT_EQ(marks[3].y, 406);
    // The label has 11 characters, and 11 × 8.5 + 12 gives a width of 105.5. Centred on (825, 406)
    // the badge would start at (772.25, 395.5), so both coordinates are pulled back until its
    // right and bottom edges meet those of the viewport.
    EXPECT_EQ(G::measurementBadge(v, marks[3]), (MockupRect{852 - 105.5, 393 - 21, 105.5, 21}));
}

TEST(MockupMeasurementGeometry, CutoutLabelGoesAboveARegionInTheLowerHalf)
{
    const MockupProfile& flip = MockupProfiles::galaxyZFlip7();
    const MockupViewport cover = markedViewport(flip, flip.defaultCondition.copyWith({.display = MockupDisplay::cover, .foldAngle = 0}));
    const QList<MockupMark> marks = marksOf(cover, {MockupMeasurement::displayCutout});
    ASSERT_EQ(marks.size(), 1);
    // The region starts at 828 / 2.625 = 315.43, and the label goes 13 above that, to 302.43.
    EXPECT_EQ(marks[0].y, 828 / 2.625 - 13);
    EXPECT_EQ(marks[0].label, QStringLiteral("198.1 × 83.81 dp"));
    // Gesture, camera and fold-line regions are not measured; the reserved strip and the cutout are.
    const MockupViewport closed = markedViewport(MockupProfiles::iphoneDuo());
    EXPECT_EQ(labelsOf(marksOf(closed, {MockupMeasurement::displayCutout})), (QStringList{"84 × 174 pt"}));
}

TEST(MockupMeasurementGeometry, SizesComeFromTheMeasuredNeighbour)
{
    const MockupProfile& duo = MockupProfiles::iphoneDuo();
    const MockupProfileSelection selection{
        duo, duo.defaultCondition.copyWith({.osBuild = QStringLiteral("Not reported"), .sdk = QStringLiteral("Xcode 27.1")}), true};
    const MockupViewport v = selection.resolve(90);
    ASSERT_TRUE(v.measuredNeighbour());
    // The viewport has no safe area of its own, so the sizes expected below can only come from the
    // neighbour.
    ASSERT_FALSE(v.safeRect());
    // Safe area and insets of the partly folded capture; no cutouts (the viewport has no capture of
    // its own); the inner display's radius.
    EXPECT_EQ(labelsOf(marksOf(v)), (QStringList{"867 × 635 pt", "34 pt", "84 pt", "R 59", "R 59", "R 59", "R 59"}));
    // Without a neighbour and without a capture there is no safe area to measure.
    EXPECT_EQ(labelsOf(marksOf(markedViewport(duo, duo.defaultCondition.copyWith({.rotation = MockupRotation::landscapeRight})),
                               {MockupMeasurement::safeArea, MockupMeasurement::insets})),
              QStringList{});
}

TEST(MockupMeasurementGeometry, CornerMarksEndWithoutAMeasuredZoomOrRadii)
{
    const MockupProfile& max = MockupProfiles::iphone18ProMax();
    const QSet<MockupMeasurement> corners{MockupMeasurement::cornerRadius};
    MockupCondition upsideDown = max.defaultCondition.copyWith({.rotation = MockupRotation::portraitUpsideDown});
    MockupCondition zoomed = upsideDown;
    zoomed.displayZoom = QStringLiteral("zoomed");
    // Corner marks need either the default zoom or a capture. The first row has neither, the
    // second has the default zoom, and the third has a capture, whose own radius is used. Index 6
    // ties the last row to the order of the profile's captures.
    const struct {
        const char* name;
        MockupViewport viewport;
        int marks;
    } rows[] = {
        {"zoomed without capture", markedViewport(max, zoomed), 0},
        {"default without capture", markedViewport(max, upsideDown), 4},
        {"zoomed reference capture", markedViewport(max, max.captures[6].condition), 4},
    };
    for (const auto& row : rows)
        EXPECT_EQ(marksOf(row.viewport, corners).size(), row.marks) << row.name;
    // The zoomed reference measures its own radius.
    EXPECT_EQ(marksOf(rows[2].viewport, corners).first().label, QStringLiteral("R 52.67"));

    // A display with neither corners nor a radius has no corner marks; a capture's own corners suffice.
    MockupProfile square = MockupProfiles::iphone15Pro();
    // Works on a copy, so the built-in profile keeps its radius for the other tests.
    square.displays[0].second.cornerRadius.reset();
    EXPECT_TRUE(marksOf(markedViewport(square), corners).isEmpty());
    square.captures[0].corners = MockupCorners{1, 2, 3, 4};
    EXPECT_EQ(labelsOf(marksOf(markedViewport(square), corners)), (QStringList{"R 1", "R 2", "R 3", "R 4"}));
    // The earlier kinds still come when the corner walk ends.
    EXPECT_EQ(labelsOf(marksOf(markedViewport(max, zoomed))), QStringList{});
    // Safe area, top and bottom lines, no cutout (its camera region is not one), four corners.
    EXPECT_EQ(marksOf(markedViewport(max, max.captures[6].condition)).size(), 1 + 2 + 0 + 4);
}

TEST(MockupMeasurementGeometry, CornerLabelsDodgeCutouts)
{
    MockupProfile profile = MockupProfiles::iphone15Pro();
    const double r = 55;
    const double w = 393;
    const double h = 852;
    // A corner label starts at its radius, (55, 55) at the top left. If a cutout holds that point,
    // edges included, the label moves to 40 past the cutout: one ending at 60 sends it to 100. The
    // moved label is tested against later regions, so a second cutout from 90 to 110 sends it on
    // to 150. At the bottom it moves up instead: (338, 797) lies in the cutout starting at 780 and
    // goes to 740.
    const struct {
        const char* name;
        QList<MockupRegion> regions;
        double topLeftY, bottomRightY;
    } rows[] = {
        {"no cutouts", {}, r, h - r},
        {"top cutout over the top-left label: 40 below it", {{MockupRegionKind::cutout, {0, 0, 100, 60}}}, 100, h - r},
        {"the label on the cutout's edge counts", {{MockupRegionKind::cutout, {r, r, 10, 10}}}, r + 10 + 40, h - r},
        {"reserved strips are not dodged", {{MockupRegionKind::reserved, {0, 0, 100, 60}}}, r, h - r},
        {"later regions test the moved label",
         {{MockupRegionKind::cutout, {0, 0, 100, 60}}, {MockupRegionKind::cutout, {0, 90, 100, 20}}}, 150, h - r},
        {"a bottom corner moves 40 above", {{MockupRegionKind::cutout, {300, 780, 93, 72}}}, r, 780 - 40},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        profile.captures[0].regions = row.regions;
        const QList<MockupMark> marks = marksOf(markedViewport(profile), {MockupMeasurement::cornerRadius});
        ASSERT_EQ(marks.size(), 4);
        EXPECT_EQ(marks[0].x, r);
        EXPECT_EQ(marks[0].y, row.topLeftY);
        EXPECT_EQ(marks[2].x, w - r);
        EXPECT_EQ(marks[2].y, row.bottomRightY);
        // The mark itself stays in its corner.
        EXPECT_EQ(marks[0].bounds, (MockupRect{0, 0, r, r}));
    }
    // Small radii put the label at least 16 in from the edges.
    profile.captures[0].regions.reset();
    // Only the label has a minimum distance: max(4, 16) = 16 places it, while the square keeps its
    // side of 4.
    profile.captures[0].corners = MockupCorners{4, 4, 4, 4};
    const QList<MockupMark> small = marksOf(markedViewport(profile), {MockupMeasurement::cornerRadius});
    EXPECT_EQ((std::pair{small[1].x, small[1].y}), (std::pair{w - 16, 16.0}));
    EXPECT_EQ(small[1].bounds, (MockupRect{w - 4, 0, 4, 4}));
}

TEST(MockupMeasurementGeometry, IteratorsWalkOnTheirOwn)
{
    // The viewport passed here is a temporary that ends with this statement, so the sequence must
    // not refer back to it.
    const MockupMarkSequence marks = G::measureMarks(markedViewport(MockupProfiles::pixel8()), allKinds);
    auto first = marks.begin();
    auto second = first;
    ++second;
    EXPECT_EQ((*first).label, QStringLiteral("411.43 × 840 dp"));
    EXPECT_EQ((*second).label, QStringLiteral("50.29 dp"));
    EXPECT_FALSE(first == second);
    auto old = first++;
    // Equality is about position in the walk: the old copy equals a freshly made begin(), not just
    // itself.
    EXPECT_TRUE(old == marks.begin());
    EXPECT_TRUE(first == second);
    EXPECT_EQ(std::distance(marks.begin(), marks.end()), 8);
    // Taking a prefix stops the walk there.
    QStringList firstTwo;
    for (const MockupMark& mark : marks | std::views::take(2))
        firstTwo << mark.label;
    EXPECT_EQ(firstTwo, (QStringList{"411.43 × 840 dp", "50.29 dp"}));
}

// The first mark costs one mark's work however many the walk would make.
TEST(MockupMeasurementGeometry, ACrowdedWalkGivesItsFirstMarkAndWalksToTheEnd)
{
    // The sequence holds only the viewport and the wanted kinds: a mark exists while its step is
    // current, so taking the first of thousands needs none of the others.
    MockupProfile crowded = MockupProfiles::iphone15Pro();
    QList<MockupRegion> regions;
    for (int i = 0; i < 5000; ++i)
        regions.append({MockupRegionKind::cutout, {double(i % 300), double(i % 800), 12.345, 6.789}});
    crowded.captures[0].regions = regions;
    const MockupViewport v = markedViewport(crowded);
    const QSet<MockupMeasurement> cutouts{MockupMeasurement::displayCutout};

    // The mark is copied out before the temporary sequence and its iterator end with this
    // statement.
    const MockupMark first = *G::measureMarks(v, cutouts).begin();
    EXPECT_EQ(first.label, QStringLiteral("12.35 × 6.79 pt"));
    int walked = 0;
    for (const MockupMark& mark : G::measureMarks(v, cutouts)) {
        EXPECT_FALSE(mark.label.isEmpty());
        ++walked;
    }
    // Asks only that the walk goes on past its first mark; the exact count is not pinned.
    EXPECT_GT(walked, 1);
}

TEST(MockupMeasurementGeometry, BadgeIsSizedByTheLabelAndKeptInside)
{
    const MockupViewport v = markedViewport(MockupProfiles::iphone15Pro());
    const double h = 852;
    // The badge is 21 high and 8.5 per character plus 12 wide, so 10 characters give 97 and 8 give
    // 80. It is centred on the mark's x and y, then kept inside: at x = 5 the left edge would be
    // -43.5 and becomes 0. Sixty characters would need 522 and are cut to the viewport's 393. The
    // bounds are left empty because size and place come from the label and its centre.
    const struct {
        const char* name;
        MockupMark mark;
        MockupRect badge;
    } rows[] = {
        {"centred", {{}, MockupMeasurement::insets, QStringLiteral("0123456789"), 200, 300}, {200 - 48.5, 300 - 10.5, 97, 21}},
        {"near the left edge", {{}, MockupMeasurement::insets, QStringLiteral("0123456789"), 5, 300}, {0, 300 - 10.5, 97, 21}},
        {"near the right edge", {{}, MockupMeasurement::insets, QStringLiteral("0123456789"), 390, 300}, {393 - 97, 300 - 10.5, 97, 21}},
        {"at the bottom edge", {{}, MockupMeasurement::insets, QStringLiteral("0123456789"), 200, h}, {200 - 48.5, h - 21, 97, 21}},
        {"above the top", {{}, MockupMeasurement::insets, QStringLiteral("0123456789"), 200, -30}, {200 - 48.5, 0, 97, 21}},
        {"wider than the viewport", {{}, MockupMeasurement::insets, QString(60, QLatin1Char('x')), 300, 300}, {0, 300 - 10.5, 393, 21}},
        {"× is one character", {{}, MockupMeasurement::safeArea, QStringLiteral("1 × 2 pt"), 200, 300}, {200 - 40, 300 - 10.5, 80, 21}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(G::measurementBadge(v, row.mark), row.badge) << row.name;
}

TEST(MockupMeasurementGeometry, NumberKeepsTwoDecimalsWithoutTrailingZeros)
{
    // Values are rounded to two decimals first and stripped of zeros after, so 10.999 becomes
    // 11.00 and then 11, and 0.004 becomes 0. Stripping must stop at the decimal point: 100 stays
    // 100. Large values show neither an exponent nor grouping.
    const struct {
        double value;
        const char* text;
    } rows[] = {{59, "59"},        {36.67, "36.67"},  {52.5, "52.5"},  {100, "100"},           {0, "0"},
                {12.30, "12.3"},   {34.00, "34"},     {0.004, "0"},    {1080 / 2.625, "411.43"}, {-2.5, "-2.5"},
                {10.999, "11"},    {0.1, "0.1"},      {1e6, "1000000"}};
    for (const auto& row : rows)
        EXPECT_EQ(G::number(row.value), QString::fromUtf8(row.text)) << row.value;
    EXPECT_EQ(G::number(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NaN"));

    // Usable as a function value.
    const std::function<QString(double)> format = &MockupMeasurementGeometry::number;
    QStringList texts;
    std::ranges::transform(QList<double>{59, 52.5}, std::back_inserter(texts), format);
    EXPECT_EQ(texts, (QStringList{"59", "52.5"}));
}
