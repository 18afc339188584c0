/*
 * Drives the edit lease registry through overlapping, queued, revoked and failing requests. Each
 * request is started with an action that marks itself as running and then waits, so a test holds
 * leases for as long as it likes and ends them by completing finish. Requests that do not conflict
 * run at once, while others queue until the leases in their way are released or their session is
 * revoked. Tests compare the leases in memory with the JSON mirror on disk, under a fake clock
 * that makes the written times predictable.
 */
#include "workspace/lock/file_edit_lock_registry.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/lock/edit_lease_revoked_exception.h"

#include <gtest/gtest.h>

using namespace varnel::workspace;
using varnel::Completer;
using varnel::core::FileEditContext;
using varnel::InvalidArgumentError;
using varnel::testing::expectFailure;
using varnel::testing::runTask;
namespace posix = varnel::posix;

namespace {

// One withLeases call in flight: its action notes that it ran and then waits until the test ends it.
struct Pending {
    // Stays false while the request is queued, so this is how a test tells a granted request from
    // a waiting one.
    bool ran = false;
    // Set after success and after failure alike. Whether it went well is seen from error.
    bool done = false;
    std::exception_ptr error;
    Completer<> finish;
    QString errorText() const { return error ? varnel::currentExceptionText(error) : QString(); }
};

// Both parameters are taken by value, so the coroutine keeps the task and the shared state alive
// across its suspension. Catching everything turns a failure into data that the test can check
// later.
QCoro::Task<void> observe(QCoro::Task<void> task, std::shared_ptr<Pending> pending)
{
    try {
        co_await std::move(task);
    } catch (...) {
        pending->error = std::current_exception();
    }
    pending->done = true;
}

FileEditContext contextOf(const char* task, const char* session)
{
    return FileEditContext(QString::fromUtf8(task), 0, QString::fromUtf8(session));
}

class FileEditLockRegistryTest : public varnel::testing::WorkspaceTest {
protected:
    std::shared_ptr<Pending> start(QList<QString> paths, FileEditContext context, FileEditLockRegistry* on = nullptr)
    {
        auto pending = std::make_shared<Pending>();
        auto action = [pending]() -> QCoro::Task<void> {
            pending->ran = true;
            co_await pending->finish.future();
        };
        // The returned task is dropped, and the test follows the request through pending alone.
        // Work that needs no waiting has already happened when start returns, which is why tests
        // can check ran straight away.
        observe((on ? on : &registry)->withLeases(std::move(paths), std::move(context), action), pending);
        return pending;
    }
    std::shared_ptr<Pending> start(const char* path, const char* task = "t1", const char* session = "s1")
    {
        return start({QString::fromUtf8(path)}, contextOf(task, session));
    }

    // Keeps the registry's order, which is the order of granting: a lease granted later stands
    // further back.
    QList<QString> heldKeys() const
    {
        QList<QString> keys;
        for (const auto& [key, lease] : registry.heldLeases())
            keys.append(key);
        return keys;
    }
    QString mirror() const { return QString::fromUtf8(workspace.read(QStringLiteral(".varnel/locks/edit_locks.json"))); }
    bool mirrorExists() const { return workspace.exists(QStringLiteral(".varnel/locks/edit_locks.json")); }

    // Declared before the registry, which is constructed with it.
    varnel::testing::FakeTime time;
    FileEditLockRegistry registry{VarnelLayout(workspace.root()), PathKeyNormalizer(false), time};
};

} // namespace

