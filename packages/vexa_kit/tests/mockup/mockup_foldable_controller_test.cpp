// The foldable's state machine without a scene, on a fake clock and hand-stepped frames: which screen
// holds the app around the threshold, the fold's duration and curve, a new target taken from the angle
// on screen, the snapshot renewals a measured neighbour's change causes, the moving/resting reports and
// their listeners, and reduced motion.

#include "vexa_kit/mockup/mockup_fold_motion.h"
#include "vexa_kit/mockup/mockup_foldable_controller.h"
#include "vexa_kit/testing/manual_frame_source.h"
#include "vexa_kit/testing/preset_themes.h"

#include "base/testing/fake_time.h"
#include "vexa_core/mockup/core_mockup_fold.h"
#include "vexa_core/mockup/mockup_profiles.h"

#include <gtest/gtest.h>
#include <cmath>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using namespace std::chrono_literals;

// Takes the profile in its own default condition, with false as the last field where
// foldDuoMeasuredSelection passes true. The tests of the camera timing use this one.
MockupProfileSelection foldDuoSelection()
{
    const MockupProfile& duo = MockupProfiles::iphoneDuo();
    return MockupProfileSelection{duo, duo.defaultCondition, false};
}

// The Duo's inner display as the preview devices ask for it, at no fold angle of its own: the nearest
// measured fold angle counts.
MockupProfileSelection foldDuoMeasuredSelection()
{
    const MockupCondition inner{.display = MockupDisplay::inner,
                                .rotation = MockupRotation::landscapeLeft,
                                .osBuild = QStringLiteral("Not reported"),
                                .sdk = QStringLiteral("Xcode 27.1")};
    return MockupProfileSelection{MockupProfiles::iphoneDuo(), inner, true};
}

std::optional<QString> foldNeighbourId(const MockupFoldableController& c)
{
    // Each link may be empty, and the checks run from left to right, so a missing viewport,
    // neighbour or capture gives nullopt before anything behind it is dereferenced.
    if (!c.viewport() || !c.viewport()->measuredNeighbour() || !c.viewport()->measuredNeighbour()->capture())
        return std::nullopt;
    return c.viewport()->measuredNeighbour()->capture()->id;
}

// As an aggregate it lets each test name only what differs from a plain foldable lying open at 180
// with full motion.
struct FoldControlSetup {
    std::optional<MockupProfileSelection> profile;
    double angle = 180;
    std::optional<CoreMockupFoldableStyle> style;
    bool reduced = false;
};

class MockupFoldControl : public ::testing::Test {
protected:
    // May be called several times in a test: each call replaces the controller but keeps the
    // clock, the listeners and what they have heard, so a test that counts reports again must
    // empty the lists itself.
    void make(const FoldControlSetup& setup)
    {
        // The view sits in the inner listener and that one in the outer, so a report travelling up
        // from the view meets the inner one first.
        view.setParentItem(&inner);
        inner.setParentItem(&outer);
        inner.setOnNotified([this](MockupFoldMotionNotification& n) {
            innerHeard.append(n.moving());
            // The flag is read when a report arrives, not when the handler is installed, so a test
            // may set it before or after make().
            if (innerStops)
                n.stop();
        });
        outer.setOnNotified([this](MockupFoldMotionNotification& n) { outerHeard.append(n.moving()); });
        c = std::make_unique<MockupFoldableController>();
        c->setTheme(presetLightTheme());
        c->setReducedMotion(setup.reduced);
        c->setFrameScheduler(&scheduler);
        c->setClock(&time);
        c->setTimerSource(&time);
        c->setView(&view);
        c->setProfile(setup.profile);
        c->setStyle(setup.style);
        // The angle is given before start(), so it is the starting position and not a fold: after
        // make() with 150 the controller shows 150 and is not running.
        c->setAngle(setup.angle);
        c->start();
    }

