/*
 * Checks that queued jobs do not overlap, that a throwing job leaves the queue usable, and that
 * tryRun refuses work while a job is pending. A Completer serves as a gate that keeps the first
 * job unfinished until the test opens it.
 */
#include "preview_inspector/inspector/exclusive_queue.h"

#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"

#include <gtest/gtest.h>

using varnel::Completer;
using varnel::StateError;
using namespace varnel::preview_inspector;

TEST(ExclusiveQueue, RunsJobsOneAtATimeAndAFailureStopsNoLaterJob)
{
    ExclusiveQueue queue;
    Completer<> gate;
    QList<int> order;
    auto first = queue.run<int>([&]() -> QCoro::Task<int> {
        co_await gate.future();
        order.append(1);
        throw StateError(QStringLiteral("first failed"));
    });
    auto second = queue.run<int>([&]() -> QCoro::Task<int> {
        order.append(2);
        co_return 2;
    });
    EXPECT_FALSE(queue.isIdle());
    // The second job has no wait of its own, so an empty list shows that the queue is holding it
    // back.
    EXPECT_TRUE(order.isEmpty());
    gate.complete();
    EXPECT_THROW(varnel::testing::runTask(std::move(first)), StateError);
    EXPECT_EQ(varnel::testing::runTask(std::move(second)), 2);
    EXPECT_EQ(order, (QList<int>{1, 2}));
    EXPECT_TRUE(queue.isIdle());
}

TEST(ExclusiveQueue, TryRunDropsAJobWhileAnotherIsPending)
{
    ExclusiveQueue queue;
    Completer<> gate;
    int ran = 0;
    auto busy = queue.run<void>([&]() -> QCoro::Task<void> { co_await gate.future(); });
    auto dropped = queue.tryRun([&]() -> QCoro::Task<void> {
        ++ran;
        co_return;
    });
    EXPECT_FALSE(varnel::testing::runTask(std::move(dropped)));
    gate.complete();
    varnel::testing::runTask(std::move(busy));
    EXPECT_TRUE(varnel::testing::runTask(queue.tryRun([&]() -> QCoro::Task<void> {
        ++ran;
        co_return;
    })));
    // Only the second tryRun counted; the refused job was dropped, not postponed.
    EXPECT_EQ(ran, 1);
}
