/*
 * Checks where a mockup's status bar puts its two groups and what they hold.
 * CoreMockupStatusBarLayout::compute takes unscaled measures, a scale and the final bar width, and
 * returns a frame with a leading and a trailing group. A group is a rectangle, an alignment and a
 * list of items, which are texts, glyphs or a battery built from parts. Two helpers fix the
 * measures so that the tests can vary the scale, a table of cases covers the rectangles, and a
 * separate test holds the symbol paths to their view boxes.
 */
#include "vexa_core/mockup/core_mockup_status_bar_layout.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

// After the device come the centre, bar height, side inset, scale, width, trailing inset, item gap
// and ear width. The width is not multiplied by the scale, so a larger scale leaves less room in
// the same bar.
CoreMockupStatusBarLayout phoneBar(double scale, double width = 300)
{
    return CoreMockupStatusBarLayout::compute(CoreMockupDevice::phone, 32.5, 59, 24, scale, width, 2, 6, 101);
}

// An ear width of 0 means that the two groups share one rectangle instead of getting one each.
CoreMockupStatusBarLayout tabletBar(double scale, double width = 600)
{
    return CoreMockupStatusBarLayout::compute(CoreMockupDevice::tablet, 16, 32, 16, scale, width, 0, 4, 0);
}

TEST(CoreMockupStatusBarLayoutTest, PhoneBatteryAtScaleTwo)
{
    const CoreMockupStatusBarLayout layout = phoneBar(2);
    // The lines below index the list, so a wrong count has to end the test here.
    ASSERT_EQ(layout.trailing.items.size(), 3);
    const auto* battery = std::get_if<CoreMockupStatusBarBattery>(&layout.trailing.items.at(2));
    ASSERT_NE(battery, nullptr);
    // The outline of 50, a space of 2 and the tip of 2.656 add up to 54.656.
    EXPECT_DOUBLE_EQ(battery->width, 54.656);
    EXPECT_DOUBLE_EQ(battery->height, 26);
    EXPECT_EQ(battery->outline, (MockupRect{0, 0, 50, 26}));
    EXPECT_DOUBLE_EQ(battery->strokeWidth, 2);
    EXPECT_DOUBLE_EQ(battery->outlineRadius, 8);
    // The level is inset by 4 on each side, so 50 - 8 = 42 and 26 - 8 = 18.
    EXPECT_EQ(battery->level, (MockupRect{4, 4, 42, 18}));
    EXPECT_DOUBLE_EQ(battery->levelRadius, 4);
    EXPECT_DOUBLE_EQ(battery->tip.left, 52);
    EXPECT_DOUBLE_EQ(battery->tip.top, 9);
    EXPECT_DOUBLE_EQ(battery->tip.width, 2.656);
    EXPECT_DOUBLE_EQ(battery->tip.height, 8.151);
    EXPECT_EQ(battery->tipGlyph, CoreMockupStatusBarGlyphs::batteryTip());
    // The gap is the space after an item, so the last one in the row has none.
    EXPECT_EQ(battery->gap, 0);
}

TEST(CoreMockupStatusBarLayoutTest, PhoneRowsHoldTheTimeAloneAndThreeSymbols)
{
    const CoreMockupStatusBarLayout layout = phoneBar(2);
    ASSERT_EQ(layout.leading.items.size(), 1);
    // Items are variants; wrapping the expected text compares the kind and the values at once.
    EXPECT_EQ(layout.leading.items.at(0), CoreMockupStatusBarItem(CoreMockupStatusBarText{QStringLiteral("9:41"), 0}));

    const auto* cellular = std::get_if<CoreMockupStatusBarGlyph>(&layout.trailing.items.at(0));
    const auto* wifi = std::get_if<CoreMockupStatusBarGlyph>(&layout.trailing.items.at(1));
    ASSERT_NE(cellular, nullptr);
    ASSERT_NE(wifi, nullptr);
    EXPECT_EQ(cellular->glyph, CoreMockupStatusBarGlyphs::phoneCellular());
    EXPECT_DOUBLE_EQ(cellular->width, 38.4);
    EXPECT_DOUBLE_EQ(cellular->height, 24.4528);
    // The item gap grows with the scale: 6 × 2 = 12.
    EXPECT_EQ(cellular->gap, 12);
    EXPECT_EQ(wifi->glyph, CoreMockupStatusBarGlyphs::phoneWifi());
    EXPECT_DOUBLE_EQ(wifi->width, 17.1417 * 2);
    EXPECT_EQ(wifi->gap, 12);
}

