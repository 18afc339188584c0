// The banner body's and the header wrap layout's placement as plain functions of their children's
// measures: where the trailing child goes at each width, and in either direction.

#include "vexa_kit/layout_surface/banner_body.h"
#include "vexa_kit/layout_surface/header_wrap_layout.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// A one-line content 20 high at any width.
const HeightAt kLine = [](double) { return 20.0; };
// These numbers fix the width at which the action stops fitting beside the content: 16 for the
// icon, 12, 240, 12 and 80 for the action make 360. Changing one of them, or kIcon or kAction,
// moves the geometry expected below.
const BannerBodyInputs kBanner{.hasLeading = true, .leadingGap = 12, .gap = 12, .contentMinWidth = 240, .runSpacing = 8};
const QSizeF kIcon(16, 16);
const QSizeF kAction(80, 32);

// At 600 the content gets 600 - 28 - 12 - 80 = 480. At 360 it gets exactly its minimum of 240,
// which still counts as fitting. At 300 only 180 would be left, so the action moves to a second
// line.
TEST(BannerBodyPlacement, TheActionStaysInlineWhileTheContentKeepsItsMinimum)
{
    struct Case {
        double width;
        bool inlineAction;
        QRectF content;
        QPointF action;
    };
    const Case cases[] = {
            {600, true, QRectF(28, 6, 480, 20), QPointF(520, 0)},
            {360, true, QRectF(28, 6, 240, 20), QPointF(280, 0)},
            {300, false, QRectF(28, 0, 272, 20), QPointF(28, 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const BannerBodyPlacement p = placeBannerBody(kBanner, c.width, kIcon, kLine, kAction);
        EXPECT_EQ(p.inlineTrailing, c.inlineAction);
        // Inline, the 20-high content is centred in the 32-high line that the action sets, hence y
        // 6. With the action below, the content is taller than the icon and starts at 0.
        EXPECT_EQ(p.content, c.content);
        // Inline, the action ends at the right edge, 600 - 80 = 520. Below, it starts under the
        // content at x 28, not under the icon, and at y 20 + 8 = 28.
        EXPECT_EQ(p.trailing.topLeft(), c.action);
        EXPECT_EQ(p.leading.x(), 0);
    }
    EXPECT_EQ(placeBannerBody(kBanner, 300, kIcon, kLine, kAction).size, QSizeF(300, 20 + 8 + 32));
    EXPECT_EQ(placeBannerBody(kBanner, 600, kIcon, kLine, kAction).size, QSizeF(600, 32));
}

TEST(BannerBodyPlacement, RightToLeftMirrorsTheRow)
{
    BannerBodyInputs rtl = kBanner;
    rtl.rightToLeft = true;
    const BannerBodyPlacement p = placeBannerBody(rtl, 600, kIcon, kLine, kAction);
    // Positions are counted from the other edge: the icon at 600 - 16 = 584, the content at 600 -
    // 28 - 480 = 92, the action at 0.
    EXPECT_EQ(p.leading.x(), 584);
    EXPECT_EQ(p.content.x(), 92);
    EXPECT_EQ(p.trailing.x(), 0);
    const BannerBodyPlacement below = placeBannerBody(rtl, 300, kIcon, kLine, kAction);
    // The content now spans 0 to 272, and the action keeps to its starting edge, which is the
    // right one, so it begins at 192.
    EXPECT_EQ(below.trailing.topLeft(), QPointF(272 - 80, 28));
}

TEST(BannerBodyPlacement, WithoutAnActionOrIconTheContentTakesTheRest)
{
    // A missing action takes its gap with it, leaving 600 - 28 = 572. The line is then only 20
    // high, so y is 0 instead of 6.
    EXPECT_EQ(placeBannerBody(kBanner, 600, kIcon, kLine, std::nullopt).content, QRectF(28, 0, 572, 20));
    BannerBodyInputs bare = kBanner;
    bare.hasLeading = false;
    EXPECT_EQ(placeBannerBody(bare, 600, std::nullopt, kLine, std::nullopt).content, QRectF(0, 0, 600, 20));
}

TEST(BannerBodyPlacement, TheContentIsMeasuredAtItsOwnWidth)
{
    // Text that needs two lines below 300 wide.
    const HeightAt wrapping = [](double w) { return w < 300 ? 40.0 : 20.0; };
    EXPECT_EQ(placeBannerBody(kBanner, 600, kIcon, wrapping, kAction).content.height(), 20);
    // At 360 the content itself is 240 wide, so the height function answers 40. Asking it with the
    // full 360 would give 20.
    EXPECT_EQ(placeBannerBody(kBanner, 360, kIcon, wrapping, kAction).content.height(), 40);
}

// With actions 200 wide, the one-line form needs 160 + 16 + 200 = 376.
const HeaderWrapInputs kHeader{.minLeadingWidth = 160, .spacing = 16};
// A title 300 wide on one line, 28 high; actions 200 wide, 32 high.
const HeightAt kTitle = [](double) { return 28.0; };
const HeightAt kActions = [](double) { return 32.0; };

TEST(HeaderWrapPlacement, TheActionsSitBesideUntilTheTitleWouldBeNarrowerThanItsMinimum)
{
    // The title's preferred 300 does not decide the wrap. Beside the actions it takes what is
    // left, 584 here, and may shrink to 160 before they move.
    const HeaderWrapPlacement wide = placeHeaderWrap(kHeader, 800, 300, kTitle, 200, kActions);
    EXPECT_FALSE(wide.wraps);
    EXPECT_EQ(wide.leading, QRectF(0, 2, 584, 28)) << "centred in the 32-high line";
    EXPECT_EQ(wide.trailing, QRectF(600, 0, 200, 32));

    const HeaderWrapPlacement edge = placeHeaderWrap(kHeader, 376, 300, kTitle, 200, kActions);
    EXPECT_FALSE(edge.wraps);
    EXPECT_EQ(edge.leading.width(), 160);

    // Only 370 - 16 - 200 = 154 would remain for the title, 6 short of its minimum, so it gets the
    // whole width and the actions go under it.
    const HeaderWrapPlacement narrow = placeHeaderWrap(kHeader, 370, 300, kTitle, 200, kActions);
    EXPECT_TRUE(narrow.wraps);
    EXPECT_EQ(narrow.leading, QRectF(0, 0, 370, 28));
    EXPECT_EQ(narrow.trailing.topLeft(), QPointF(0, 28 + 16));
    EXPECT_EQ(narrow.size, QSizeF(370, 28 + 16 + 32));

    HeaderWrapInputs rtl = kHeader;
    rtl.rightToLeft = true;
    // Wrapped actions also follow the direction: they end at the right edge, 370 - 200 = 170.
    EXPECT_EQ(placeHeaderWrap(rtl, 370, 300, kTitle, 200, kActions).trailing.topLeft(), QPointF(170, 28 + 16));
    const HeaderWrapPlacement rtlWide = placeHeaderWrap(rtl, 800, 300, kTitle, 200, kActions);
    EXPECT_EQ(rtlWide.leading.x(), 216);
    EXPECT_EQ(rtlWide.trailing.x(), 0);
}

TEST(HeaderWrapPlacement, UnboundedItIsTheOneLineWidthOfBoth)
{
    // Without a width there is nothing to share out, so both children keep their preferred widths,
    // 516 with the spacing.
    const HeaderWrapPlacement p = placeHeaderWrap(kHeader, std::nullopt, 300, kTitle, 200, kActions);
    EXPECT_EQ(p.size.width(), 300 + 16 + 200);
    EXPECT_FALSE(p.wraps);
    // Ordered comparisons with NaN are false, so the answer depends on which way round the
    // condition is written; this check holds it to one line.
    EXPECT_FALSE(headerWraps(kHeader, std::nan(""), 200)) << "a width that is not a number does not wrap";
}

TEST(HeaderWrapPlacement, CrossAlignmentPlacesBothInTheLine)
{
    // The title has 32 - 28 = 4 of free height: top alignment puts it at 0, the default centre at
    // 2 and bottom at 4.
    HeaderWrapInputs top = kHeader;
    top.crossAlignment = Qt::AlignTop;
    EXPECT_EQ(placeHeaderWrap(top, 800, 300, kTitle, 200, kActions).leading.y(), 0);
    HeaderWrapInputs bottom = kHeader;
    bottom.crossAlignment = Qt::AlignBottom;
    EXPECT_EQ(placeHeaderWrap(bottom, 800, 300, kTitle, 200, kActions).leading.y(), 4);
}

} // namespace
} // namespace varnel::vexa_kit
