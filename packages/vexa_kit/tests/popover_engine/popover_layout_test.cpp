// The panel's placement: constraints, the flip from the preferred side with the offset mirrored, the
// shift into the margins, the fit pin and the pivot that moves with the flip; and the placement table.

#include "vexa_kit/popover/placement_ext.h"
#include "vexa_kit/popover/popover_layout.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CorePopoverConstraint;
using vexa_core::CorePopoverPlacement;

// With the margins of 8 used below, a panel has from 8 to 792 across and from 8 to 592 down.
constexpr QSizeF overlaySize{800, 600};

// An 80 × 30 anchor at `topLeft`, with the panel at `placement` and a gap of 4.
PopoverLayoutConfig anchoredAt(QPointF topLeft, CorePopoverPlacement placement)
{
    PopoverLayoutConfig config;
    config.alignment = toPopoverAlignment(placement);
    config.anchorAlignment = toAnchorAlignment(placement);
    config.anchorSize = QSizeF(80, 30);
    const QPointF b = config.anchorAlignment;
    // Half the anchor's size is (40, 15), so `right`, with alignment (1, 0), attaches at (80, 15)
    // from its top-left corner, the middle of the right edge.
    config.attachmentPoint = topLeft + QPointF(40 + b.x() * 40, 15 + b.y() * 15);
    config.offset = toPopoverOffset(placement, 4);
    config.marginInsets = QMarginsF(8, 8, 8, 8);
    return config;
}

// One row of the table: the input, then the expected offset in overlay coordinates and the
// expected flips. `name` is printed when a check fails.
struct PlacementCase {
    const char* name;
    QPointF anchor;
    CorePopoverPlacement placement;
    QSizeF panel;
    bool allowInvert;
    QPointF offset;
    bool flippedHorizontally;
    bool flippedVertically;
};

TEST(PlacePopoverPanel, FlipsFromThePreferredSideAndShiftsIntoTheMargins)
{
    // Three rows worked out. Without a flip, the top moves from 590 up to 492 so that the panel
    // ends at 592, and the gap of 4 is added afterwards: 496. To the right of the anchor at 700
    // the panel would end at 984, so it goes left: 700 - 4 - 200 = 496. A panel 900 wide fits on
    // neither side; it is pinned at 8 and still counts as flipped horizontally.
    const PlacementCase cases[] = {
        {"fits below", {100, 100}, CorePopoverPlacement::bottom, {200, 100}, true, {40, 134}, false, false},
        {"flips above, gap mirrored", {100, 560}, CorePopoverPlacement::bottom, {200, 100}, true, {40, 456}, false, true},
        {"no flip allowed: shifted up", {100, 560}, CorePopoverPlacement::bottom, {200, 100}, false, {40, 496}, false, false},
        {"flips left of the anchor", {700, 100}, CorePopoverPlacement::right, {200, 100}, true, {496, 65}, true, false},
        {"too wide: pinned to the left margin", {100, 100}, CorePopoverPlacement::bottom, {900, 100}, true, {8, 134}, true, false},
        {"start placements keep to the anchor's left edge", {100, 100}, CorePopoverPlacement::bottomStart, {200, 100}, true, {100, 134}, false, false},
        {"end placements keep to its right edge", {300, 100}, CorePopoverPlacement::topEnd, {200, 100}, true, {180, 134}, false, true},
    };
    for (const PlacementCase& c : cases) {
        PopoverLayoutConfig config = anchoredAt(c.anchor, c.placement);
        // One flag drives both axes, so a row cannot allow a flip on one axis only.
        config.allowInvertHorizontal = config.allowInvertVertical = c.allowInvert;
        const PopoverPlacement placed = placePopoverPanel(config, overlaySize, c.panel);
        EXPECT_EQ(placed.offset, c.offset) << c.name;
        EXPECT_EQ(placed.flippedHorizontally, c.flippedHorizontally) << c.name;
        EXPECT_EQ(placed.flippedVertically, c.flippedVertically) << c.name;
    }
}

TEST(PlacePopoverPanel, TheOffsetComesAfterTheShift)
{
    // The anchor touches the overlay's left edge, so a panel starting at x = 0 lies outside the
    // margin and has to be shifted to 8.
    PopoverLayoutConfig config = anchoredAt({0, 100}, CorePopoverPlacement::bottomStart);
    config.offset = QPointF(-6, 4);
    config.allowInvertHorizontal = false;
    // Shifted to the margin at 8, then moved 6 into it.
    EXPECT_EQ(placePopoverPanel(config, overlaySize, {200, 100}).offset, QPointF(2, 134));
    // Flipped, the offset is mirrored: 6 away from the margin.
    config.allowInvertHorizontal = true;
    // Mirrored, the panel's right edge goes to the anchor's right edge at 80, so its left would be
    // -120. The shift brings that to 8 and the mirrored offset adds 6.
    EXPECT_EQ(placePopoverPanel(config, overlaySize, {200, 100}).offset, QPointF(14, 134));
}