    // Time moves first, so the frame that follows already sees the new time. A step of 0 ms runs a
    // frame without ageing anything, which the tests use to let a waiting report out.
    void step(std::chrono::milliseconds by)
    {
        time.advance(by);
        frames.tick();
    }

    void runFor(std::chrono::milliseconds total, std::chrono::milliseconds each = 10ms)
    {
        // Whole steps are taken until the total is reached, so 500 ms makes 50 frames, and a total
        // that is no multiple rounds up: 25 ms would run three steps, 30 ms.
        for (auto spent = 0ms; spent < total; spent += each)
            step(each);
    }

    // The members that the controller is given by address are declared before it. Members are
    // destroyed in reverse order, so the controller goes first and never outlives its clock,
    // scheduler or view.
    varnel::testing::FakeTime time;
    ManualFrameSource frames;
    // Takes the address of the frame source, which therefore has to be declared above it.
    FrameScheduler scheduler{&frames};
    MockupFoldMotionListener outer;
    MockupFoldMotionListener inner;
    QQuickItem view;
    std::unique_ptr<MockupFoldableController> c;
    QList<bool> innerHeard;
    QList<bool> outerHeard;
    bool innerStops = false;
};

void expectFoldRunCurve(const QEasingCurve& curve, QPointF c1, QPointF c2)
{
    // An ASSERT leaves only this helper, not the test that called it, and needs a function
    // returning void. It still keeps the points below from being read from a curve of another
    // kind.
    ASSERT_EQ(curve.type(), QEasingCurve::BezierSpline);
    const QList<QPointF> points = curve.toCubicSpline();
    // Qt returns a cubic spline as two control points and an end point per segment, so three
    // points mean a single segment.
    ASSERT_EQ(points.size(), 3);
    EXPECT_EQ(points[0], c1);
    EXPECT_EQ(points[1], c2);
}

TEST_F(MockupFoldControl, PlainModeShowsTheAppOnTheCoverAtAndBelowThirtyDegrees)
{
    // Two limits are tried from both sides: the fold state changes between 150 and 149, the screen
    // between 31 and 30. The limits themselves belong to flat and to the cover, and an angle below
    // 0 acts like a closed one.
    const struct {
        double angle;
        CoreMockupFoldScreen screen;
        CoreFoldState state;
    } cases[] = {{180, CoreMockupFoldScreen::inner, CoreFoldState::flat},
                 {150, CoreMockupFoldScreen::inner, CoreFoldState::flat},
                 {149, CoreMockupFoldScreen::inner, CoreFoldState::halfOpened},
                 {31, CoreMockupFoldScreen::inner, CoreFoldState::halfOpened},
                 {30, CoreMockupFoldScreen::cover, CoreFoldState::halfOpened},
                 {-20, CoreMockupFoldScreen::cover, CoreFoldState::halfOpened}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.angle);
        make({.angle = k.angle});
        EXPECT_EQ(c->activeScreen(), k.screen);
        EXPECT_EQ(c->foldState(), k.state);
        // Snapshots go by the angle and not by the fold state: at 150 the state is still flat, yet
        // they are already allowed.
        EXPECT_EQ(c->snapshotsAllowed(), k.angle < 180);
        EXPECT_FALSE(c->running());
    }

    // Folding across the threshold moves the app once it is crossed, not before.
    make({.angle = 180});
    c->setAngle(0);
    bool sawInnerBelow31 = false;
    while (c->running()) {
        step(10ms);
        // Catches the app leaving the inner screen while the angle is still above 30. The other
        // direction, staying there too long, is checked in each frame below.
        if (c->shownAngle() > 30 && c->activeScreen() != CoreMockupFoldScreen::inner)
            sawInnerBelow31 = true;
        if (c->shownAngle() <= 30)
            EXPECT_EQ(c->activeScreen(), CoreMockupFoldScreen::cover) << c->shownAngle();
    }
    EXPECT_FALSE(sawInnerBelow31);
    EXPECT_EQ(c->shownAngle(), 0);
    EXPECT_TRUE(c->coverActive());
}