TEST_F(FileEditLockRegistryTest, AFolderAndAPathBelowItReduceToOneMirroredLease)
{
    time.advance(std::chrono::microseconds(120'450));
    // The first and third spelling normalize to the same key, and src covers both, so three paths
    // need a single lease.
    auto edit = start({QStringLiteral("src/a.txt"), QStringLiteral("src"), QStringLiteral("src\\a.txt")}, contextOf("t1", "s1"));
    ASSERT_TRUE(edit->ran);
    EXPECT_EQ(heldKeys(), QList<QString>{QStringLiteral("src")});
    EXPECT_EQ(mirror(), QStringLiteral(R"({"version":1,"leases":{"src":{"owner_task_id":"t1","owner_session_id":"s1",)"
                                       R"("renewed_at":"2023-11-14T22:13:20.120450Z"}}})"));

    edit->finish.complete();
    // No event loop turn is needed in between: completing the action releases the leases and
    // rewrites the mirror before complete() returns.
    EXPECT_TRUE(edit->done);
    EXPECT_FALSE(edit->error) << edit->errorText().toStdString();
    EXPECT_TRUE(heldKeys().isEmpty());
    // The mirror stays in place with an empty lease table instead of being deleted.
    EXPECT_EQ(mirror(), QStringLiteral(R"({"version":1,"leases":{}})"));
}

TEST_F(FileEditLockRegistryTest, OnlyAFolderAndWhatIsBelowItConflict)
{
    auto src = start("src");
    auto below = start("src/b.txt", "t2", "s2");
    // src2/x and src.txt begin with the same letters as src but do not lie below it. Comparing
    // plain string prefixes would make them wait without reason.
    auto sibling = start("src2/x", "t3", "s3");
    auto file = start("src.txt", "t4", "s4");
    EXPECT_FALSE(below->ran);
    EXPECT_TRUE(sibling->ran);
    EXPECT_TRUE(file->ran);

    src->finish.complete();
    EXPECT_TRUE(below->ran);
    EXPECT_EQ(heldKeys(), (QList<QString>{QStringLiteral("src2/x"), QStringLiteral("src.txt"), QStringLiteral("src/b.txt")}));
}

TEST_F(FileEditLockRegistryTest, AQueuedRequestIsNeverOvertakenByALaterOverlappingOne)
{
    auto a = start("a");
    auto first = start("a/x", "t1", "s2");
    auto unrelated = start("b", "t2", "s3");
    // Overlaps both the held a and the queued a/x, so it has to wait for each of them in turn.
    auto third = start("a/x/y", "t3", "s4");
    EXPECT_FALSE(first->ran);
    EXPECT_TRUE(unrelated->ran); // overlaps nothing queued before it
    EXPECT_FALSE(third->ran);

    a->finish.complete();
    EXPECT_TRUE(first->ran);
    EXPECT_FALSE(third->ran);

    first->finish.complete();
    EXPECT_TRUE(third->ran);
}

TEST_F(FileEditLockRegistryTest, ReleasingASessionRevokesItsRequestsAndHandsItsKeysOn)
{
    auto mine = start("a", "t1", "s1");
    auto theirs = start("b", "t2", "s2");
    auto myQueued = start("b/x", "t1", "s1");
    auto waitingForMine = start("a", "t3", "s3");

    // The count covers the one lease that s1 held, on a. Its queued request for b/x is revoked but
    // not counted.
    EXPECT_EQ(runTask(registry.releaseSession(QStringLiteral("s1"))), 1);
    ASSERT_TRUE(myQueued->done);
    EXPECT_FALSE(myQueued->ran);
    EXPECT_EQ(myQueued->errorText(), QStringLiteral("EditLeaseRevokedException(b/x, task=t1): 해제 트리거 1 — 세션 s1 종료"));
    EXPECT_TRUE(waitingForMine->ran);

    // The released session's own clean-up must leave the lease now granted to s3 alone.
    mine->finish.complete();
    EXPECT_TRUE(mine->done);
    EXPECT_FALSE(mine->error);
    const auto held = registry.heldLeases();
    // b now comes before a, because a was granted again, to s3, after b.
    ASSERT_EQ(held.size(), 2);
    EXPECT_EQ(held[0].first, QStringLiteral("b"));
    EXPECT_EQ(held[1].first, QStringLiteral("a"));
    EXPECT_EQ(held[1].second.ownerSessionId(), QStringLiteral("s3"));
    EXPECT_TRUE(mirror().contains(QStringLiteral(R"("a":{"owner_task_id":"t3","owner_session_id":"s3")")));
}

TEST_F(FileEditLockRegistryTest, ReleasingAnIdleSessionChangesNothing)
{
    EXPECT_EQ(runTask(registry.releaseSession(QStringLiteral("s9"))), 0);
    // Nothing changed, so no mirror file is written either.
    EXPECT_FALSE(mirrorExists());
}

TEST_F(FileEditLockRegistryTest, CaseFoldingDecidesWhetherSpellingsConflict)
{
    for (const bool folds : {true, false}) {
        // A new registry in each round, because folding is fixed when the normalizer is built.
        FileEditLockRegistry onVolume(VarnelLayout(workspace.root()), PathKeyNormalizer(folds), time);
        auto upper = start({QStringLiteral("Src/A.txt")}, contextOf("t1", "s1"), &onVolume);
        auto lower = start({QStringLiteral("src/a.txt")}, contextOf("t2", "s2"), &onVolume);
        EXPECT_EQ(lower->ran, !folds) << folds;
        // The order matters when case is folded: ending the first request lets the second one run,
        // and only then is the second told to finish.
        upper->finish.complete();
        lower->finish.complete();
        EXPECT_TRUE(lower->done);
    }
}

TEST_F(FileEditLockRegistryTest, RefusesRequestsWithoutSessionOrWithUnsafePaths)
{
    bool ran = false;
    const auto action = [&]() -> QCoro::Task<void> {
        ran = true;
        co_return;
    };
    // A missing session and an empty one are refused with the same error.
    for (const FileEditContext& context : {FileEditContext(QStringLiteral("t1")), contextOf("t1", "")}) {
        const auto error = expectFailure<InvalidArgumentError>(registry.withLeases({QStringLiteral("a")}, context, action));
        EXPECT_EQ(error.name(), QStringLiteral("context.sessionId"));
        EXPECT_EQ(error.message(), QStringLiteral("편집 리스는 소유 세션을 요구한다 — 없으면 해제 트리거 1(세션 종료)이 그 리스를 "
                                                  "영원히 찾지 못해 만드는 순간 유령 잠금이 된다 (DD-13)"));
    }
    const auto unsafe = expectFailure<InvalidArgumentError>(
        registry.withLeases({QStringLiteral("a"), QStringLiteral("../x")}, contextOf("t1", "s1"), action));
    EXPECT_EQ(unsafe.name(), QStringLiteral("relativePath"));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(registry.heldLeases().isEmpty());
    EXPECT_FALSE(mirrorExists());
}

TEST_F(FileEditLockRegistryTest, AFailingActionReleasesItsLeasesAndPassesTheFailureOn)
{
    // Shows first that a/b can be leased when nothing is in its way, so the later wait can only be
    // caused by the lease on a.
    auto waiting = start("a/b", "t2", "s2");
    EXPECT_TRUE(waiting->ran);
    waiting->finish.complete();

    auto queued = std::shared_ptr<Pending>();
    const auto failing = [&]() -> QCoro::Task<void> {
        // Started from inside the action, when the lease on a is certainly held, so this request
        // has to queue.
        queued = start("a/b", "t2", "s2");
        EXPECT_FALSE(queued->ran);
        throw varnel::StateError(QStringLiteral("실패"));
        // Never reached, but without it the lambda would be a plain function: it would throw when
        // called instead of returning a task that fails.
        co_return;
    };
    const auto error = expectFailure<varnel::StateError>(registry.withLeases({QStringLiteral("a")}, contextOf("t1", "s1"), failing));
    EXPECT_EQ(error.message(), QStringLiteral("실패"));
    ASSERT_TRUE(queued);
    EXPECT_TRUE(queued->ran);
    // The lease on a is gone after the failure, and the one on a/b remains because its action is
    // still waiting.
    EXPECT_EQ(heldKeys(), QList<QString>{QStringLiteral("a/b")});
}

TEST_F(FileEditLockRegistryTest, AMirrorThatCannotBeWrittenNeverFailsAnEdit)
{
    // A regular file takes the place of the locks folder, so the mirror cannot be written below
    // it. The mirror is only a copy, and the edit has to succeed without it.
    workspace.write(QStringLiteral(".varnel/locks"), "not a folder");
    auto edit = start("a");
    EXPECT_TRUE(edit->ran);
    edit->finish.complete();
    EXPECT_TRUE(edit->done);
    EXPECT_FALSE(edit->error) << edit->errorText().toStdString();
}

TEST_F(FileEditLockRegistryTest, DiscardingCountsTheOldFileAndDropsEverythingInMemory)
{
    workspace.write(QStringLiteral(".varnel/locks/edit_locks.json"),
                    R"({"version":7,"leases":{"x":{},"y":{},"z":{}}})");
    auto held = start({QStringLiteral("a"), QStringLiteral("b")}, contextOf("t1", "s1"));
    auto queued = start("a/x", "t2", "s2");
    // The registry rewrote the mirror meanwhile; put the earlier run's file back.
    workspace.write(QStringLiteral(".varnel/locks/edit_locks.json"), R"({"version":7,"leases":{"x":{},"y":{},"z":{}}})");

    // Three entries in the file and two leases in memory make 5. The queued request is revoked but
    // not counted, and the version number 7 does not keep the file's entries from being counted.
    EXPECT_EQ(runTask(registry.discardPersistedLeases()), 5);
    EXPECT_FALSE(mirrorExists());
    EXPECT_TRUE(registry.heldLeases().isEmpty());
    ASSERT_TRUE(queued->done);
    EXPECT_FALSE(queued->ran);
    EXPECT_EQ(queued->errorText(), QStringLiteral("EditLeaseRevokedException(a/x, task=t2): 해제 트리거 3 — 앱 재기동"));
    // The action was already running when its leases were discarded, and it must still be able to
    // end.
    held->finish.complete();
    EXPECT_TRUE(held->done);
}

TEST_F(FileEditLockRegistryTest, DiscardingAnUnreadableFileCountsOnlyMemory)
{
    struct Case {
        const char* content;
        int expected;
    };
    // Only a leases object in a top-level object is counted, by its entries: {"a":1} gives 1
    // although the value is no lease. The file is removed even when nothing in it can be counted.
    const Case cases[] = {{"not json", 0}, {R"({"leases":[1,2]})", 0}, {R"([1,2,3])", 0}, {R"({"leases":{"a":1}})", 1}};
    for (const Case& c : cases) {
        workspace.write(QStringLiteral(".varnel/locks/edit_locks.json"), c.content);
        EXPECT_EQ(runTask(registry.discardPersistedLeases()), c.expected) << c.content;
        EXPECT_FALSE(mirrorExists());
    }
    // The loop has removed the file, and discarding without one gives 0 rather than an error.
    EXPECT_EQ(runTask(registry.discardPersistedLeases()), 0);
}

TEST_F(FileEditLockRegistryTest, DestroyedWithRequestsQueuedAndAnActionRunningFailsTheQueuedOnly)
{
    // Hides the fixture's registry of the same name, so that this one can be destroyed in the
    // middle of the test. It is passed to start explicitly, which would otherwise use the
    // fixture's.
    auto registry = std::make_unique<FileEditLockRegistry>(VarnelLayout(workspace.root()), PathKeyNormalizer(false), time);
    auto running = start({QStringLiteral("a")}, contextOf("t1", "s1"), registry.get());
    auto queued = start({QStringLiteral("a/x")}, contextOf("t2", "s2"), registry.get());
    ASSERT_TRUE(running->ran);
    registry.reset();
    // Allows the failure to reach the queued request on a later turn of the event loop, for up to
    // two seconds.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return queued->done; }, std::chrono::seconds(2)));
    EXPECT_FALSE(queued->ran);
    EXPECT_EQ(queued->errorText(), "Bad state: the edit-lease registry was destroyed before this work finished");
    // The running action finishes as it would have; its leases ended with the registry.
    running->finish.complete();
    EXPECT_TRUE(running->done);
    // The registry is gone by now, so what follows the action must not depend on it: the request
    // ends without an error.
    EXPECT_EQ(running->errorText(), QString());
}