TEST(PopoverPanelConstraints, WidthRulesAndTheFitExtent)
{
    PopoverLayoutConfig config = anchoredAt({100, 100}, CorePopoverPlacement::bottom);
    // The panel may be as large as the overlay: the margins of 8 in the config do not narrow the
    // constraints, they only matter for the placing.
    EXPECT_EQ(popoverPanelConstraints(config, overlaySize), (PopoverPanelConstraints{0, 800, 0, 600}));

    // Minimum and maximum width both become the anchor's 80, so a wider panel shrinks to it and a
    // narrower one grows to it.
    config.widthConstraint = CorePopoverConstraint::anchorFixedSize;
    const PopoverPanelConstraints fixed = popoverPanelConstraints(config, overlaySize);
    EXPECT_EQ(fixed.constrain({300, 50}).width(), 80);
    EXPECT_EQ(fixed.constrain({10, 50}).width(), 80);

    config.widthConstraint = CorePopoverConstraint::flexible;
    // Unlike the margins, the fit insets do limit the size: 600 - 8 - 8 = 584.
    config.fitInsets = QMarginsF(8, 8, 8, 8);
    const PopoverPanelConstraints fit = popoverPanelConstraints(config, overlaySize);
    EXPECT_EQ(fit.maxHeight, 584);
    const QSizeF tall = fit.constrain({200, 1000});
    EXPECT_EQ(tall.height(), 584);
    // Under the anchor this panel would end at 718, and there is no room above either. The pin
    // gives exactly 8, with the gap of 4 neither added nor taken away.
    EXPECT_EQ(placePopoverPanel(config, overlaySize, tall).offset.y(), 8) << "pinned to the fit insets' top";

    // The insets are left, top, right, bottom, so top and bottom together ask for 800 of the 600
    // there are. The difference of -200 is cut off at 0.
    config.fitInsets = QMarginsF(0, 400, 0, 400);
    EXPECT_EQ(popoverPanelConstraints(config, overlaySize).maxHeight, 0) << "no room is none, not negative";
}

TEST(PlacePopoverPanel, ThePivotMovesWithTheFlip)
{
    const PopoverPlacement below =
            placePopoverPanel(anchoredAt({100, 100}, CorePopoverPlacement::bottomStart), overlaySize, {200, 100});
    // The pivot is given in overlay coordinates, not relative to the panel, hence the comparison
    // with the offset itself.
    EXPECT_EQ(below.pivot, below.offset) << "its top-left corner";

    const PopoverPlacement flipped =
            placePopoverPanel(anchoredAt({100, 560}, CorePopoverPlacement::bottomStart), overlaySize, {200, 100});
    ASSERT_TRUE(flipped.flippedVertically);
    // The flip turns the vertical alignment from -1 to 1, so the pivot moves down by the panel's
    // full height of 100 and stays at the edge facing the anchor.
    EXPECT_EQ(flipped.pivot, flipped.offset + QPointF(0, 100)) << "its bottom-left corner";
}

TEST(PlacementExt, AlignmentsAndOffsetsOfEveryPlacement)
{
    // `panel` and `anchor` are the points of each that meet, with -1 for left or top, 0 for the
    // middle and 1 for right or bottom; `offset` is the gap of 4 between them.
    struct Row {
        CorePopoverPlacement placement;
        QPointF panel;
        QPointF anchor;
        QPointF offset;
    };
    // On the axis of the side the two alignments are opposite, and on the other axis they are
    // equal. For `rightEnd` the panel's bottom-left corner (-1, 1) meets the anchor's bottom-right
    // corner (1, 1), and the gap pushes it 4 to the right.
    const Row rows[] = {
        {CorePopoverPlacement::top, {0, 1}, {0, -1}, {0, -4}},
        {CorePopoverPlacement::topStart, {-1, 1}, {-1, -1}, {0, -4}},
        {CorePopoverPlacement::topEnd, {1, 1}, {1, -1}, {0, -4}},
        {CorePopoverPlacement::bottom, {0, -1}, {0, 1}, {0, 4}},
        {CorePopoverPlacement::bottomStart, {-1, -1}, {-1, 1}, {0, 4}},
        {CorePopoverPlacement::bottomEnd, {1, -1}, {1, 1}, {0, 4}},
        {CorePopoverPlacement::left, {1, 0}, {-1, 0}, {-4, 0}},
        {CorePopoverPlacement::leftStart, {1, -1}, {-1, -1}, {-4, 0}},
        {CorePopoverPlacement::leftEnd, {1, 1}, {-1, 1}, {-4, 0}},
        {CorePopoverPlacement::right, {-1, 0}, {1, 0}, {4, 0}},
        {CorePopoverPlacement::rightStart, {-1, -1}, {1, -1}, {4, 0}},
        {CorePopoverPlacement::rightEnd, {-1, 1}, {1, 1}, {4, 0}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(toPopoverAlignment(row.placement), row.panel) << toString(row.placement).toStdString();
        EXPECT_EQ(toAnchorAlignment(row.placement), row.anchor) << toString(row.placement).toStdString();
        EXPECT_EQ(toPopoverOffset(row.placement, 4), row.offset) << toString(row.placement).toStdString();
    }
}

} // namespace
} // namespace varnel::vexa_kit