TEST_F(MockupFoldControl, TheFoldTakesTheCameraTimingWithAProfileAndTheKitsOtherwise)
{
    make({.profile = foldDuoSelection()});
    c->setAngle(0);
    EXPECT_TRUE(c->running());
    EXPECT_EQ(c->runDuration(), 980ms);
    expectFoldRunCurve(c->runCurve(), QPointF(0.32, 0), QPointF(0.28, 1));
    // The checks close in on the end by one frame: still running after 970 ms, finished with the
    // 10 ms that complete 980.
    runFor(970ms);
    EXPECT_TRUE(c->running());
    EXPECT_GT(c->shownAngle(), 0);
    step(10ms);
    EXPECT_FALSE(c->running());
    EXPECT_EQ(c->shownAngle(), 0);

    make({});
    c->setAngle(0);
    EXPECT_EQ(c->runDuration(), 500ms);
    expectFoldRunCurve(c->runCurve(), QPointF(0.42, 0), QPointF(0.58, 1));
    runFor(500ms);
    EXPECT_FALSE(c->running());
    EXPECT_EQ(c->shownAngle(), 0);

    // The same target again starts nothing.
    c->setAngle(0);
    EXPECT_FALSE(c->running());
}

TEST_F(MockupFoldControl, ANewTargetMidFoldContinuesFromTheShownAngle)
{
    make({.profile = foldDuoSelection()});
    c->setAngle(0);
    runFor(300ms);
    const double shown = c->shownAngle();
    // The later checks need an angle strictly between the two targets: still above 90, so that
    // there is a distance left to fold, and below 180, so that the first fold has really begun.
    ASSERT_LT(shown, 180);
    ASSERT_GT(shown, 90);

    // The camera timing is 260 ms plus 720 ms times the root of the distance over 180. The full
    // 180 takes 980 ms, while a quarter of it, 45, still takes 260 + 720 × 0.5 = 620 ms.
    c->setAngle(90);
    EXPECT_TRUE(c->running());
    EXPECT_DOUBLE_EQ(c->currentAngle(), shown);
    // Timed for the distance still to go.
    EXPECT_EQ(c->runDuration().count(), std::lround(std::sqrt((shown - 90) / 180) * 720 + 260));
    step(10ms);
    EXPECT_LT(c->shownAngle(), shown);
    EXPECT_GT(c->shownAngle(), 90);
    // No fold takes longer than 980 ms, so 1000 ms is enough for this one whatever angle it
    // started from.
    runFor(1000ms);
    EXPECT_EQ(c->shownAngle(), 90);
}

TEST_F(MockupFoldControl, AMeasuredNeighbourChangingMidFoldRebuildsAndRenewsTheSnapshot)
{
    make({.profile = foldDuoMeasuredSelection(), .angle = 150});
    EXPECT_EQ(foldNeighbourId(*c), QStringLiteral("duo-reference-partial"));
    const int rebuilds = c->rebuilds();
    c->setAngle(160);
    // Read after setAngle(), which has already caused one rebuild of its own, so that the later
    // comparison counts only what happens during the fold.
    const int renewalsAtStart = c->snapshotRenewals();
    const int rebuildsAtStart = c->rebuilds();
    EXPECT_EQ(rebuildsAtStart, rebuilds + 1);

    // The −1 stays if the neighbour never changes, and the checks after the loop then fail instead
    // of passing unnoticed.
    int renewalsAtFlip = -1;
    int rebuildsAtFlip = -1;
    while (c->running()) {
        // The counts are taken afresh before each frame, so the differences belong to the one
        // frame in which the neighbour changes and not to the whole fold.
        const int renewals = c->snapshotRenewals();
        const int rebuildsBefore = c->rebuilds();
        const std::optional<QString> before = foldNeighbourId(*c);
        step(10ms);
        if (foldNeighbourId(*c) != before) {
            EXPECT_EQ(before, QStringLiteral("duo-reference-partial"));
            EXPECT_EQ(foldNeighbourId(*c), QStringLiteral("duo-reference-open"));
            renewalsAtFlip = c->snapshotRenewals() - renewals;
            rebuildsAtFlip = c->rebuilds() - rebuildsBefore;
        }
    }
    EXPECT_EQ(rebuildsAtFlip, 1);
    EXPECT_GE(renewalsAtFlip, 1);
    EXPECT_GT(c->snapshotRenewals(), renewalsAtStart);
    EXPECT_EQ(foldNeighbourId(*c), QStringLiteral("duo-reference-open"));
}

