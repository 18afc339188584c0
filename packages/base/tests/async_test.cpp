/*
 * Checks the coroutine helpers by driving tasks to their end with runTask and then looking at the
 * results, the failures, and the counters or logs the steps left behind. Coroutines that capture a
 * test's locals by reference rely on those locals staying alive until the tasks have finished.
 * Where order matters, the test controls it: a Completer holds a queued step open, and FakeTime is
 * moved on by advance().
 */
#include "base/async.h"
#include "base/failures.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"

#include <QCoroTimer>
#include <gtest/gtest.h>

using namespace varnel;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

TEST(Completer, ManyWaitersBeforeAndAfterCompletion)
{
    Completer<int> c;
    auto early = c.future();
    auto second = c.future();
    c.complete(7);
    c.complete(8); // ignored: a completer completes once
    EXPECT_EQ(runTask(std::move(early)), 7);
    EXPECT_EQ(runTask(std::move(second)), 7);
    EXPECT_EQ(runTask(c.future()), 7);
}

TEST(Completer, EveryWaiterGetsTheWholeValue)
{
    Completer<QString> c;
    auto first = c.future();
    auto second = c.future();
    c.complete(QStringLiteral("shared value"));
    EXPECT_EQ(runTask(std::move(first)), QStringLiteral("shared value"));
    EXPECT_EQ(runTask(std::move(second)), QStringLiteral("shared value"));
    EXPECT_EQ(runTask(c.future()), QStringLiteral("shared value"));
    // This lambda captures nothing, so its coroutine can go on after the temporary closure dies at
    // the end of the statement.
    SharedOperation<QString> shared([]() -> QCoro::Task<QString> { co_return QStringLiteral("once"); }());
    EXPECT_EQ(runTask(shared.future()), QStringLiteral("once"));
    EXPECT_EQ(runTask(shared.future()), QStringLiteral("once"));
}

TEST(Completer, FailureReachesEveryWaiter)
{
    Completer<> c;
    auto a = c.future();
    c.fail(std::make_exception_ptr(StateError(QStringLiteral("x"))));
    EXPECT_THROW(runTask(std::move(a)), StateError);
    EXPECT_THROW(runTask(c.future()), StateError);
}

TEST(SharedOperation, RunsOnceForAllCallers)
{
    int runs = 0;
    // A coroutine lambda reaches its captures through the closure object, so op is kept as a named
    // local that outlives the suspended run.
    auto op = [&]() -> QCoro::Task<int> {
        ++runs;
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        co_return 42;
    };
    SharedOperation<int> shared(op());
    EXPECT_EQ(runTask(shared.future()), 42);
    EXPECT_EQ(runTask(shared.future()), 42);
    EXPECT_EQ(runs, 1);
}

TEST(SerialQueue, RunsStepsInOrderAndContinuesAfterFailure)
{
    SerialQueue queue;
    QStringList log;
    // The name and the flag are copied because this outer call has returned by the time a queued
    // step runs, while log is shared by reference so both steps write into one list.
    auto step = [&](QString name, bool fails) -> std::function<QCoro::Task<int>()> {
        return [&, name, fails]() -> QCoro::Task<int> {
            log << name + QStringLiteral(":start");
            co_await QCoro::sleepFor(std::chrono::milliseconds(2));
            log << name + QStringLiteral(":end");
            if (fails)
                throw StateError(name);
            co_return int(log.size());
        };
    };
    auto first = queue.run<int>(step(QStringLiteral("a"), true));
    auto second = queue.run<int>(step(QStringLiteral("b"), false));
    EXPECT_FALSE(queue.isIdle());
    EXPECT_THROW(runTask(std::move(first)), StateError);
    // The value is the log's size when b returns: two entries from a and two from b make 4, so a's
    // failure did not stop b.
    EXPECT_EQ(runTask(std::move(second)), 4);
    EXPECT_EQ(log, (QStringList{"a:start", "a:end", "b:start", "b:end"}));
    runTask(queue.drain());
    EXPECT_TRUE(queue.isIdle());
}

TEST(SerialQueue, DestroyedWithStepsWaitingFailsThemAndLetsTheRunningOneFinish)
{
    auto queue = std::make_unique<SerialQueue>(QStringLiteral("the test's queue"));
    Completer<> release;
    bool queuedRan = false;
    auto running = queue->run<int>([&]() -> QCoro::Task<int> {
        co_await release.future();
        co_return 1;
    });
    auto queued = [&] {
        return queue->run<int>([&]() -> QCoro::Task<int> {
            queuedRan = true;
            co_return 2;
        });
    };
    auto second = queued();
    auto third = queued();
    // The first step is still suspended on release, so second and third are waiting when the queue
    // goes, and the first has to finish without it.
    queue.reset();
    EXPECT_EQ(expectFailure<ObjectDestroyedError>(std::move(second)).message(), "the test's queue was destroyed before this work finished");
    expectFailure<ObjectDestroyedError>(std::move(third));
    release.complete();
    EXPECT_EQ(runTask(std::move(running)), 1);
    EXPECT_FALSE(queuedRan);
}

TEST(Lifetime, AGuardOutlivesItsOwnerAndThenRaises)
{
    // The optional lets the owner be destroyed at a chosen point while the guard is still in
    // scope.
    std::optional<Lifetime> lifetime(std::in_place, QStringLiteral("the owner"));
    const LifetimeGuard guard = lifetime->guard();
    EXPECT_TRUE(guard.alive());
    EXPECT_NO_THROW(guard.check());
    lifetime.reset();
    EXPECT_FALSE(guard.alive());
    EXPECT_THROW(guard.check(), ObjectDestroyedError);
}

TEST(CancelToken, ListenersRunOnceIncludingLateOnes)
{
    CancelToken token;
    int calls = 0;
    token.onCancel([&] { ++calls; });
    token.cancel();
    token.cancel();
    token.onCancel([&] { ++calls; });
    EXPECT_TRUE(token.isCancelled());
    // The first listener counts once although cancel() ran twice, and the second counts once when
    // added to the cancelled token: 1 + 1 = 2.
    EXPECT_EQ(calls, 2);
}

TEST(Generation, OnlyTheLatestIsCurrent)
{
    Generation g;
    const auto first = g.next();
    const auto second = g.next();
    EXPECT_FALSE(g.isCurrent(first));
    EXPECT_TRUE(g.isCurrent(second));
}

TEST(FakeTime, WakesSleepersInDeadlineOrderWithoutRealWaiting)
{
    varnel::testing::FakeTime time;
    QStringList woke;
    auto sleeper = [&](int ms, QString name) -> QCoro::Task<void> {
        co_await time.sleep(std::chrono::milliseconds(ms));
        woke << name;
    };
    // The longer sleeper starts first, so starting order cannot pass for deadline order.
    auto late = sleeper(120000, QStringLiteral("late"));
    auto soon = sleeper(2000, QStringLiteral("soon"));
    time.advance(std::chrono::seconds(3));
    EXPECT_EQ(woke, QStringList{QStringLiteral("soon")});
    // 3 s plus 120 s makes 123 s, past the 120 s deadline; the first advance reached only the 2 s
    // one.
    time.advance(std::chrono::minutes(2));
    EXPECT_EQ(woke, (QStringList{"soon", "late"}));
    EXPECT_EQ(time.sleepers(), 0);
}
