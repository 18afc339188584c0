/*
 * Checks the layout of a foldable mockup that is computed from one number, the width of the open
 * body. CoreMockupFoldableLayout::compute yields the inner and cover screen rectangles and a
 * device style for each, and islandOf then places a clock, a glyph and an optional camera within
 * one of those screens. One test feeds the styles to CoreMockupDeviceLayout, so that both routes
 * to the screen sizes must agree. The others cover the rocker's fit, narrow and zero widths,
 * equality, hashing and text forms.
 */
#include "vexa_core/mockup/core_mockup_device_layout.h"
#include "vexa_core/mockup/core_mockup_foldable_layout.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

// The fit is a factor from 0 to 1 on the rocker's length and gap. The position is a fraction of
// the body width, not a length.
struct RockerCase {
    double width;
    double fit;
    double position;
};

class CoreMockupFoldableRockerTest : public testing::TestWithParam<RockerCase> {};

// The rocker's length and gap shrink with the room between the hinge and the right end; its position
// is clamped into that room.
TEST_P(CoreMockupFoldableRockerTest, RockerFitAndPosition)
{
    const RockerCase& c = GetParam();
    const CoreMockupFoldableLayout layout = CoreMockupFoldableLayout::compute(c.width);
    // Two lengths of 32 and the gap of 6 add up to 70, the divisor in the cases below.
    EXPECT_DOUBLE_EQ(*layout.innerStyle.landscapeVolumeButtonLength, 32 * c.fit);
    EXPECT_DOUBLE_EQ(*layout.innerStyle.volumeButtonGap, 6 * c.fit);
    EXPECT_NEAR(*layout.innerStyle.landscapeVolumeButtonPosition, c.position, 1e-12);
}

// At 150 the half beside the hinge is 75; less the corner radius of 36 that leaves 39, so the fit
// is 39 / 70 and the rocker starts at the hinge, 0.5. At 300 all 70 fit and end at the corner: 300
// - 36 - 70 = 194. At 60 the room is negative, so the fit stops at 0 and the position is 24 / 60 =
// 0.4. At 0 the position is 0, not the NaN of 0 / 0.
INSTANTIATE_TEST_SUITE_P(Widths, CoreMockupFoldableRockerTest,
                         testing::Values(RockerCase{300, 1, 194.0 / 300}, RockerCase{150, 39.0 / 70, 0.5},
                                         RockerCase{60, 0, 0.4}, RockerCase{0, 0, 0}));

TEST(CoreMockupFoldableLayoutTest, WideFoldableScreensAndStyles)
{
    const CoreMockupFoldableLayout layout = CoreMockupFoldableLayout::compute(300);
    EXPECT_EQ(layout.width, 300);
    EXPECT_EQ(layout.coverWidth, 150);
    // The inset of 11 is the frame of 3 plus the bezel of 8, and it comes off both sides: 300 - 22
    // = 278.
    EXPECT_EQ(layout.innerScreenRect.left, 11);
    EXPECT_EQ(layout.innerScreenRect.top, 11);
    EXPECT_EQ(layout.innerScreenRect.width, 278);
    EXPECT_DOUBLE_EQ(layout.innerScreenRect.height, 278.0 * 299 / 433);
    EXPECT_NEAR(*layout.innerStyle.landscapeVolumeButtonPosition, 0.6467, 1e-4);
    // The cover shares the body's height, the inner screen's 191.97 plus 22. Its own border is 3 +
    // 5 = 8 a side, so 16 comes off and about 197.97 remains.
    EXPECT_EQ(layout.coverScreenRect, (MockupRect{8, 8, 134, 278.0 * 299 / 433 + 22 - 16}));

    // Inner defaults with the computed settings laid over them.
    const CoreMockupDeviceStyle& inner = layout.innerStyle;
    EXPECT_EQ(inner.bodyColor, CoreColor(0xFF575757));
    EXPECT_EQ(inner.buttonColor, CoreColor(0xFF6A6A6A));
    EXPECT_EQ(inner.borderRadius, (CoreBorderRadius{36, 36, 36, 36}));
    // The optional itself is compared, so an unset field fails the check instead of being read.
    EXPECT_EQ(inner.frameWidth, 3);
    EXPECT_EQ(inner.bezelWidth, 8);
    EXPECT_EQ(inner.landscapeSideButtonLength, 54);
    EXPECT_EQ(inner.landscapePointScale, 0.478);
    EXPECT_EQ(inner.aspectA, 433);
    EXPECT_EQ(inner.aspectB, 299);

    const CoreMockupDeviceStyle& cover = layout.coverStyle;
    EXPECT_EQ(cover.borderRadius, (CoreBorderRadius{0, 36, 0, 36}));
    EXPECT_EQ(cover.bezelWidth, 5);
    EXPECT_EQ(cover.pointScale, 0.478);
    EXPECT_EQ(cover.sideButtonLength, 0);
    EXPECT_EQ(cover.antennaBandWidth, 0);
    EXPECT_EQ(cover.bodyBorderColor, CoreColor(0xFF464646));
}