TEST_F(MockupFoldControl, MotionIsReportedOnceAtTheFirstChangeAndRestFollows250msAfterTheLast)
{
    // A duration of zero makes each change a jump, so the report times can be reckoned from
    // setAngle() itself.
    make({.angle = 180, .style = CoreMockupFoldableStyle{.foldDuration = 0us}});
    c->setAngle(100);
    EXPECT_EQ(c->shownAngle(), 100);
    EXPECT_EQ(c->blurClock(), 0);
    EXPECT_TRUE(innerHeard.isEmpty()) << "reported after the frame, not at once";
    step(0ms);
    EXPECT_EQ(innerHeard, QList<bool>{true});
    EXPECT_EQ(outerHeard, QList<bool>{true});

    // Another change 200 ms later: full blur again, no new report, and the rest moves with it.
    runFor(200ms);
    EXPECT_GT(c->blurClock(), 0);
    c->setAngle(60);
    EXPECT_EQ(c->blurClock(), 0);
    // The first change is now 440 ms old and the second 240 ms. Had the 250 ms been counted from
    // the first, rest would already have been reported.
    runFor(240ms);
    EXPECT_EQ(innerHeard, QList<bool>{true});
    EXPECT_TRUE(c->moving());
    // Two more frames, at 250 and 260 ms after the second change, take it past the limit.
    runFor(20ms);
    EXPECT_EQ(c->blurClock(), 1);
    EXPECT_EQ(innerHeard, (QList<bool>{true, false}));
    EXPECT_EQ(outerHeard, (QList<bool>{true, false}));
}

TEST_F(MockupFoldControl, AnInnerListenerCanKeepTheReportFromTheOuterOne)
{
    innerStops = true;
    make({.style = CoreMockupFoldableStyle{.foldDuration = 0us}});
    c->setAngle(90);
    // 300 ms covers the 250 ms of quiet, so both reports have been made by now and the outer list
    // is empty because of the stop, not because it is too early.
    runFor(300ms);
    EXPECT_EQ(innerHeard, (QList<bool>{true, false}));
    EXPECT_TRUE(outerHeard.isEmpty());
}

TEST_F(MockupFoldControl, NothingIsReportedAfterTheViewIsGone)
{
    make({.style = CoreMockupFoldableStyle{.foldDuration = 0us}});
    c->setAngle(90);
    // The controller goes while its first report is still waiting for a frame. The listeners and
    // the view live on, so a late report would be heard.
    c.reset();
    runFor(400ms);
    EXPECT_TRUE(innerHeard.isEmpty());
    // No sleeper left on the fake clock means that the pending rest timer went with the
    // controller.
    EXPECT_EQ(time.sleepers(), 0);
}

TEST_F(MockupFoldControl, AnimatedFoldReportsMovingAtItsFirstFrameAndRestAfterItEnds)
{
    make({});
    c->setAngle(0);
    EXPECT_FALSE(c->moving()) << "the angle on screen has not changed yet";
    // This frame changes the shown angle for the first time; the empty step after it lets the
    // report out.
    step(10ms);
    step(0ms);
    EXPECT_EQ(innerHeard, QList<bool>{true});
    // Together with the first 10 ms this completes the 500 ms fold. Its last frame is the last
    // change, so the 250 ms of quiet start here and not at setAngle().
    runFor(490ms);
    EXPECT_FALSE(c->running());
    runFor(240ms);
    EXPECT_EQ(innerHeard, QList<bool>{true});
    runFor(20ms);
    EXPECT_EQ(innerHeard, (QList<bool>{true, false}));
}

