/*
 * Runs a workbench over a real git repository and checks when git status is read, which result is
 * stored and when the source control panel reads again. The fixture commits two files and then
 * attaches two git services, whose separate counting launchers let tests assert on process
 * launches instead of durations. Delays after a save run on a fake clock that tests step by hand,
 * while git itself runs for real and has to be awaited with pumpUntil or runTask. Results are read
 * back from the workbench as changed paths, badges and the panel's snapshot.
 */
#include "varnel/tests/workbench/workbench_fixture.h"

#include "toolchain/testing/git_repository.h"

#include <QFile>

namespace varnel::app::workbench_testing {
namespace {

using varnel::testing::runTask;

class WorkbenchGitTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        const QString root = workspace.root();
        // Naming the branch keeps the test independent of the machine's git configuration, since a
        // test below expects main.
        toolchain::testing::runGit(root, {QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main")});
        workspace.write(QStringLiteral("a.txt"), "a\n");
        workspace.write(QStringLiteral("lib/deep.txt"), "deep\n");
        toolchain::testing::runGit(root, {QStringLiteral("add"), QStringLiteral(".")});
        toolchain::testing::runGit(root, {QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("start")});
        open([this](VarnelWorkbenchStateInputs& made) { made.timers = &time; });
        opened();
        // The start-up's own tree reading makes git objects and reads the status once; these replace them.
        treeRead();
        // Fresh launchers start counting here, so tests can compare statusReads with absolute
        // numbers such as 0 and 1.
        statusLauncher = std::make_shared<CountingLauncher>(launcher());
        panelLauncher = std::make_shared<CountingLauncher>(launcher());
        bench->attachGit(std::make_shared<workspace::GitStatusService>(statusLauncher, root),
                         std::make_unique<source_control_app::GitWorkspaceService>(panelLauncher, root));
    }
    // Empty when no status is stored, when the stored one is not a list of changes, and when that
    // list has no entries. A test that must tell these apart has to look at gitStatus() itself.
    QList<QString> changedPaths() const
    {
        QList<QString> paths;
        if (bench->gitStatus())
            if (const auto* changes = std::get_if<workspace::GitStatusChanges>(&*bench->gitStatus()))
                for (const workspace::GitStatusEntry& entry : changes->entries)
                    paths.append(entry.path);
        return paths;
    }
    // Moves the fake clock, then handles pending Qt events so that work queued by a due timer gets
    // its turn. It does not wait for a git process.
    void advance(int milliseconds)
    {
        time.advance(std::chrono::milliseconds(milliseconds));
        QCoreApplication::processEvents();
    }

    varnel::testing::FakeTime time;
    std::shared_ptr<CountingLauncher> statusLauncher;
    std::shared_ptr<CountingLauncher> panelLauncher;
};

TEST_F(WorkbenchGitTest, TwoAppliedSavesCloseTogetherCauseOneStatusReadAfterTheLast)
{
    const auto document = openDocument(QStringLiteral("a.txt"), "a\n");
    // On the fake clock the saves fall at 0 and 100 ms, and the loop ends at 200. The next 299
    // reach 499, past the first save's 400 but one short of the second's 100 + 400 = 500. A timer
    // that did not restart on the second save would already have read by then.
    for (const QString& text : {QStringLiteral("b\n"), QStringLiteral("c\n")}) {
        document->controller().setText(text);
        document->settleNow();
        ASSERT_TRUE(std::holds_alternative<core::HumanWriteApplied>(runTask(bench->save(QStringLiteral("a.txt")))));
        advance(100);
    }
    // 100 ms after the second save; the first save's 400 ms passed meanwhile.
    advance(299);
    EXPECT_EQ(statusLauncher->statusReads, 0);
    EXPECT_TRUE(changedPaths().isEmpty());
    advance(1);
    ASSERT_TRUE(pumpUntil([&] { return bench->gitStatus().has_value() && !bench->gitLoading(); }));
    EXPECT_EQ(statusLauncher->statusReads, 1);
    EXPECT_EQ(changedPaths(), QList<QString>{QStringLiteral("a.txt")});
    EXPECT_EQ(bench->gitBranch(), QStringLiteral("main"));
    EXPECT_EQ(bench->changeBadges().statuses.value(QStringLiteral("a.txt")), ui::VarnelChangeStatus::modified);
}

TEST_F(WorkbenchGitTest, AnOvertakenReadStoresNothingEvenWhenItFinishesLast)
{
    Completer<> hold;
    // The local completer still controls the hold: completing it further down lets the waiting
    // read go on.
    statusLauncher->holdNextStatus = hold;
    bool firstDone = false;
    // State and flag are passed as parameters because those are kept in the coroutine's frame.
    // Captures would belong to the temporary lambda, which is gone once this statement ends.
    detach([](VarnelWorkbenchState* state, bool* done) -> QCoro::Task<void> {
        co_await state->refreshGitStatus();
        *done = true;
    }(bench.get(), &firstDone), QStringLiteral("the first refresh"));
    // The first refresh must have reached the launcher before the second starts, or the second
    // could take the hold instead.
    ASSERT_TRUE(pumpUntil([&] { return statusLauncher->statusReads == 1; }));

    workspace.write(QStringLiteral("new.txt"), "new\n");
    workspace.write(QStringLiteral("lib/deep.txt"), "deeper\n");
    runTask(bench->refreshGitStatus());
    const QList<QString> stored = changedPaths();
    EXPECT_TRUE(stored.contains(QStringLiteral("new.txt")));
    EXPECT_TRUE(bench->changeBadges().folders.contains(QStringLiteral("lib")));

    // The held read runs now, sees no new file, and is dropped.
    QFile::remove(workspace.path(QStringLiteral("new.txt")));
    // With new.txt gone, the late read can only find lib/deep.txt. Had the file stayed, both reads
    // would give the same list and a wrongly stored late result would go unnoticed.
    hold.complete();
    ASSERT_TRUE(pumpUntil([&] { return firstDone; }));
    EXPECT_EQ(changedPaths(), stored);
    EXPECT_TRUE(bench->changeBadges().folders.contains(QStringLiteral("lib")));
    EXPECT_FALSE(bench->gitLoading());
}

TEST_F(WorkbenchGitTest, ThePanelReReadsAfterAStatusRefreshOnlyWhileItsTabIsShown)
{
    runTask(bench->refreshGitStatus());
    // The predicate never holds, so this pumps events for the full 100 ms and lets earlier
    // launches arrive before the baseline is taken.
    varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(100));
    const int before = panelLauncher->launches;
    runTask(bench->refreshGitStatus());
    EXPECT_EQ(panelLauncher->launches, before);

