// The git panel's model over a real controller on a temporary repository, and over a held service
// where the order of a commit and an edit matters.

#include "source_control_app/panel/git_workspace_panel_model.h"

#include "base/testing/run_task.h"
#include "source_control_app/tests/support/git_workspace_fixture.h"
#include "source_control_app/tests/support/held_git_service.h"
#include "workspace/git/git_status_service.h"

#include <QDir>
#include <gtest/gtest.h>

namespace varnel::source_control_app {
namespace {

using varnel::testing::runTask;

// Runs the panel against real git. A test first builds the repository, then calls start(). After
// that, each change made on disk reaches the panel only through reread() or a controller refresh.
class GitPanelOnGit : public testing::GitWorkspaceFixture {
protected:
    void start()
    {
        // The two callables are a condition that always holds and a coroutine that finishes at
        // once, so neither varies between these tests.
        controller = std::make_unique<GitWorkspaceController>(
            std::make_unique<GitWorkspaceService>(launcher, repo()), [] { return true; },
            []() -> QCoro::Task<void> { co_return; });
        panel.setController(controller.get());
        panel.setCallbacks({.refresh = [] {}, .open = [](QString) {}});
        reread();
    }

    // What the workbench does on a refresh: the status, then the controller.
    void reread()
    {
        // The status has a reader of its own, apart from the controller's service. Both reads run
        // to completion here, so on return the file list and the staged set describe the same
        // tree, provided the test changed nothing in between.
        panel.setStatus(runTask(workspace::GitStatusService(launcher, repo()).read()));
        runTask(controller->refresh());
    }

    // Joins the three permissions with "or", so a false result proves that all of them are off,
    // while a true one only says that at least one is on.
    bool writesEnabled() { return panel.canCommit() || panel.canPush() || panel.panel()->canToggleStage(); }

    // Declared before the panel, and so destroyed after it: the panel is given a bare pointer to
    // this controller.
    std::unique_ptr<GitWorkspaceController> controller;
    GitWorkspacePanelModel panel;
};

TEST_F(GitPanelOnGit, ShowsNeitherComposerNorFooterForACleanTreeAndTheUnsavedLineWithEdits)
{
    pushedRepository();
    start();
    ASSERT_TRUE(controller->snapshot());
    EXPECT_EQ(panel.panel()->bodyKind(), "clean");
    EXPECT_FALSE(panel.gitPartShown());
    EXPECT_FALSE(panel.panel()->hasComposer());

    // Unsaved edits alone are enough to show the git part of a clean tree, and a count of zero
    // hides it again.
    panel.setUnsavedCount(3);
    EXPECT_TRUE(panel.gitPartShown());
    EXPECT_EQ(panel.unsavedText(), "저장하지 않은 편집 3개는 포함되지 않아요.");
    panel.setUnsavedCount(0);
    EXPECT_FALSE(panel.gitPartShown());

    // An untracked file makes the tree dirty without staging anything, hence the composer together
    // with a staged count of 0.
    write("b.txt", "b");
    reread();
    EXPECT_TRUE(panel.gitPartShown());
    EXPECT_TRUE(panel.panel()->hasComposer());
    EXPECT_EQ(panel.unsavedText(), "");
    EXPECT_EQ(panel.stagedCountText(), "스테이지 0개");
    EXPECT_EQ(panel.footerNote(), "스테이지한 변경만 커밋해요. 브랜치 전환과 충돌 해결은 터미널에서 할 수 있어요.");
}

TEST_F(GitPanelOnGit, AFailedReadShowsItsMessageAndDisablesEveryWriteUntilAReadSucceeds)
{
    pushedRepository();
    write("a.txt", "changed");
    start();
    runTask(controller->stage("a.txt"));
    panel.messageController()->setText("fix a");
    ASSERT_TRUE(panel.canCommit());
    ASSERT_TRUE(panel.panel()->canToggleStage());
    EXPECT_EQ(panel.stagedCountText(), "스테이지 1개");
    EXPECT_EQ(panel.showsPush(), controller->snapshot()->pushTarget.has_value());

    // Moving .git away makes the next read fail while the working files stay put. The index moves
    // with it, so after the rename back a.txt is still staged.
    ASSERT_TRUE(QDir(repo()).rename(".git", ".git-away"));
    // Only the controller is refreshed, so the panel keeps its earlier status and the disabled
    // writes come from the failed read alone.
    runTask(controller->refresh());
    ASSERT_TRUE(controller->failure());
    EXPECT_EQ(panel.readFailureText(), gitFailureMessage(*controller->failure()));
    EXPECT_EQ(panel.stagedCountText(), "스테이지 상태를 확인하지 못했어요");
    EXPECT_TRUE(panel.gitPartShown());
    EXPECT_FALSE(writesEnabled());

    ASSERT_TRUE(QDir(repo()).rename(".git-away", ".git"));
    runTask(controller->refresh());
    EXPECT_EQ(panel.readFailureText(), "");
    // Neither the message nor the staging is redone, so the failed read must have left the typed
    // text in place for this to hold.
    EXPECT_TRUE(panel.canCommit());
    EXPECT_TRUE(panel.panel()->canToggleStage());

    runTask(panel.commitMessage());
    EXPECT_EQ(panel.message(), "");
    EXPECT_EQ(git({"log", "-1", "--format=%s"}), "fix a");
}

class GitPanelOverHeldService : public ::testing::Test {
protected:
    GitPanelOverHeldService()
    {
        // The bare pointer is taken before the move, because the controller then owns the service.
        // It stays usable as long as the controller lives.
        auto held = std::make_unique<testing::HeldGitService>();
        service = held.get();
        controller = std::make_unique<GitWorkspaceController>(std::move(held), [] { return true; },
                                                              []() -> QCoro::Task<void> { co_return; });
        panel.setController(controller.get());
        panel.setStatus(workspace::GitStatusChanges{.entries = {{.kind = workspace::GitChangeKind::modified, .path = "x.txt"}}});
        // The refresh has to start first: it queues the read that answerRead() then takes from the
        // front of the list. Running the task before answering would wait for an answer that never
        // comes.
        auto refresh = controller->refresh();
        service->answerRead(snapshot({"x.txt"}));
        runTask(std::move(refresh));
    }

