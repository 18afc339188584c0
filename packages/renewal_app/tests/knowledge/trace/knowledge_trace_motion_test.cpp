// The trace motion's timetable on layouts of known hops, and its clock driven by frames from a manual
// source timed by a fake clock.

#include "renewal_app/knowledge/trace/knowledge_trace_motion.h"

#include "base/testing/fake_time.h"
#include "renewal_app/tests/knowledge/trace/knowledge_trace_fixtures.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using namespace testing;

// One seed and `count` hops from it, each of the given depth.
KnowledgeTraceLayout hopLayout(const QList<qint64>& depths)
{
    // The cross link goes in last, so hop i of the result belongs to depths[i] and the link sits
    // at index depths.size(). It is added even for a single depth, where no hop reaches n1.
    KnowledgeTraceLayout layout;
    // The seed alone gets a slot; n0, n1 and so on exist just as ids in the hops, which is enough
    // for the timetable.
    layout.nodeSlots.append({{}, traceNode("seed"), 0});
    for (qsizetype i = 0; i < depths.size(); ++i)
        layout.hops.append(reachingHop("seed", QStringLiteral("n%1").arg(i), depths[i]));
    layout.hops.append(crossLink("n0", "n1"));
    return layout;
}

class KnowledgeTraceMotionTest : public ::testing::Test {
protected:
    // The clock moves before the tick, so the frame sees the new time. Times are rounded to whole
    // microseconds: 1/60 s becomes 16667 µs, and the clock checks allow for it.
    void frame(double seconds)
    {
        time.advance(std::chrono::microseconds(std::llround(seconds * 1e6)));
        frames.tick();
    }

    // Declaration order matters: the scheduler takes the address of frames, and the motion takes
    // the scheduler and the time.
    varnel::testing::FakeTime time;
    vexa_kit::ManualFrameSource frames;
    vexa_kit::FrameScheduler scheduler{&frames};
    KnowledgeTraceMotion motion{&scheduler, time};
};

TEST_F(KnowledgeTraceMotionTest, DepthFirstSpacesTheHopsSoAllStartWithinThreeSeconds)
{
    struct Case {
        int hops;
        double step;
    };
    // With 30 hops the last one starts 29 * 0.1 = 2.9 s after the first. Five hops keep a step of
    // 0.22 and spread over 0.88 s instead of being stretched.
    for (const Case& c : {Case{30, 0.1}, Case{5, 0.22}}) {
        // The same motion plays both cases, so the second play must replace the first timetable:
        // hop 5 had a window with 30 hops and has none with 5.
        motion.play(hopLayout(QList<qint64>(c.hops, 1)), 1, knowledge_graph::KnowledgeTraversal::dfs);
        // The seed's line ends at 0.15 + 0.3; the first hop starts 0.1 later.
        EXPECT_NEAR(motion.hopWindow(0)->start, 0.55, 1e-9) << c.hops;
        for (int i = 1; i < c.hops; ++i)
            EXPECT_NEAR(motion.hopWindow(i)->start - motion.hopWindow(i - 1)->start, c.step, 1e-9) << c.hops << " hop " << i;
        EXPECT_NEAR(motion.hopWindow(c.hops - 1)->end - motion.hopWindow(c.hops - 1)->start, 0.4, 1e-9);
        EXPECT_FALSE(motion.hopWindow(c.hops).has_value()) << "the cross link has no window";
    }
}

TEST_F(KnowledgeTraceMotionTest, BreadthFirstStartsEachDepthAsOneWave)
{
    // Ten hops of depth 1 are enough to reach the cap on the stagger: hop 7 starts at 7 * 0.045 =
    // 0.315, while hops 8 and 9 would start at 0.36 and 0.405 and both start at 0.35.
    motion.play(hopLayout({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2}), 1, knowledge_graph::KnowledgeTraversal::bfs);
    const double first = motion.hopWindow(0)->start;
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(motion.hopWindow(i)->start, first + std::min(i * 0.045, 0.35), 1e-9) << i;
        EXPECT_LE(motion.hopWindow(i)->start - first, 0.35 + 1e-9) << i;
    }
    // The stagger starts again at zero for the next depth. Its first hop waits 0.55 s from the
    // start of the wave before, not from that wave's last hop.
    EXPECT_NEAR(motion.hopWindow(10)->start, first + 0.55, 1e-9);
    EXPECT_NEAR(motion.hopWindow(11)->start, first + 0.55 + 0.045, 1e-9);
    EXPECT_NEAR(*motion.arrival("n11"), first + 0.55 + 0.045 + 0.4, 1e-9);
    EXPECT_NEAR(motion.evidenceStart(), *motion.arrival("n11") + 0.1, 1e-9);
}

