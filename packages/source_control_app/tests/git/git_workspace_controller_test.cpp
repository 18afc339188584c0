/*
 * Checks the order in which the workspace controller reads, writes and reports. Most tests use a
 * held service that logs its calls and leaves reads and writes open until the test answers them,
 * which lets a test look at the controller between two steps. A successful write is followed by a
 * fresh read and then by the afterWrite callback, and its task ends after these. The last test
 * runs the same controller over the real service and real git.
 */
#include "source_control_app/git/git_workspace_controller.h"

#include "base/completer.h"
#include "base/testing/run_task.h"
#include "source_control_app/tests/support/git_workspace_fixture.h"
#include "source_control_app/tests/support/held_git_service.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace varnel::source_control_app {
namespace {

using testing::HeldGitService;
using varnel::testing::runTask;

// Head is a short label such as "a" and no real hash; it just has to differ between snapshots that
// a test wants to tell apart.
GitWorkspaceSnapshot snapshotOn(const char* head, QList<QString> staged = {})
{
    GitWorkspaceSnapshot snapshot;
    snapshot.branch = QStringLiteral("main");
    snapshot.head = QString::fromLatin1(head);
    snapshot.staged = std::move(staged);
    return snapshot;
}

class GitWorkspaceControllerTest : public ::testing::Test {
protected:
    GitWorkspaceControllerTest()
    {
        auto held = std::make_unique<HeldGitService>();
        // The controller takes ownership below, so this pointer is good for as long as the
        // controller lives.
        service = held.get();
        controller = std::make_unique<GitWorkspaceController>(
            std::move(held), [this] { return writable; },
            [this]() -> QCoro::Task<void> {
                // Logged in the service's own list, so one comparison checks the order of the
                // callback against reads and writes.
                service->calls.append(QStringLiteral("afterWrite"));
                co_return;
            });
        QObject::connect(controller.get(), &GitWorkspaceController::changed, [this] { ++notifications; });
    }

    // A controller that has read `snapshot`.
    void readOnce(const GitWorkspaceSnapshot& snapshot)
    {
        // The refresh must be started first, because answerRead answers a read that is already
        // waiting.
        auto refresh = controller->refresh();
        service->answerRead(snapshot);
        runTask(std::move(refresh));
        // Drops the "read" of this setup, so tests compare just the calls they cause themselves.
        service->calls.clear();
    }