TEST(CoreMockupStatusBarLayoutTest, TabletRowsReadTheDateAndPercentage)
{
    const CoreMockupStatusBarLayout layout = tabletBar(2);
    const QList<CoreMockupStatusBarItem> leading{CoreMockupStatusBarText{QStringLiteral("9:41"), 4},
                                                 CoreMockupStatusBarText{QStringLiteral("오전"), 16},
                                                 CoreMockupStatusBarText{QStringLiteral("4월 1일 수요일"), 0}};
    EXPECT_EQ(layout.leading.items, leading);
    // The tablet's battery is a single glyph, 27.333 × 2 = 54.666 wide, where the phone's is laid
    // out in parts. The gaps are 4 × 2 = 8, with none after the last item.
    const QList<CoreMockupStatusBarItem> trailing{
            CoreMockupStatusBarGlyph{CoreMockupStatusBarGlyphs::tabletWifi(), 27, 20, 8},
            CoreMockupStatusBarText{QStringLiteral("100%"), 8},
            CoreMockupStatusBarGlyph{CoreMockupStatusBarGlyphs::tabletBattery(), 54.666, 26, 0}};
    EXPECT_EQ(layout.trailing.items, trailing);
    // gapOf reads the gap whichever kind the item holds, so a row can be spaced without unpacking
    // the variant.
    EXPECT_EQ(gapOf(layout.trailing.items.at(1)), 8);
    EXPECT_EQ(layout.frame, (MockupRect{0, 0, 600, 64}));
    EXPECT_EQ(layout.scale, 2);
}

// Any device but the phone gets the tablet's rows; the split follows the ear width alone.
struct StatusBarRectCase {
    // It becomes part of the test's name, so it must be unique and made of letters and digits
    // alone.
    const char* name;
    // These are unscaled apart from the width, which is in output units like the expected
    // rectangles.
    double centerY, barHeight, sideInset, scale, width, trailingInset, earWidth;
    MockupRect leading, trailing;
    CoreMainAxisAlignment leadingAlignment, trailingAlignment;
};

class CoreMockupStatusBarRectTest : public testing::TestWithParam<StatusBarRectCase> {};

TEST_P(CoreMockupStatusBarRectTest, GroupRects)
{
    const StatusBarRectCase& c = GetParam();
    const CoreMockupStatusBarLayout layout = CoreMockupStatusBarLayout::compute(
            CoreMockupDevice::phone, c.centerY, c.barHeight, c.sideInset, c.scale, c.width, c.trailingInset, 6, c.earWidth);
    EXPECT_EQ(layout.leading.rect, c.leading);
    EXPECT_EQ(layout.trailing.rect, c.trailing);
    EXPECT_EQ(layout.leading.alignment, c.leadingAlignment);
    EXPECT_EQ(layout.trailing.alignment, c.trailingAlignment);
    // The centre, insets and ears do not touch the frame: it is the full width by the scaled bar
    // height.
    EXPECT_EQ(layout.frame, (MockupRect{0, 0, c.width, c.barHeight * c.scale}));
}

using enum CoreMainAxisAlignment;

// When shared, the insets come off both ends: 600 - 2 × 32 = 536. The band reaches equally far
// both ways from the centre, up to the nearer bar edge: centre 65 of 118 leaves 53, so it starts
// at 12. With ears the trailing group starts at 400 - 48 - 202 = 150 and gives up the trailing
// inset on its right. Widths stop at 0, as for 30 - 50. A centre at 0 or above the bar gives a
// band of no height, placed at the centre even when that is -5.
INSTANTIATE_TEST_SUITE_P(
        Cases, CoreMockupStatusBarRectTest,
        testing::Values(
                // Centre 16 of 32 at scale 2: band 0..64.
                StatusBarRectCase{"shared", 16, 32, 16, 2, 600, 5, 0, {32, 0, 536, 64}, {32, 0, 536, 64}, start, end},
                // Ears of 101 × 2 at both ends, the trailing one 2 × 2 narrower; centre 65, band 53 up to 118.
                StatusBarRectCase{"split", 32.5, 59, 24, 2, 400, 2, 101, {48, 12, 202, 106}, {150, 12, 198, 106}, center, center},
                StatusBarRectCase{"trailingNeverNegative", 10, 20, 4, 1, 200, 50, 30, {4, 0, 30, 20}, {166, 0, 0, 20}, center, center},
                StatusBarRectCase{"narrowerThanInsets", 10, 20, 24, 2, 40, 0, 0, {48, 0, 0, 40}, {48, 0, 0, 40}, start, end},
                // A centre below the middle: the band reaches the bar's bottom and as far above.
                StatusBarRectCase{"centreLow", 30, 40, 0, 1, 100, 0, 0, {0, 20, 100, 20}, {0, 20, 100, 20}, start, end},
                StatusBarRectCase{"centreZero", 0, 40, 0, 1, 100, 0, 0, {0, 0, 100, 0}, {0, 0, 100, 0}, start, end},
                StatusBarRectCase{"centreNegative", -5, 40, 0, 1, 100, 0, 0, {0, -5, 100, 0}, {0, -5, 100, 0}, start, end}),
        [](const testing::TestParamInfo<StatusBarRectCase>& info) { return std::string(info.param.name); });