    bench->setNavigationTab(search_app::NavigationTab::sourceControl);
    runTask(bench->refreshGitStatus());
    EXPECT_GT(panelLauncher->launches, before);
    EXPECT_TRUE(bench->gitController()->snapshot().has_value());

    // The panel's own refresh callback refreshes the status without re-reading the panel.
    const int afterPanel = panelLauncher->launches;
    // The source control tab is still selected, so only the false argument keeps the panel from
    // being read here.
    runTask(bench->refreshGitStatus(false));
    EXPECT_EQ(panelLauncher->launches, afterPanel);
}

TEST_F(WorkbenchGitTest, TheBranchButtonsWayToThePanelReadsItSoThatItsStageButtonsWork)
{
    ASSERT_FALSE(bench->gitController()->snapshot().has_value());
    // Written straight to disk with no save through the workbench, so the change can only show up
    // if opening the panel reads git.
    workspace.write(QStringLiteral("a.txt"), "changed\n");
    bench->showCodePanel(search_app::NavigationTab::sourceControl);
    ASSERT_TRUE(pumpUntil([&] { return bench->gitController()->snapshot().has_value(); }));
    EXPECT_EQ(changedPaths(), QList<QString>{QStringLiteral("a.txt")});
}

TEST_F(WorkbenchGitTest, TheSameRootKeepsTheGitWorkspaceControllerAndAnotherDropsIt)
{
    source_control_app::GitWorkspaceController* controller = bench->gitController();
    ASSERT_NE(controller, nullptr);
    // The same directory spelled differently. Comparing the raw strings would take it for a new
    // root and drop the controller.
    bench->setRoot(workspace.root() + QStringLiteral("/./"));
    EXPECT_EQ(bench->gitController(), controller);
    bench->setRoot(tools.path());
    EXPECT_EQ(bench->gitController(), nullptr);
}

} // namespace
} // namespace varnel::app::workbench_testing