TEST_F(KnowledgeTraceMotionTest, EndsTheLastBadgeAfterTheEvidenceCount)
{
    struct Case {
        int evidence;
        double afterBadges;
    };
    // No evidence takes as long as one badge, 0.25 s. Six badges take 0.6 s, which is 0.25 plus
    // five further steps of 0.07.
    for (const Case& c : {Case{0, 0.25}, Case{1, 0.25}, Case{6, 0.6}}) {
        motion.play(hopLayout({1, 2}), c.evidence, knowledge_graph::KnowledgeTraversal::bfs);
        EXPECT_NEAR(motion.end() - motion.badgeStart(), c.afterBadges, 1e-9) << c.evidence;
        EXPECT_NEAR(motion.badgeStart() - motion.evidenceStart(), 0.1, 1e-9);
    }
}

TEST_F(KnowledgeTraceMotionTest, FramesAdvanceTheClockUntilTheEndAndThenStop)
{
    QSignalSpy changed(&motion, &KnowledgeTraceMotion::changed);
    motion.play(hopLayout({1}), 1, knowledge_graph::KnowledgeTraversal::bfs);
    EXPECT_TRUE(motion.ticking());
    EXPECT_EQ(motion.time(), 0);
    EXPECT_EQ(motion.question(), 0);
    EXPECT_EQ(motion.appear("seed"), 0);
    // An id the timetable does not know counts as fully shown, so it cannot stay invisible.
    EXPECT_EQ(motion.appear("not animated"), 1);
    // The question fades in evenly over 0.25 s, so 0.125 s is half of it.
    frame(0.125);
    EXPECT_NEAR(motion.time(), 0.125, 1e-6);
    EXPECT_NEAR(motion.question(), 0.5, 1e-5);
    frame(0.25);
    // The seed arrives at 0.45 and fades in over the 0.18 s before.
    EXPECT_NEAR(motion.appear("seed"), (0.375 - 0.45 + 0.18) / 0.18, 1e-5);
    EXPECT_NEAR(motion.window(motion.seedWindow("seed")), (0.375 - 0.15) / 0.3, 1e-5);
    // The bound of 200 frames, about 3.3 s, makes a clock that never stops fail the test instead
    // of hanging it.
    for (int i = 0; i < 200 && motion.ticking(); ++i)
        frame(1.0 / 60);
    EXPECT_FALSE(motion.ticking());
    // Exact equality holds because the last frame stops at the end, although a step of 1/60 s
    // would normally run past it.
    EXPECT_EQ(motion.time(), motion.end());
    EXPECT_EQ(motion.badge(1), 1);
    changed.clear();
    frame(1.0 / 60);
    EXPECT_EQ(changed.size(), 0) << "a finished motion does not tick";
}

TEST_F(KnowledgeTraceMotionTest, FinishJumpsToTheEndAndNotifiesOnlyWhenItChangedSomething)
{
    motion.play(hopLayout({1, 1}), 2, knowledge_graph::KnowledgeTraversal::bfs);
    frame(0.1);
    // The spy is attached after the frame, so it counts the notifications of finish alone.
    QSignalSpy changed(&motion, &KnowledgeTraceMotion::changed);
    motion.finish();
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(motion.time(), motion.end());
    EXPECT_FALSE(motion.ticking());
    motion.finish();
    EXPECT_EQ(changed.size(), 1) << "already finished";
}

TEST_F(KnowledgeTraceMotionTest, ReducedMotionShowsTheFinishedPictureAtOnceWithoutATicker)
{
    motion.setReduceMotion(true);
    QSignalSpy changed(&motion, &KnowledgeTraceMotion::changed);
    motion.play(hopLayout({1, 2}), 3, knowledge_graph::KnowledgeTraversal::dfs);
    EXPECT_FALSE(motion.ticking());
    EXPECT_EQ(motion.time(), motion.end());
    // Without this check, equal times could also mean 0 and 0, a timetable that was never built.
    EXPECT_GT(motion.end(), 0);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(motion.appear("n1"), 1);
    EXPECT_EQ(motion.badge(3), 1);
}

TEST_F(KnowledgeTraceMotionTest, ADisposedMotionNoLongerTicks)
{
    motion.play(hopLayout({1}), 1, knowledge_graph::KnowledgeTraversal::bfs);
    motion.dispose();
    EXPECT_FALSE(motion.ticking());
    // The motion is disposed halfway through its play, so a later frame would still have work to
    // do if the ticker were attached.
    QSignalSpy changed(&motion, &KnowledgeTraceMotion::changed);
    frame(0.1);
    EXPECT_EQ(changed.size(), 0);
}

} // namespace
} // namespace varnel::renewal_app
