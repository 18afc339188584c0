// The kit's frame clock: post-frame callbacks wait for a frame and run once, tickers run every frame,
// and the frame source runs only while something is pending.

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

// The callback records the phase it runs in, so one list shows both how often and when it ran.
TEST(FrameScheduler, PostFrameCallbackRunsOnceAfterTheNextFrameInItsPhase)
{
    ManualFrameSource frames;
    FrameScheduler scheduler(&frames);
    EXPECT_FALSE(frames.active());

    QList<FrameSchedulerPhase> phases;
    scheduler.addPostFrameCallback(nullptr, [&] { phases.append(scheduler.phase()); });
    EXPECT_TRUE(frames.active()) << "the callback asks for its frame";
    EXPECT_TRUE(phases.isEmpty());

    frames.tick();
    ASSERT_EQ(phases, QList<FrameSchedulerPhase>{FrameSchedulerPhase::postFrameCallbacks});
    EXPECT_EQ(scheduler.phase(), FrameSchedulerPhase::idle);
    EXPECT_FALSE(frames.active());
    // With nothing pending the source has stopped, so it is made active by hand to give a callback
    // kept by mistake a frame to run in.
    frames.setActive(true);
    frames.tick();
    EXPECT_EQ(phases.size(), 1) << "runs once";
}

// Without this rule, a callback that adds itself again would keep one frame from ending.
TEST(FrameScheduler, CallbackAddedByACallbackWaitsForTheFollowingFrame)
{
    ManualFrameSource frames;
    FrameScheduler scheduler(&frames);
    QStringList calls;
    scheduler.addPostFrameCallback(nullptr, [&] {
        calls << QStringLiteral("first");
        scheduler.addPostFrameCallback(nullptr, [&] { calls << QStringLiteral("second"); });
    });

    frames.tick();
    EXPECT_EQ(calls, QStringList{QStringLiteral("first")});
    // The second callback was added while the first ran, and it must keep the source active or its
    // frame would not come.
    EXPECT_TRUE(frames.active());
    frames.tick();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

TEST(FrameScheduler, TickersRunInTheFrameBeforeCallbacksAndKeepFramesComing)
{
    ManualFrameSource frames;
    FrameScheduler scheduler(&frames);
    QList<FrameSchedulerPhase> seen;
    FrameTicker ticker([&] { seen.append(scheduler.phase()); });
    ticker.setScheduler(&scheduler);
    ticker.start();
    scheduler.addPostFrameCallback(nullptr, [&] { seen.append(scheduler.phase()); });

    // The callback runs in the first frame only, so two ticks give ticker, callback, ticker.
    frames.tick();
    frames.tick();
    EXPECT_EQ(seen, (QList<FrameSchedulerPhase>{FrameSchedulerPhase::inFrame, FrameSchedulerPhase::postFrameCallbacks,
                                                FrameSchedulerPhase::inFrame}));
    // No callback is left by now; the started ticker alone keeps the source active until stop().
    EXPECT_TRUE(frames.active());
    ticker.stop();
    EXPECT_FALSE(frames.active());
}

TEST(FrameScheduler, CallbackOfADestroyedContextIsDroppedAndTickersOutliveTheirScheduler)
{
    ManualFrameSource frames;
    auto scheduler = std::make_unique<FrameScheduler>(&frames);
    int calls = 0;
    auto context = std::make_unique<QObject>();
    scheduler->addPostFrameCallback(context.get(), [&] { ++calls; });
    // The context dies while its callback is still queued, so the next tick must drop the callback
    // instead of calling it.
    context.reset();
    frames.tick();
    EXPECT_EQ(calls, 0);

    FrameTicker ticker([&] { ++calls; });
    ticker.setScheduler(scheduler.get());
    ticker.start();
    // The scheduler goes while the ticker is still started. It must release the frame source, and
    // the later stop() must cope with the scheduler being gone.
    scheduler.reset();
    EXPECT_FALSE(frames.active());
    ticker.stop();
}

} // namespace
} // namespace varnel::vexa_kit