    HeldGitService* service = nullptr;
    std::unique_ptr<GitWorkspaceController> controller;
    // Read through a callback when the controller asks, so a test can change it after the
    // controller was built.
    bool writable = true;
    int notifications = 0;
};

TEST_F(GitWorkspaceControllerTest, RefreshesAskedForDuringARefreshRunExactlyOnceMore)
{
    auto refresh = controller->refresh();
    EXPECT_TRUE(controller->refreshing());
    // These three return at once without a read of their own and together leave a single request
    // for another round.
    for (int i = 0; i < 3; ++i)
        runTask(controller->refresh());
    EXPECT_EQ(service->reads.size(), 1);
    service->answerRead(snapshotOn("a"));
    runTask(std::move(refresh));
    // The list holds reads still waiting: the answered one is gone and this is the follow-up. The
    // first refresh has ended by now, although the controller still counts as refreshing.
    ASSERT_EQ(service->reads.size(), 1);
    EXPECT_TRUE(controller->refreshing());
    service->answerRead(snapshotOn("b"));
    EXPECT_FALSE(controller->refreshing());
    EXPECT_EQ(service->calls, (QStringList{"read", "read"}));
    EXPECT_EQ(controller->snapshot(), snapshotOn("b"));
}

TEST_F(GitWorkspaceControllerTest, DropsARefreshDuringAWriteThatEndsWithItsOwnRefreshAndThenAfterWrite)
{
    readOnce(snapshotOn("a", {"x.txt"}));
    auto commit = controller->commit("message");
    EXPECT_TRUE(controller->writing());
    // Asking during a write starts no read and queues none, because the write ends with a read
    // anyway. The log below therefore shows just the commit.
    runTask(controller->refresh());
    EXPECT_EQ(service->calls, (QStringList{"commit message"}));
    service->finishWrite();
    EXPECT_FALSE(controller->writing());
    EXPECT_TRUE(controller->refreshing());
    service->answerRead(snapshotOn("b"));
    EXPECT_TRUE(runTask(std::move(commit)));
    EXPECT_EQ(service->calls, (QStringList{"commit message", "read", "afterWrite"}));
    // The notice keeps the snapshot that the commit started from, "a", and not "b", which was read
    // afterwards.
    EXPECT_EQ(controller->notice(), GitWriteNotice(GitCommitted{snapshotOn("a", {"x.txt"}), 1}));
    EXPECT_EQ(controller->snapshot(), snapshotOn("b"));
}

TEST_F(GitWorkspaceControllerTest, WritesNothingAfterAFailedReadUntilAReadSucceeds)
{
    readOnce(snapshotOn("a", {"x.txt"}));
    auto refresh = controller->refresh();
    service->failRead(GitWriteFailureKind::changed);
    runTask(std::move(refresh));
    EXPECT_EQ(controller->failure(), GitWriteFailure(GitWriteFailureKind::changed));
    // The last good snapshot stays visible after a failed read, but it no longer serves as a basis
    // for writes.
    EXPECT_EQ(controller->snapshot(), snapshotOn("a", {"x.txt"}));

    service->calls.clear();
    EXPECT_FALSE(runTask(controller->commit("message")));
    runTask(controller->push());
    runTask(controller->stage("x.txt"));
    EXPECT_TRUE(service->calls.isEmpty());

    // A successful read clears the failure, and writing is possible again.
    readOnce(snapshotOn("a", {"x.txt"}));
    EXPECT_EQ(controller->failure(), std::nullopt);
    auto commit = controller->commit("message");
    EXPECT_EQ(service->calls, (QStringList{"commit message"}));
    service->finishWrite();
    service->answerRead(snapshotOn("b"));
    EXPECT_TRUE(runTask(std::move(commit)));
}

TEST_F(GitWorkspaceControllerTest, StartsNoWriteWhenCanWriteSaysNoAndNotifiesNothing)
{
    readOnce(snapshotOn("a", {"x.txt"}));
    writable = false;
    // Reading the snapshot above has notified already, so counting starts here.
    notifications = 0;
    EXPECT_FALSE(runTask(controller->commit("message")));
    runTask(controller->push());
    runTask(controller->stage("x.txt"));
    EXPECT_TRUE(service->calls.isEmpty());
    EXPECT_EQ(notifications, 0);
}

TEST_F(GitWorkspaceControllerTest, AFailedPushKeepsItsSnapshotInTheProblemAndOtherWritesDoNot)
{
    const GitWorkspaceSnapshot current = snapshotOn("a", {"x.txt"});
    readOnce(current);
    // Differs from the current snapshot on purpose, so the notice shows which of the two it kept.
    const GitWorkspaceSnapshot retried = snapshotOn("old");
    auto push = controller->push(retried);
    service->failWrite(GitWriteFailureKind::rejected);
    // A failed write is followed by a read as well, and the task cannot end before that read is
    // answered.
    service->answerRead(current);
    runTask(std::move(push));
    EXPECT_EQ(controller->notice(), GitWriteNotice(GitWriteProblem{GitWriteFailure(GitWriteFailureKind::rejected), retried}));

    auto commit = controller->commit("message");
    service->failWrite(GitWriteFailureKind::identity);
    service->answerRead(current);
    EXPECT_FALSE(runTask(std::move(commit)));
    // For a commit the problem carries no snapshot; the same holds for the stage below.
    EXPECT_EQ(controller->notice(), GitWriteNotice(GitWriteProblem{GitWriteFailure(GitWriteFailureKind::identity), std::nullopt}));

    auto stage = controller->stage("y.txt");
    service->failWrite(GitWriteFailureKind::changed);
    service->answerRead(current);
    runTask(std::move(stage));
    EXPECT_EQ(controller->notice(), GitWriteNotice(GitWriteProblem{GitWriteFailure(GitWriteFailureKind::changed), std::nullopt}));

    controller->dismiss();
    EXPECT_EQ(controller->notice(), std::nullopt);
}

TEST_F(GitWorkspaceControllerTest, StagesOrUnstagesByTheSnapshotAndASuccessKeepsTheNotice)
{
    const GitWorkspaceSnapshot current = snapshotOn("a", {"x.txt"});
    readOnce(current);
    auto push = controller->push();
    service->finishWrite();
    service->answerRead(current);
    runTask(std::move(push));
    const GitWriteNotice pushed = GitPushed{current, 1, false};
    ASSERT_EQ(controller->notice(), pushed);

    // The snapshot lists x.txt as staged, so asking for it unstages it; y.txt is not listed, so it
    // is staged.
    for (const char* path : {"x.txt", "y.txt"}) {
        auto stage = controller->stage(path);
        service->finishWrite();
        service->answerRead(current);
        runTask(std::move(stage));
    }
    EXPECT_EQ(service->calls, (QStringList{"push", "read", "afterWrite", "unstage x.txt", "read", "afterWrite", "stage y.txt",
                                           "read", "afterWrite"}));
    // Two successful stage calls later, the notice of the push is still there.
    EXPECT_EQ(controller->notice(), pushed);
}

TEST_F(GitWorkspaceControllerTest, DisposingDuringACommitCancelsItWithoutNoticeOrNotification)
{
    readOnce(snapshotOn("a", {"x.txt"}));
    auto commit = controller->commit("message");
    // Taken after the commit has started, so the notification for the start of the write is not
    // counted.
    const int before = notifications;
    controller->dispose();
    // Nobody finished the write: closing the service cancels it, and the commit returns false.
    EXPECT_FALSE(runTask(std::move(commit)));
    EXPECT_EQ(controller->notice(), std::nullopt);
    EXPECT_EQ(notifications, before);
    EXPECT_EQ(service->calls, (QStringList{"commit message", "close"}));
    // After disposal a refresh returns without asking the service, and dismiss notifies nobody.
    runTask(controller->refresh());
    controller->dismiss();
    EXPECT_EQ(notifications, before);
    EXPECT_TRUE(service->reads.isEmpty());
}

// The controller over the real service and real git: a whole round of stage, commit and push.
class GitWorkspaceControllerOnGit : public testing::GitWorkspaceFixture {};

TEST_F(GitWorkspaceControllerOnGit, StagesCommitsAndPushesAndRefusesARetryOnAMovedRepository)
{
    pushedRepository();
    write("a.txt", "b");
    int afterWrites = 0;
    GitWorkspaceController controller(
        std::make_unique<GitWorkspaceService>(launcher, repo()), [] { return true; },
        [&afterWrites]() -> QCoro::Task<void> {
            ++afterWrites;
            co_return;
        });
    runTask(controller.refresh());
    runTask(controller.stage("a.txt"));
    ASSERT_EQ(controller.snapshot()->staged, (QList<QString>{"a.txt"}));
    ASSERT_TRUE(runTask(controller.commit("second")));
    const auto* committed = std::get_if<GitCommitted>(&*controller.notice());
    ASSERT_TRUE(committed);
    EXPECT_EQ(committed->files, 1);

    // Copied before the push, because the read that ends the push replaces the controller's
    // snapshot.
    const GitWorkspaceSnapshot pushedFrom = *controller.snapshot();
    runTask(controller.push());
    EXPECT_EQ(controller.notice(), GitWriteNotice(GitPushed{pushedFrom, 1, false}));
    // One call each for the stage, the commit and the push; plain refreshes do not count.
    EXPECT_EQ(afterWrites, 3);

    // A retry from a notice acts on the snapshot of that attempt, which no longer holds.
    write("a.txt", "c");
    commitAll();
    // The controller now knows the new commit, so the refusal below comes from the old snapshot
    // passed to push and not from a stale controller.
    runTask(controller.refresh());
    runTask(controller.push(pushedFrom));
    EXPECT_EQ(controller.notice(),
              GitWriteNotice(GitWriteProblem{GitWriteFailure(GitWriteFailureKind::changed), pushedFrom}));
    // The remote is still at the commit pushed before, so the refused retry sent nothing.
    EXPECT_EQ(git({"rev-parse", "main"}, remote()), *pushedFrom.head);
}

} // namespace
} // namespace varnel::source_control_app