// The kit lays the two devices out from these styles; their screens must come out as computed here.
TEST(CoreMockupFoldableLayoutTest, DeviceLayoutsOfBothStylesReproduceTheScreens)
{
    const CoreMockupFoldableLayout layout = CoreMockupFoldableLayout::compute(300);
    const auto deviceScreen = [](const CoreMockupDeviceStyle& style, CoreMockupDevice device,
                                 CoreMockupOrientation orientation, double width) {
        // No height is passed; it follows from the width and the aspect. The dereferences rely on
        // compute having set these four fields in both styles.
        return CoreMockupDeviceLayout::compute(CoreMockupDeviceLayoutInput{.device = device,
                                                                            .orientation = orientation,
                                                                            .bodyWidth = width,
                                                                            .frameWidth = *style.frameWidth,
                                                                            .bezelWidth = *style.bezelWidth,
                                                                            .aspectA = *style.aspectA,
                                                                            .aspectB = *style.aspectB})
                .screenRect;
    };
    const MockupRect inner = deviceScreen(layout.innerStyle, CoreMockupDevice::tablet, CoreMockupOrientation::landscape, 300);
    EXPECT_EQ(inner.left, layout.innerScreenRect.left);
    EXPECT_EQ(inner.width, layout.innerScreenRect.width);
    EXPECT_DOUBLE_EQ(inner.height, layout.innerScreenRect.height);
    const MockupRect cover = deviceScreen(layout.coverStyle, CoreMockupDevice::phone, CoreMockupOrientation::portrait, 150);
    EXPECT_EQ(cover.width, layout.coverScreenRect.width);
    // No other check in these tests looks at the cover's aspect, so this height is what holds it
    // in place.
    EXPECT_DOUBLE_EQ(cover.height, layout.coverScreenRect.height);
}

TEST(CoreMockupFoldableLayoutTest, ZeroWidthLeavesTheCoverTallerThanItsBorders)
{
    const CoreMockupFoldableLayout layout = CoreMockupFoldableLayout::compute(0);
    EXPECT_EQ(layout.innerScreenRect, (MockupRect{11, 11, 0, 0}));
    // With a screen height of 0 the body still has its 22 of borders, and the cover's 16 leave 6.
    // The widths stop at 0, where 0 - 22 and 0 - 16 would be negative.
    EXPECT_EQ(layout.coverScreenRect, (MockupRect{8, 8, 0, 6}));
    EXPECT_EQ(layout.innerStyle.landscapeVolumeButtonPosition, 0);
}

TEST(CoreMockupFoldableLayoutTest, IslandsOfTheInnerAndCoverScreens)
{
    const CoreMockupFoldableLayout layout = CoreMockupFoldableLayout::compute(300);
    const double s = 0.478;
    // 96 units at the scale of 0.478 come to 45.888, so the inner strip starts at 278 - 45.888 =
    // 232.112.
    const double strip = 96 * s;

    const MockupIsland inner = layout.islandOf(CoreMockupFoldScreen::inner);
    const double innerLeft = 278 - strip;
    EXPECT_FALSE(inner.camera);
    EXPECT_EQ(inner.scale, s);
    EXPECT_EQ(inner.clock, (MockupRect{innerLeft, 30 * s, strip, 22 * s}));
    // Centred in the strip, (45.888 - 20.076) / 2 = 12.906 from its left. The top lies 28 units
    // below the clock's: 22 of clock and 6 of space.
    EXPECT_EQ(inner.glyph, (MockupRect{innerLeft + (strip - 42 * s) / 2, 30 * s + 28 * s, 42 * s, 42 * s}));
    EXPECT_EQ(inner.column, (MockupRect{innerLeft, 0, strip, layout.innerScreenRect.height}));

    const MockupIsland cover = layout.islandOf(CoreMockupFoldScreen::cover);
    const double coverLeft = 134 - strip;
    // This must stop the test on failure, because the next check reads the optional.
    ASSERT_TRUE(cover.camera);
    EXPECT_EQ(*cover.camera, (MockupRect{coverLeft + (strip - 36 * s) / 2, 30 * s, 36 * s, 36 * s}));
    // The camera takes the top place and pushes the clock down by 52 units, its own 36 and a space
    // of 16.
    EXPECT_DOUBLE_EQ(cover.clock.top - 30 * s, 52 * s);
    EXPECT_EQ(cover.column.height, layout.coverScreenRect.height);

    // A screen narrower than the strip: the strip is the whole screen.
    const MockupIsland narrow = CoreMockupFoldableLayout::compute(100).islandOf(CoreMockupFoldScreen::cover);
    // A width of 100 gives a cover of 50 and, less 16 of borders, a screen of 34, which is below
    // the strip's 45.888.
    EXPECT_EQ(narrow.column.left, 0);
    EXPECT_EQ(narrow.column.width, 34);
}

} // namespace

namespace {

TEST(CoreMockupFoldableLayoutTest, EqualLayoutsHashAlikeAndPrintTheirFields)
{
    const CoreMockupFoldableLayout layout = CoreMockupFoldableLayout::compute(300);
    EXPECT_EQ(layout, CoreMockupFoldableLayout::compute(300));
    EXPECT_EQ(qHash(layout), qHash(CoreMockupFoldableLayout::compute(300)));
    EXPECT_NE(layout, CoreMockupFoldableLayout::compute(301));
    const MockupIsland inner = layout.islandOf(CoreMockupFoldScreen::inner);
    EXPECT_EQ(qHash(inner), qHash(layout.islandOf(CoreMockupFoldScreen::inner)));
    // Unequal values may share a hash in general; the check holds for these two islands, not as a
    // rule to build on.
    EXPECT_NE(qHash(inner), qHash(layout.islandOf(CoreMockupFoldScreen::cover)));
    EXPECT_TRUE(inner.toString().startsWith(QStringLiteral("MockupIsland(camera: null, clock: MockupRect(")));
    EXPECT_TRUE(layout.toString().contains(QStringLiteral("innerStyle: CoreMockupDeviceStyle(")));
}

} // namespace
