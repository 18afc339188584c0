// The glass track's behaviour without a window: positions in item units, the rubber band, rounding
// on release, which presses grab the lens, the springs on the frame scheduler (none under reduced
// motion), right to left, the lens box, and the bar swell.

#include "vexa_kit/navigation_bar/glass_bar_swell.h"
#include "vexa_kit/navigation_bar/glass_navigation_track.h"
#include "vexa_kit/navigation_bar/glass_track_geometry.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include "base/testing/fake_time.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// The indexes a track reported through `selected`.
struct Selections {
    // In the order reported, so a test can check both how many selections came and which.
    QList<int> indexes;
    explicit Selections(GlassNavigationTrack& track)
    {
        // The lambda holds `this` and the connection lasts as long as the track, so a recorder
        // must stay in place for as long as the track may emit.
        QObject::connect(&track, &GlassNavigationTrack::selected, [this](int index) { indexes << index; });
    }
    qsizetype size() const { return indexes.size(); }
};

// Four items of 100 with no spacing: centres at 50, 150, 250, 350.
struct TrackFixture : ::testing::Test {
    // The order matters: the track is handed pointers to the clock, the scheduler and the swell,
    // so it is declared last and destroyed first.
    varnel::testing::FakeTime time;
    ManualFrameSource frames;
    FrameScheduler scheduler{&frames};
    GlassBarSwell swell;
    GlassNavigationTrack track;

    // Everything is handed over before `componentComplete()`, and the tests begin with the track
    // at rest on item 1. The capsule reaches 4 beyond the items on both sides: 4 + 400 + 4 = 408.
    void SetUp() override
    {
        track.setFrameScheduler(&scheduler);
        track.setClock(&time);
        track.setItemCount(4);
        track.setSelectedIndex(1);
        track.setExtent(400);
        track.setSwell(&swell);
        track.setCapsuleOffset(4);
        track.setCapsuleExtent(408);
        track.componentComplete();
    }

    // Runs frames 16 ms apart until the springs rest (or a bound is reached).
    void settle()
    {
        // Time moves before the tick, so each frame finds 16 ms gone by. The bound of 400 frames
        // is 6.4 s; it can end the loop with the springs still running, so tests that need rest
        // check `ticking()` too.
        for (int i = 0; i < 400 && track.ticking(); ++i) {
            time.advance(16ms);
            frames.tick();
        }
    }
};

TEST(GlassTrackGeometry, PositionsInItemUnits)
{
    const GlassTrackAxis axis{.extent = 400, .count = 4, .spacing = 0};
    EXPECT_DOUBLE_EQ(glassTrackPosition(axis, 50), 0);
    EXPECT_DOUBLE_EQ(glassTrackPosition(axis, 350), 3);
    // The first centre is at 50 and the pitch is 100, so 200 gives (200 - 50) / 100 = 1.5.
    EXPECT_DOUBLE_EQ(glassTrackPosition(axis, 200), 1.5);
    // Spacing comes off the extent first: (430 - 3 × 10) / 4 = 100 per item, and the pitch is 110.
    const GlassTrackAxis spaced{.extent = 430, .count = 4, .spacing = 10};
    EXPECT_DOUBLE_EQ(glassTrackPosition(spaced, 50 + 110), 1);
    const GlassTrackAxis mirrored{.extent = 400, .count = 4, .spacing = 0, .rightToLeft = true};
    EXPECT_DOUBLE_EQ(glassTrackPosition(mirrored, 350), 0);
    EXPECT_DOUBLE_EQ(glassTrackPosition(mirrored, 50), 3);
}

TEST(GlassTrackGeometry, RubberBandAndRounding)
{
    EXPECT_DOUBLE_EQ(glassRubberBand(2.5, 4), 2.5);
    // One item past the end moves the lens only 0.22 / 1.55, about 0.142. However far the pointer
    // goes the overshoot stays below 0.22, as the 100 below shows.
    EXPECT_NEAR(glassRubberBand(4, 4), 3 + 0.22 / 1.55, 1e-12);
    EXPECT_NEAR(glassRubberBand(-1, 4), -0.22 / 1.55, 1e-12);
    EXPECT_LT(glassRubberBand(100, 4), 3.22);
    // Halves go up to the next item, and what lies beyond either end is held to the first or last
    // index.
    EXPECT_EQ(glassNearestIndex(1.5, 4), 2);
    EXPECT_EQ(glassNearestIndex(0.5, 4), 1);
    EXPECT_EQ(glassNearestIndex(-0.5, 4), 0);
    EXPECT_EQ(glassNearestIndex(3.14, 4), 3);
}