TEST_F(MockupFoldControl, ReducedMotionJumpsShortFoldsAnimatesLongOnesAndNeverReports)
{
    // The 430 ms are 260 + 720 × √(10 / 180) for the ten degrees from 180 to 170. Folds of 430 and
    // 500 ms jump and one of 980 ms still runs, so length decides and not the presence of a
    // profile.
    const struct {
        const char* name;
        std::optional<MockupProfileSelection> profile;
        double to;
        bool animates;
    } cases[] = {{"plain 500 ms", std::nullopt, 0, false},
                 {"camera 430 ms", foldDuoSelection(), 170, false},
                 {"camera 980 ms", foldDuoSelection(), 0, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        innerHeard.clear();
        make({.profile = k.profile, .reduced = true});
        c->setAngle(k.to);
        EXPECT_EQ(c->running(), k.animates);
        if (!k.animates)
            EXPECT_EQ(c->shownAngle(), k.to);
        runFor(1200ms);
        EXPECT_EQ(c->shownAngle(), k.to);
        EXPECT_EQ(c->blurClock(), 1);
        EXPECT_TRUE(innerHeard.isEmpty());
    }
}

TEST_F(MockupFoldControl, AZeroStyleDurationJumpsEachChangeAndStillBlursAndReports)
{
    make({.style = CoreMockupFoldableStyle{.foldDuration = 0us}});
    // Both changes go to the same controller, so the second round shows that a rest report ends
    // one movement and the next change starts a new pair.
    for (double angle : {120.0, 20.0}) {
        innerHeard.clear();
        c->setAngle(angle);
        EXPECT_FALSE(c->running());
        EXPECT_EQ(c->shownAngle(), angle);
        EXPECT_EQ(c->blurClock(), 0);
        runFor(300ms);
        EXPECT_EQ(innerHeard, (QList<bool>{true, false}));
    }
    EXPECT_TRUE(c->coverActive());
}

TEST_F(MockupFoldControl, ReducedMotionTurnedOnWhileMovingEndsTheBlurAndReportsRest)
{
    make({.profile = foldDuoSelection()});
    c->setAngle(0);
    runFor(100ms);
    ASSERT_TRUE(c->moving());
    c->setReducedMotion(true);
    EXPECT_EQ(c->blurClock(), 1);
    // The 980 ms fold outlives reduced motion; a shorter one would have jumped.
    EXPECT_TRUE(c->running());
    // No time passes here: the rest report needs only a frame and doesn't wait for the usual 250
    // ms of quiet.
    step(0ms);
    EXPECT_EQ(innerHeard, (QList<bool>{true, false}));

    // A 500 ms fold under way when reduced motion comes on jumps to its target.
    make({});
    c->setAngle(0);
    runFor(100ms);
    // Without a fold under way the stop and the jump checked below would prove nothing.
    ASSERT_TRUE(c->running());
    c->setReducedMotion(true);
    EXPECT_FALSE(c->running());
    EXPECT_EQ(c->shownAngle(), 0);
    EXPECT_TRUE(c->coverActive());
}

TEST_F(MockupFoldControl, RenewingTheSnapshotIsAskedOnlyWhileBent)
{
    make({.angle = 180});
    c->renewSnapshot();
    EXPECT_EQ(c->snapshotRenewals(), 0);
    // A new controller that is bent from the start, so the one renewal counted next is the one
    // asked for and not one caused by folding.
    make({.angle = 90});
    c->renewSnapshot();
    EXPECT_EQ(c->snapshotRenewals(), 1);
    // The same target again while bent renews too.
    c->setWidth(400);
    // The new width alone has raised the count from 1 to 2, without another call to
    // renewSnapshot().
    EXPECT_EQ(c->snapshotRenewals(), 2);
}

} // namespace
} // namespace varnel::vexa_kit