    static GitWorkspaceSnapshot snapshot(QList<QString> staged, bool unmerged = false)
    {
        return GitWorkspaceSnapshot{.branch = "main", .head = "abc1234def", .staged = std::move(staged), .unmerged = unmerged};
    }

    testing::HeldGitService* service = nullptr;
    std::unique_ptr<GitWorkspaceController> controller;
    GitWorkspacePanelModel panel;
};

TEST_F(GitPanelOverHeldService, ClearsTheMessageAfterACommitOnlyWhenItWasNotEditedMeanwhile)
{
    // A null edit leaves the text alone, so the commit clears it. "firs" is a prefix of the
    // committed "first" and still has to survive, so a check by prefix would not do.
    const struct {
        const char* editDuringCommit;
        const char* after;
    } cases[] = {{nullptr, ""}, {"second thoughts", "second thoughts"}, {"firs", "firs"}};
    for (const auto& c : cases) {
        panel.messageController()->setText("first");
        ASSERT_TRUE(panel.canCommit());
        // The call returns with the write still held, which lets the test look at the panel in the
        // middle of a commit.
        auto commit = panel.commitMessage();
        EXPECT_TRUE(controller->writing());
        EXPECT_FALSE(panel.canCommit());
        EXPECT_FALSE(panel.messageEnabled());
        if (c.editDuringCommit)
            panel.messageController()->setText(QString::fromUtf8(c.editDuringCommit));
        service->finishWrite();
        // Answers the read that follows the write. It reports x.txt as staged again, so the next
        // round of the loop can commit too.
        service->answerRead(snapshot({"x.txt"}));
        runTask(std::move(commit));
        EXPECT_EQ(panel.message(), QString::fromUtf8(c.after)) << (c.editDuringCommit ? c.editDuringCommit : "(no edit)");
    }
}

TEST_F(GitPanelOverHeldService, CommitsOnlyWithStagedFilesATrimmedMessageNoCompositionAndNoConflict)
{
    panel.messageController()->setText("  ");
    EXPECT_FALSE(panel.canCommit());
    panel.messageController()->setText("msg");
    EXPECT_TRUE(panel.canCommit());
    // The input method still composes the last syllable.
    panel.messageController()->setValue("msg한", 4, 4, 3, 4);
    EXPECT_TRUE(panel.composing());
    EXPECT_FALSE(panel.canCommit());
    // The text is the same as before, now without a composing range, so only the end of the
    // composition can have enabled the commit.
    panel.messageController()->setValue("msg한", 4, 4);
    EXPECT_TRUE(panel.canCommit());

    auto refresh = controller->refresh();
    EXPECT_FALSE(panel.canCommit());
    EXPECT_TRUE(panel.panel()->refreshing());
    // x.txt is still staged and the message still stands, which leaves the unmerged flag as the
    // one reason to refuse.
    service->answerRead(snapshot({"x.txt"}, true));
    runTask(std::move(refresh));
    EXPECT_FALSE(panel.canCommit());

    refresh = controller->refresh();
    // The conflict is gone in this snapshot, so here the empty staged set is what blocks the
    // commit.
    service->answerRead(snapshot({}));
    runTask(std::move(refresh));
    EXPECT_FALSE(panel.canCommit());
    EXPECT_EQ(panel.stagedCountText(), "스테이지 0개");
}

TEST_F(GitPanelOverHeldService, StagesThroughTheControllerOnlyWhileActionsAreAllowed)
{
    ASSERT_TRUE(panel.panel()->canToggleStage());
    // The snapshot lists x.txt as staged, so the toggle turns into an unstage.
    panel.panel()->toggleStage("x.txt");
    EXPECT_EQ(service->calls.last(), "unstage x.txt");
    EXPECT_FALSE(panel.panel()->canToggleStage());
    service->finishWrite();
    // No task is run here, so the expectation below needs the answered read to have reached the
    // panel by the time answerRead() returns.
    service->answerRead(snapshot({}));
    EXPECT_TRUE(panel.panel()->canToggleStage());
}

} // namespace
} // namespace varnel::source_control_app
