/*
 * Checks that actions given to lanes of one root run one after another, while lanes of different
 * roots overlap. step() builds the actions: each logs a start and an end around a short sleep, so
 * the order in the shared log shows whether two of them interleaved. hasEntry() lets the tests see
 * when a root's queue comes and goes, and the debug-only test covers an action that waits for its
 * own lane.
 */
#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/gate/workspace_mutation_lane.h"

#include <QCoroTimer>
#include <QDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace varnel::workspace;
using varnel::testing::runTask;
using varnel::testing::WorkspaceTest;

namespace {
// The coroutine reads its captures from the closure object, so the returned function has to stay
// alive until its task ends, and log has to outlive both.
std::function<QCoro::Task<int>()> step(QStringList* log, QString name, bool fails = false)
{
    return [=]() -> QCoro::Task<int> {
        *log << name + QStringLiteral(":start");
        // Gives control back to the event loop, so another action can start here unless the lane
        // holds it back.
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        *log << name + QStringLiteral(":end");
        if (fails)
            throw varnel::StateError(name);
        co_return int(log->size());
    };
}
} // namespace

TEST_F(WorkspaceTest, LanesOfAFolderAndALinkToItShareOneQueue)
{
    const QString link = workspace.path(QStringLiteral("link"));
    QDir().mkpath(workspace.path(QStringLiteral("root")));
    // The two paths differ as text and meet only once the link is resolved, which is why the
    // folder is made first.
    ASSERT_EQ(::symlink(workspace.path(QStringLiteral("root")).toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
    QStringList log;
    WorkspaceMutationLane direct(workspace.path(QStringLiteral("root")));
    WorkspaceMutationLane viaLink(link);
    EXPECT_EQ(direct.root(), viaLink.root());
    auto first = direct.run<int>(step(&log, QStringLiteral("a"), true));
    auto second = viaLink.run<int>(step(&log, QStringLiteral("b")));
    // The failure reaches the caller of this task alone; the queue still goes on to b.
    EXPECT_THROW(runTask(std::move(first)), varnel::StateError);
    // b returns the log size at its end: two lines from a plus its own two give 4.
    EXPECT_EQ(runTask(std::move(second)), 4);
    EXPECT_EQ(log, (QStringList{"a:start", "a:end", "b:start", "b:end"}));
    EXPECT_FALSE(WorkspaceMutationLane::hasEntry(direct.root()));
}

TEST_F(WorkspaceTest, LanesOfDifferentRootsRunConcurrently)
{
    QStringList log;
    // The lane is a temporary that is gone after this statement while its action still sleeps, so
    // the queue has to live outside the lane object.
    auto a = WorkspaceMutationLane(workspace.path(QStringLiteral("one"))).run<int>(step(&log, QStringLiteral("a")));
    auto b = WorkspaceMutationLane(workspace.path(QStringLiteral("two"))).run<int>(step(&log, QStringLiteral("b")));
    runTask(std::move(a));
    runTask(std::move(b));
    // Just the starts are compared, since the order of the ends hangs on the timers.
    EXPECT_EQ(log.mid(0, 2), (QStringList{"a:start", "b:start"}));
}

TEST_F(WorkspaceTest, DrainWaitsForQueuedWorkAndIsImmediateWhenIdle)
{
    WorkspaceMutationLane lane(workspace.root());
    runTask(lane.drain(), std::chrono::milliseconds(100));
    QStringList log;
    auto queued = lane.run<int>(step(&log, QStringLiteral("a")));
    EXPECT_TRUE(WorkspaceMutationLane::hasEntry(lane.root()));
    runTask(lane.drain());
    EXPECT_EQ(log.last(), QStringLiteral("a:end"));
    EXPECT_FALSE(WorkspaceMutationLane::hasEntry(lane.root()));
    runTask(std::move(queued));
}

TEST(WorkspaceMutationLane, CanonicalFallsBackToTheNormalisedPath)
{
    // "." is dropped and "dir/.." cancels out, although no such folder exists to resolve against.
    EXPECT_EQ(WorkspaceMutationLane::canonical(QStringLiteral("/no/such/./dir/../x")), QStringLiteral("/no/such/x"));
}

#ifndef QT_NO_DEBUG
TEST_F(WorkspaceTest, AnActionThatEntersItsOwnLaneIsCaughtInDebugBuilds)
{
    // This style runs the test binary again for the dying child instead of only forking, which
    // suits a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString root = workspace.root();
    const std::function<QCoro::Task<int>()> inner = []() -> QCoro::Task<int> { co_return 1; };
    // Another root's lane inside an action is fine.
    const std::function<QCoro::Task<int>()> elsewhere = [other = workspace.path(QStringLiteral("other")), inner]() {
        return WorkspaceMutationLane(other).run<int>(inner);
    };
    EXPECT_EQ(runTask(WorkspaceMutationLane(root).run<int>(elsewhere)), 1);

    // The inner run would queue behind the outer action, which cannot end before the inner one
    // does.
    const std::function<QCoro::Task<int>()> nested = [root, inner]() { return WorkspaceMutationLane(root).run<int>(inner); };
    EXPECT_DEATH(runTask(WorkspaceMutationLane(root).run<int>(nested)), "would wait for itself");
    const std::function<QCoro::Task<int>()> draining = [root]() -> QCoro::Task<int> {
        const WorkspaceMutationLane lane(root);
        co_await lane.drain();
        co_return 0;
    };
    EXPECT_DEATH(runTask(WorkspaceMutationLane(root).run<int>(draining)), "would wait for itself");
}
#endif
