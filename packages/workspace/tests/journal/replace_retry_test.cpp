/*
 * Tests the retry around file operations that a busy file can block for a moment. An operation is
 * tried up to five times with a pause of 20 ms between tries. A file that stays busy ends in a
 * transient `ReplaceFailure`, any other file system error becomes a conflict at the first try, and
 * other exceptions pass through as they are. Operations with a scripted number of failures cover
 * the policy, and real files cover the wrappers built on it.
 */
#include "base/posix_file.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/journal/replace_retry.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace varnel::workspace;
using varnel::FileSystemError;
using varnel::testing::runTask;
using varnel::testing::WorkspaceTest;

namespace {
FileSystemError osFailure(int code) { return FileSystemError::fromErrno(QStringLiteral("Cannot rename file"), QStringLiteral("/p"), code); }

// An operation that fails with `code` for its first `failures` calls.
std::function<void()> failing(int* calls, int failures, int code)
{
    // The pointer is copied into the closure, so the count reaches the test even when the function
    // object itself is copied.
    return [=] {
        if (++*calls <= failures)
            throw osFailure(code);
    };
}
} // namespace

TEST(ReplaceRetry, BusyFileThatFreesItselfIsWrittenAfterFourPauses)
{
    int calls = 0;
    QElapsedTimer timer;
    timer.start();
    // No clock is passed, so the pauses take real time: four failures mean four pauses of 20 ms,
    // about 80 ms in all. The check below asks for 75 to leave room for timer rounding.
    runTask(runWithReplaceRetry(QStringLiteral("/p"), failing(&calls, 4, 16)));
    EXPECT_EQ(calls, 5);
    EXPECT_GE(timer.elapsed(), 75);
}

TEST(ReplaceRetry, BusyThroughEveryTryIsTransientAfterFive)
{
    varnel::testing::FakeTime time;
    int calls = 0;
    auto task = runWithReplaceRetry(QStringLiteral("/p"), failing(&calls, 99, 26), time);
    // Five tries have four pauses between them, so four steps of 20 ms use up the budget. No pause
    // follows the last try.
    for (int i = 0; i < 4; ++i)
        time.advance(std::chrono::milliseconds(20));
    try {
        runTask(std::move(task));
        // Reached only if the task did not throw; without it a missing exception would pass
        // unnoticed.
        FAIL();
    } catch (const ReplaceFailure& e) {
        EXPECT_EQ(e.kind(), ReplaceFailureKind::transient);
        EXPECT_EQ(e.attempts(), 5);
        EXPECT_EQ(e.message(), QStringLiteral("일시 점유가 5회 재시도 뒤에도 풀리지 않았다"));
        EXPECT_EQ(e.text(), QStringLiteral("ReplaceFailure(transient @ /p after 5: 일시 점유가 5회 재시도 뒤에도 풀리지 않았다)"));
    }
    EXPECT_EQ(calls, 5);
}

TEST(ReplaceRetry, OtherFailuresAreConflictsAtOnce)
{
    int calls = 0;
    try {
        runTask(runWithReplaceRetry(QStringLiteral("/p"), failing(&calls, 99, EACCES)));
        FAIL();
    } catch (const ReplaceFailure& e) {
        EXPECT_EQ(e.kind(), ReplaceFailureKind::conflict);
        EXPECT_EQ(e.attempts(), 1);
        // The system's own text is taken from a fresh error with the same code, so the expectation
        // holds whatever the platform calls it.
        EXPECT_EQ(e.message(), QStringLiteral("조작할 수 없다 — Cannot rename file (%1)").arg(osFailure(EACCES).osError()->message));
    }
    EXPECT_EQ(calls, 1);
    try {
        // This error carries no system code, so it cannot be recognised as busy. It is a conflict,
        // and the message says that there is no OS error.
        runTask(runWithReplaceRetry(QStringLiteral("/q"), [] { throw FileSystemError(QStringLiteral("blob 이 없다"), {}); }));
        FAIL();
    } catch (const ReplaceFailure& e) {
        EXPECT_EQ(e.kind(), ReplaceFailureKind::conflict);
        EXPECT_EQ(e.message(), QStringLiteral("조작할 수 없다 — blob 이 없다 (os error 없음)"));
    }
}

TEST(ReplaceRetry, NonFileSystemErrorsPassUnchanged)
{
    // A `StateError` says nothing about the file, so it is neither retried nor wrapped and the
    // caller still sees its own type.
    EXPECT_THROW(runTask(runWithReplaceRetry(QStringLiteral("/p"), [] { throw varnel::StateError(QStringLiteral("x")); })),
                 varnel::StateError);
}

TEST(ReplaceRetry, PolicyPrintsItsBudget)
{
    // The pause is printed as hours, minutes, seconds and microseconds, so 20 ms reads
    // `0:00:00.020000`.
    EXPECT_EQ(ReplaceRetryPolicy{}.toString(), QStringLiteral("ReplaceRetryPolicy(5 × 0:00:00.020000)"));
    EXPECT_EQ(toString(ReplaceFailureKind::conflict), QStringLiteral("ReplaceFailureKind.conflict"));
}

TEST_F(WorkspaceTest, RetryWrappersRenameRemoveAndReplaceRealFiles)
{
    const QString a = workspace.write(QStringLiteral("a.txt"), "a");
    runTask(replaceWithRetry(a, workspace.path(QStringLiteral("b.txt"))));
    EXPECT_FALSE(workspace.exists(QStringLiteral("a.txt")));
    // This form takes the target and its new bytes, and replaces the file that the rename above
    // has just put there.
    runTask(replaceWithRetryFrom(workspace.path(QStringLiteral("b.txt")), "b2"));
    EXPECT_EQ(runTask(readFileWithRetry(workspace.path(QStringLiteral("b.txt")))), QByteArray("b2"));
    runTask(removeWithRetry(workspace.path(QStringLiteral("b.txt"))));
    runTask(removeWithRetry(workspace.path(QStringLiteral("b.txt")))); // absent is success
    EXPECT_FALSE(workspace.exists(QStringLiteral("b.txt")));
    try {
        runTask(replaceWithRetry(workspace.path(QStringLiteral("nope")), workspace.path(QStringLiteral("c.txt"))));
        FAIL();
    } catch (const ReplaceFailure& e) {
        // The source is what is missing, yet the failure names the destination: `path()` tells
        // which file could not be replaced.
        EXPECT_EQ(e.path(), workspace.path(QStringLiteral("c.txt")));
        EXPECT_EQ(e.kind(), ReplaceFailureKind::conflict);
    }
}