TEST(GlassTrackGeometry, IndicatorBoxAndUnswelledPoints)
{
    const GlassTrackAxis axis{.extent = 400, .count = 4, .spacing = 0};
    EXPECT_EQ(glassIndicatorBox(axis, 48, 0, 0, 2, false), QRectF(200, 0, 100, 48));
    EXPECT_TRUE(glassIndicatorBox(axis, 48, 0, 0, 2, true).isEmpty()) << "no lens at rest";
    // With the third argument at 1 the lens is larger than its item of 100 by 48: 106 wide and
    // 56.64 high. It grows about the item's centre, which stays at (50, 24).
    const QRectF lens = glassIndicatorBox(axis, 48, 1, 0, 0, true);
    EXPECT_DOUBLE_EQ(lens.width(), 106);
    EXPECT_DOUBLE_EQ(lens.height(), 48 * 1.18);
    EXPECT_DOUBLE_EQ(lens.center().x(), 50);
    EXPECT_DOUBLE_EQ(lens.center().y(), 24);
    const GlassTrackAxis mirrored{.extent = 400, .count = 4, .spacing = 0, .rightToLeft = true};
    EXPECT_EQ(glassIndicatorBox(mirrored, 48, 0, 0, 0, false), QRectF(300, 0, 100, 48));

    // A point at the origin stays; others move out by the scale.
    EXPECT_EQ(unswelledPoint(QPointF(100, 20), QSizeF(400, 40), 0.25, 1.1, true), QPointF(100, 20));
    // The origin is at 0.25 × 400 = 100. The point is 200 away from it, and 200 × 1.1 = 220 puts
    // it at 320.
    EXPECT_EQ(unswelledPoint(QPointF(300, 20), QSizeF(400, 40), 0.25, 1.1, true), QPointF(100 + 220, 20));
}

TEST_F(TrackFixture, StartsAtTheSelectionAtRest)
{
    EXPECT_DOUBLE_EQ(track.position(), 1);
    EXPECT_FALSE(track.ticking());
    // At rest the scope position is an invalid QVariant; once the lens is up it follows
    // `position()`, as the drag test checks.
    EXPECT_FALSE(track.scopePosition().isValid());
    EXPECT_TRUE(track.indicatorsShown());
}

TEST_F(TrackFixture, DragPastTheLastStopsAtTheBandAndSelectsTheLast)
{
    Selections selected(track);
    track.pointerDown(350, Qt::LeftButton);
    EXPECT_TRUE(track.ticking());
    track.dragStart(360);
    track.dragUpdate(450); // one full item past the last centre
    ASSERT_TRUE(track.dragPosition().has_value());
    EXPECT_NEAR(*track.dragPosition(), 3 + 0.22 / 1.55, 1e-9);
    // The pointer is still held here, so the springs settle on the band's limit and not on an
    // item.
    settle();
    EXPECT_NEAR(track.position(), 3.14, 0.01) << "the lens stops about 0.14 item beyond the last centre";
    EXPECT_GT(track.activation(), 0.9);
    EXPECT_NEAR(track.scopePosition().toDouble(), track.position(), 1e-12);
    EXPECT_NEAR(swell.scale(), 1.03, 0.002) << "the bar swells while the lens is up";
    EXPECT_LT(swell.origin(), 0.5) << "about a point on the far side from the lens";

    // The release rounds the drag position of about 3.14 to item 3 and reports it once; the track
    // does not change its own selected index.
    track.dragEnd();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.indexes.at(0), 3);
    // The lens glides back to the old selection until the owner hands over the new one.
    settle();
    EXPECT_NEAR(track.position(), 1, 0.001);
    EXPECT_EQ(track.activation(), 0);
    EXPECT_FALSE(track.ticking());
    EXPECT_EQ(swell.scale(), 1);
}

TEST_F(TrackFixture, ReleaseHalfwayRoundsAwayFromZero)
{
    Selections selected(track);
    track.pointerDown(150, Qt::LeftButton);
    track.dragStart(150);
    track.dragUpdate(200); // 1.5
    track.dragEnd();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.indexes.at(0), 2);
}

