// Fitting a bar's entries: natural widths, the fitted row with equal shares or capped items, the
// scrolling row, and when the glass track lies over the row.

#include "vexa_kit/navigation_bar/navigation_row_fit.h"
#include "vexa_kit/testing/preset_themes.h"
#include "vexa_kit/theme/apply_surface_style.h"

#include <gtest/gtest.h>

#include <limits>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using Kind = CoreNavigationItemKind;
// Stands for a bar whose width has no bound: there is no finite width to share out, so the row
// scrolls.
constexpr double kInfinite = std::numeric_limits<double>::infinity();

// Returned by value, so a test can change a field, as the spacing test does, without touching
// other tests.
ResolvedNavigationBar flatBar()
{
    return resolveNavigationBar(presetLightTheme(), {}, std::nullopt, CoreNavigationBarMode::bar, std::nullopt);
}

// The surface style has to be applied to the theme before the bar is resolved, because the
// resolver reads its measures from the theme it is given.
ResolvedNavigationBar glassBar()
{
    const ThemeData theme = applySurfaceStyle(presetLightTheme(), false, CoreBreakpointTier::desktop, 1,
                                              CoreSurfaceStyleId::liquidGlass);
    return resolveNavigationBar(theme, {}, std::nullopt, CoreNavigationBarMode::bar, std::nullopt);
}

// An item is its padding plus the wider of label and padded icon: a label of 30 loses to the
// icon's 48 and gives 56, while one of 70 wins and gives 78.
TEST(NavigationRowFit, NaturalWidthsOfEachKind)
{
    const ResolvedNavigationBar bar = flatBar();
    // Item padding 4 + 4, icon 24 padded by 12 + 12.
    EXPECT_EQ(naturalItemWidth(bar, std::nullopt), 8 + 48);
    EXPECT_EQ(naturalItemWidth(bar, 30.0), 8 + 48) << "a label narrower than the padded icon";
    EXPECT_EQ(naturalItemWidth(bar, 70.0), 8 + 70);
    EXPECT_EQ(naturalSectionWidth(bar, 50), 50 + 20);
    EXPECT_EQ(naturalDividerWidth(bar), 1);
    EXPECT_EQ(naturalGapWidth(2), 8);
}

// Spacing lies between entries, so a single one has none. Two items of 56 with a spacing of 10
// come to 56 + 10 + 56 = 122; the bar's own padding is not part of the natural width.
TEST(NavigationRowFit, OneEntryHasNoSpacing)
{
    ResolvedNavigationBar bar = flatBar();
    bar.itemSpacing = 10;
    const NavigationRowFit one = fitNavigationRow(bar, {Kind::item}, {56}, 400);
    EXPECT_EQ(one.spacing, 0);
    EXPECT_EQ(one.naturalWidth, 56);
    const NavigationRowFit two = fitNavigationRow(bar, {Kind::item, Kind::item}, {56, 56}, 400);
    EXPECT_EQ(two.spacing, 10);
    EXPECT_EQ(two.naturalWidth, 122);
}

// The row fits when the width less 24 of padding holds the natural sum 56 + 60 + 56 = 172. Each
// item then gets an equal share, at most 96: a width of 600 leaves 576, a share of 192, cut to 96.
// At exactly 172 the share is 57.33, so the middle item gets less than its natural 60. One pixel
// short, the items keep their natural widths and the row scrolls with a minimum of 171.
TEST(NavigationRowFit, FitsSharesCapsOrScrolls)
{
    const ResolvedNavigationBar bar = flatBar(); // padding 12 + 12, cap 96
    const QList<Kind> three{Kind::item, Kind::item, Kind::item};
    const QList<double> natural{56, 60, 56};
    struct Case {
        const char* name;
        double maxWidth;
        bool fitted;
        QList<double> widths;
        double minRowWidth;
    };
    const Case cases[] = {
            {"exactly the natural width", 172 + 24, true, {172.0 / 3, 172.0 / 3, 172.0 / 3}, 0},
            {"share equal to the cap", 288 + 24, true, {96, 96, 96}, 0},
            {"share above the cap", 600, true, {96, 96, 96}, 0},
            {"one short", 171 + 24, false, natural, 171},
            {"infinite width", kInfinite, false, natural, 0},
            {"no more than the padding", 24, false, natural, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavigationRowFit fit = fitNavigationRow(bar, three, natural, c.maxWidth);
        EXPECT_EQ(fit.fitted, c.fitted);
        ASSERT_EQ(fit.widths.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(fit.widths[i], c.widths[i]) << i;
        EXPECT_EQ(fit.minRowWidth, c.minRowWidth);
        EXPECT_FALSE(fit.track) << "a flat bar has no track";
    }
}

// Only items share the free width. Of 208, padding leaves 200, so two items get 100 each; with
// another entry of 8 between them, 192 remains and each gets 96. The track needs a row made of
// items alone.
TEST(NavigationRowFit, OtherEntriesKeepTheirWidthAndLeaveOutTheTrack)
{
    const ResolvedNavigationBar bar = glassBar(); // padding 4 + 4, uncapped, spacing 0
    const NavigationRowFit items = fitNavigationRow(bar, {Kind::item, Kind::item}, {56, 56}, 208);
    EXPECT_TRUE(items.fitted);
    EXPECT_TRUE(items.track);
    EXPECT_EQ(items.widths, (QList<double>{100, 100}));

    for (Kind other : {Kind::section, Kind::divider, Kind::spacer}) {
        SCOPED_TRACE(toString(other).toStdString());
        const NavigationRowFit mixed = fitNavigationRow(bar, {Kind::item, other, Kind::item}, {56, 8, 56}, 208);
        EXPECT_TRUE(mixed.fitted);
        EXPECT_FALSE(mixed.track);
        EXPECT_EQ(mixed.widths, (QList<double>{96, 8, 96}));
    }
    // With no entries there is no item to divide the width by, yet the row must still count as
    // fitted, and without a track.
    const NavigationRowFit empty = fitNavigationRow(bar, {}, {}, 208);
    EXPECT_TRUE(empty.fitted) << "an empty bar is an empty fitted row";
    EXPECT_FALSE(empty.track);
    EXPECT_FALSE(fitNavigationRow(bar, {Kind::item}, {56}, kInfinite).track) << "a scrolling row has no track";
}

} // namespace
} // namespace varnel::vexa_kit

namespace varnel::vexa_kit {
namespace {

// Centring puts half the free width in front: 400 - 288 = 112, so the row starts at 56, and at 0
// when the free width would be negative. Mirroring turns each position into 400 - x - width: with
// a spacing of 4 the second entry moves from 100 to 400 - 100 - 96 = 204.
TEST(NavigationRowFit, PlacesEntriesByAlignmentAndMirrorsThem)
{
    using A = vexa_core::CoreNavigationAlignment;
    const QList<double> widths{96, 96, 96};
    EXPECT_EQ(placeNavigationRow(widths, 0, 400, A::start, false), (QList<double>{0, 96, 192}));
    EXPECT_EQ(placeNavigationRow(widths, 0, 400, A::center, false), (QList<double>{56, 152, 248}));
    EXPECT_EQ(placeNavigationRow(widths, 4, 400, A::start, true), (QList<double>{304, 204, 104}));
    EXPECT_EQ(placeNavigationRow(widths, 0, 200, A::center, false), (QList<double>{0, 96, 192})) << "no free width";
    EXPECT_TRUE(placeNavigationRow({}, 0, 400, A::center, false).isEmpty());
}

} // namespace
} // namespace varnel::vexa_kit
