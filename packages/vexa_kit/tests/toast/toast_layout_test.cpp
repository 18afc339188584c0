// The toast layer's arithmetic: which toasts of a location are built with which index, where a stack
// stands off the edge, the anchors of the six locations, and the closed formulas of a toast's frame.

#include "vexa_kit/toast/toast_layout.h"
#include "vexa_kit/toast/toast_location.h"

#include "vexa_core/theme/core_theme_presets.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// The input has one closing flag for each toast, oldest first. A slot holds the position in that
// list, the stack index and whether it is visible. Of positions 0 to 6, six are built from 6 down
// to 1.
TEST(ToastSlots, BuildsTheNewestSixAndShowsTheNewestThree)
{
    const QList<bool> seven(7, false);
    const QList<ToastSlot> expected{{6, 0, true}, {5, 1, true}, {4, 2, true},
                                    {3, 3, false}, {2, 4, false}, {1, 5, false}};
    EXPECT_EQ(toastSlots(seven, 3), expected) << "the oldest is not built";
}

TEST(ToastSlots, AClosingToastGivesItsPlaceToTheNextOlderOne)
{
    //                 oldest … newest
    const QList<bool> closing{false, false, false, true};
    // The closing toast keeps index 0 and stays visible while it leaves, but it takes up no place.
    // The next older one therefore gets index 0 too, and position 0 moves up to index 2 and is
    // visible.
    const QList<ToastSlot> expected{{3, 0, true}, {2, 0, true}, {1, 1, true}, {0, 2, true}};
    EXPECT_EQ(toastSlots(closing, 3), expected);
    EXPECT_TRUE(toastSlots({}, 3).isEmpty());
}

TEST(ToastLocation, AnchorsAndDirectionsOfTheSixPlaces)
{
    struct Row {
        ToastLocation location;
        QPointF anchor;
        QPointF direction;
    };
    // Anchors run from -1 to 1, with -1 at the left or top. The direction points away from the
    // edge into the screen, so it depends on top or bottom and not on the column.
    const Row rows[] = {
            {ToastLocation::topLeft, {-1, -1}, {0, 1}},      {ToastLocation::topCenter, {0, -1}, {0, 1}},
            {ToastLocation::topRight, {1, -1}, {0, 1}},      {ToastLocation::bottomLeft, {-1, 1}, {0, -1}},
            {ToastLocation::bottomCenter, {0, 1}, {0, -1}}, {ToastLocation::bottomRight, {1, 1}, {0, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(toString(row.location).toStdString());
        EXPECT_EQ(toastAnchorOf(row.location), row.anchor);
        EXPECT_EQ(toastStackingDirectionOf(row.location), row.direction);
        // A toast is aligned to the side opposite its stacking direction: at the bottom, direction
        // (0, -1) gives (0, 1).
        EXPECT_EQ(toastEntryAlignmentOf(row.location), -row.direction);
    }
}

TEST(ToastEdgeOffset, BottomStacksStartBelowTheTopPaddingAndTopOnesAboveTheBottom)
{
    // Four different margins show which side was taken. The argument's sign picks the side and the
    // offset points the other way: (0, -1) takes the top margin of 2 and gives +2.
    const QMarginsF padding(1, 2, 3, 4);
    EXPECT_EQ(toastEdgeOffset({0, -1}, padding), QPointF(0, 2));
    EXPECT_EQ(toastEdgeOffset({0, 1}, padding), QPointF(0, -4));
    EXPECT_EQ(toastEdgeOffset({1, 0}, padding), QPointF(-3, 0));
    EXPECT_EQ(toastEdgeOffset({-1, 0}, padding), QPointF(1, 0));
}

TEST(ResolveToastLayer, DefaultsTo24AroundAndSpacing8)
{
    const ThemeData theme = ThemeData::fromCore(vexa_core::CoreThemePresets::dark());
    EXPECT_EQ(resolveToastLayer(theme, std::nullopt), (ResolvedToastLayer{QMarginsF(24, 24, 24, 24), 8}));
    // A given padding replaces the default as a whole, with no side mixed in from the 24.
    EXPECT_EQ(resolveToastLayer(theme, QMarginsF(5, 6, 7, 8)).padding, QMarginsF(5, 6, 7, 8));
}

// The values are positional, so their order matters. The tests trace them: stacking goes up, entry
// comes from below, 24 is added while entering, 12 is the peek per index, 0.9 the scale factor, 8
// the spacing and 16 the lift.
ToastFrameInputs bottomRightInputs()
{
    return {{0, -1}, {0, 1}, {0, 24}, {0, 12}, 0.9, 8, 16};
}

TEST(ToastFrame, CollapsedOlderToastsPeekOutSmallerByAFactorEach)
{
    for (const auto& [index, scale] : {std::pair{0, 1.0}, {1, 0.9}, {2, 0.81}, {3, 0.729}}) {
        // Movement has two parts: `pixels` is absolute and `sizes` counts in toast sizes. At index
        // 2 the toast moves up 24 pixels and scales to 0.81. Opacity follows `visible` and not the
        // index, so it is 1 even at index 3.
        const ToastFrame frame = toastFrame({.index = double(index), .showing = 1, .visible = 1}, bottomRightInputs());
        EXPECT_NEAR(frame.scale, scale, 1e-9) << index;
        EXPECT_EQ(frame.pixels, QPointF(0, -12.0 * index)) << index;
        EXPECT_EQ(frame.sizes, QPointF(0, 0)) << index;
        EXPECT_EQ(frame.opacity, 1);
    }
}

TEST(ToastFrame, AnExpandedStackSpreadsOneToastPlusSpacingApartAndLifts)
{
    const ToastFrame frame = toastFrame({.expand = 1, .index = 2, .showing = 1, .visible = 1}, bottomRightInputs());
    EXPECT_EQ(frame.scale, 1);
    // Index 2 goes up 16 + 2 × 8 = 32 pixels plus two toast heights. For a height of 60 that is
    // 152 in all.
    EXPECT_EQ(frame.pixels, QPointF(0, -16 - 8 * 2));
    EXPECT_EQ(frame.sizes, QPointF(0, -2));
}

TEST(ToastFrame, ANewToastComesFromBeyondTheEdgeAndAFlungOneFades)
{
    const ToastFrame entering = toastFrame({.showing = 0, .visible = 1}, bottomRightInputs());
    // One height plus 24 pixels puts the toast just past the edge: resting at y 276 with height
    // 60, it starts at 276 + 24 + 60 = 360.
    EXPECT_EQ(entering.pixels, QPointF(0, 24));
    EXPECT_EQ(entering.sizes, QPointF(0, 1));
    EXPECT_EQ(entering.opacity, 0);

    const ToastFrame flung = toastFrame({.fling = 0.5, .drag = 0.25, .showing = 1, .visible = 1}, bottomRightInputs());
    // Fling and drag add up to 0.5 + 0.25 = 0.75 of the width, and the opacity is what remains of
    // 1. A drag of -1.5 would give -0.5 by its distance, hence the clamp.
    EXPECT_EQ(flung.sizes, QPointF(0.75, 0));
    EXPECT_DOUBLE_EQ(flung.opacity, 0.25);
    EXPECT_EQ(toastFrame({.drag = -1.5, .showing = 1, .visible = 1}, bottomRightInputs()).opacity, 0) << "clamped";
    EXPECT_EQ(toastFrame({.index = 3, .showing = 1, .visible = 0}, bottomRightInputs()).opacity, 0);
}

} // namespace
} // namespace varnel::vexa_kit