TEST_F(TrackFixture, IgnoresOtherButtonsSecondPointersAndDisabledItems)
{
    Selections selected(track);
    track.pointerDown(50, Qt::RightButton);
    EXPECT_FALSE(track.dragPosition().has_value());
    // The second argument is the whole set of buttons held, and a press counts only when that is
    // the left one alone.
    track.pointerDown(50, Qt::LeftButton | Qt::RightButton);
    EXPECT_FALSE(track.dragPosition().has_value());

    track.pointerDown(50, Qt::LeftButton, 1);
    track.pointerDown(350, Qt::LeftButton, 2);
    EXPECT_EQ(*track.dragPosition(), 0) << "the second pointer is ignored";
    // The id has to be that of the pointer holding the lens.
    track.pointerUp(1);
    EXPECT_FALSE(track.dragPosition().has_value()) << "a tap lets the lens fall back";
    EXPECT_EQ(selected.size(), 0) << "a tap is the item's to report";

    // One flag per item; item 2, centred at 250, is the disabled one.
    track.setEnabledFlags({true, true, false, true});
    track.pointerDown(250, Qt::LeftButton);
    EXPECT_FALSE(track.dragPosition().has_value()) << "a press on a disabled item does nothing";
    track.pointerDown(50, Qt::LeftButton);
    track.dragStart(50);
    track.dragUpdate(250);
    track.dragEnd();
    EXPECT_EQ(selected.size(), 0) << "a drag ending over a disabled item selects nothing";
    track.pointerDown(50, Qt::LeftButton);
    track.dragStart(50);
    track.dragUpdate(150);
    track.dragEnd();
    EXPECT_EQ(selected.size(), 0) << "nor one ending over the selected item";
}

TEST_F(TrackFixture, RightToLeftMirrors)
{
    Selections selected(track);
    // Positions now count from the right edge: 250 becomes 400 - 250 = 150, item 1, and 50 becomes
    // 350, item 3.
    track.setRightToLeft(true);
    track.pointerDown(250, Qt::LeftButton); // item 1 counted from the right
    EXPECT_EQ(*track.dragPosition(), 1);
    track.dragStart(250);
    track.dragUpdate(50); // the rightmost-but-three: item 3
    track.dragEnd();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.indexes.at(0), 3);
    EXPECT_GT(track.lensSheenPoint(0).x(), -1) << "defined for a mirrored track";
}

TEST_F(TrackFixture, ReducedMotionRunsNoTickerAndSnaps)
{
    track.setReducedMotion(true);
    track.pointerDown(50, Qt::LeftButton);
    EXPECT_FALSE(track.ticking());
    EXPECT_EQ(track.activation(), 0) << "no lens shows";
    EXPECT_DOUBLE_EQ(track.position(), 0) << "the pill snaps to the grabbed item";
    track.dragEnd();
    // No frame has run since the release: under reduced motion the position is right as soon as
    // the call returns.
    EXPECT_DOUBLE_EQ(track.position(), 1);
    track.setSelectedIndex(3);
    EXPECT_DOUBLE_EQ(track.position(), 3);
    EXPECT_FALSE(track.ticking());
}

TEST_F(TrackFixture, ANewSelectionGlidesThePillAndDropsTheGrab)
{
    track.pointerDown(50, Qt::LeftButton);
    // A selection from the owner wins over a press still held, so the pill goes to item 2 and not
    // back under the pointer.
    track.setSelectedIndex(2);
    EXPECT_FALSE(track.dragPosition().has_value());
    settle();
    EXPECT_NEAR(track.position(), 2, 0.001);
    track.setSelectedIndex(-1);
    EXPECT_FALSE(track.indicatorsShown()) << "no pill without a selection";
    settle();
    // Without a selection the position still glides to 0, though nothing is shown there.
    EXPECT_NEAR(track.position(), 0, 0.001);
}

TEST(GlassBarSwell, NotifiesOnChangeOnlyAndNotAfterDisposal)
{
    GlassBarSwell swell;
    int changed = 0;
    QObject::connect(&swell, &GlassBarSwell::changed, [&changed] { ++changed; });
    // A new swell already has scale 1 and origin 0.5, so this update changes nothing and must stay
    // silent.
    swell.update(1, 0.5);
    EXPECT_EQ(changed, 0);
    swell.update(1.02, 0.875);
    EXPECT_EQ(changed, 1);
    swell.dispose();
    // After `dispose()` an update is ignored altogether, so the scale keeps its last value of
    // 1.02.
    swell.update(1, 0.5);
    EXPECT_EQ(swell.scale(), 1.02);
}

} // namespace
} // namespace varnel::vexa_kit