// The symbols are drawn by the kit scaled from their view boxes: a point outside the box would be
// clipped or overflow its slot.
TEST(CoreMockupStatusBarGlyphsTest, PathsStayInsideTheirViewBoxes)
{
    const QList<std::pair<const char*, CoreVectorGlyph>> glyphs{
            {"phoneCellular", CoreMockupStatusBarGlyphs::phoneCellular()},
            {"phoneWifi", CoreMockupStatusBarGlyphs::phoneWifi()},
            {"tabletWifi", CoreMockupStatusBarGlyphs::tabletWifi()},
            {"tabletBattery", CoreMockupStatusBarGlyphs::tabletBattery()},
            {"batteryTip", CoreMockupStatusBarGlyphs::batteryTip()}};
    for (const auto& [name, glyph] : glyphs) {
        SCOPED_TRACE(name);
        // Commands and numbers must be parted by single spaces; a comma, or a letter joined to a
        // number, fails the conversion below.
        const QStringList tokens = glyph.path.split(QLatin1Char(' '));
        ASSERT_FALSE(tokens.isEmpty());
        EXPECT_EQ(tokens.first(), QStringLiteral("M"));
        EXPECT_EQ(tokens.last(), QStringLiteral("Z"));
        // Even counts are x and odd ones y. The count runs on across commands because M, L and C
        // take whole x, y pairs and Z takes none. A command with a single coordinate, such as H,
        // would upset it, and stops the test as a token that is no number.
        int coordinate = 0;
        for (const QString& token : tokens) {
            if (token == u"M" || token == u"L" || token == u"C" || token == u"Z")
                continue;
            bool ok = false;
            const double value = token.toDouble(&ok);
            ASSERT_TRUE(ok) << token.toStdString();
            const double limit = coordinate % 2 == 0 ? glyph.viewWidth : glyph.viewHeight;
            // Control points are held to the box too. A cubic curve stays within the hull of its
            // four points, so the drawn line is then inside as well.
            EXPECT_GE(value, 0) << token.toStdString();
            EXPECT_LE(value, limit + 1e-9) << token.toStdString();
            ++coordinate;
        }
    }
    EXPECT_EQ(CoreMockupStatusBarGlyphs::phoneCellular().fillRule, CoreVectorFillRule::evenOdd);
    EXPECT_EQ(CoreMockupStatusBarGlyphs::tabletBattery().viewWidth, 27.333);
    EXPECT_EQ(CoreMockupStatusBarGlyphs::tabletWifi().viewHeight, 10);
    EXPECT_EQ(CoreMockupStatusBarGlyphs::batteryTip().fillRule, CoreVectorFillRule::nonZero);
}

} // namespace

namespace {

TEST(CoreMockupStatusBarLayoutTest, TextFormsAndHashesFollowTheValues)
{
    const CoreMockupStatusBarLayout phone = phoneBar(2);
    EXPECT_EQ(qHash(phone), qHash(phoneBar(2)));
    EXPECT_NE(phone, phoneBar(3));
    // Items of different kinds with the same gap hash apart.
    EXPECT_NE(qHash(CoreMockupStatusBarItem(CoreMockupStatusBarText{QString(), 0})),
              qHash(CoreMockupStatusBarItem(CoreMockupStatusBarGlyph{})));
    // Text is printed in quotes, and whole numbers keep a decimal, as in 0.0.
    EXPECT_EQ(toString(phone.leading.items.at(0)), QStringLiteral("CoreMockupStatusBarText(text: \"9:41\", gap: 0.0)"));
    // The rectangle follows from phoneBar's measures at scale 2: the inset is 24 × 2 = 48 and the
    // ear 101 × 2 = 202.
    EXPECT_EQ(phone.leading.toString(),
              QStringLiteral("CoreMockupStatusBarGroup(rect: MockupRect(left: 48.0, top: 12.0, width: 202.0, height: 106.0), "
                             "alignment: CoreMainAxisAlignment.center, items: [CoreMockupStatusBarText(text: \"9:41\", gap: 0.0)])"));
    EXPECT_TRUE(phone.toString().startsWith(QStringLiteral("CoreMockupStatusBarLayout(frame: MockupRect(left: 0.0")));
}

} // namespace
