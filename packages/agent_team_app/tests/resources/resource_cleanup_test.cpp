/*
 * Runs real agent-team tasks in a git repository under a temporary folder and drives the resource
 * monitor over the worktrees they leave behind. The controller's tasks and appRows become rows, a
 * scan turns rows into sizes and check failures, and those decide what can be selected, removed or
 * forced. Callbacks record removals and openings in the fixture, while git and the disk show what
 * really happened. A test that needs a running task creates the hold file before it starts the
 * run.
 */
#include "agent_team_app/resources/agent_resource_workspaces.h"
#include "agent_team_app/resources/resource_monitor.h"

#include "agent_team_app/run_engine/worktree_has_changes.h"
#include "agent_team_app/testing/bare_team_launcher.h"
#include "agent_team_app/testing/recording_team_launcher.h"
#include "agent_team_app/tests/run_engine/agent_team_controller_bench.h"
#include "base/testing/run_task.h"
#include "toolchain/testing/git_repository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using varnel::agent_team_app::testing::failureText;
using varnel::agent_team_app::testing::RecordingTeamLauncher;
using varnel::agent_team_app::testing::TeamBench;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using varnel::toolchain::testing::runGit;

namespace {

// Compared as whole text, both with a scan's check failure and with a refused forced removal, so
// the prefix added by the error type belongs to it.
const QString openWorkspaceFailure = QStringLiteral("Bad state: 작업 공간이 열려 있습니다. 먼저 다른 프로젝트로 이동해 주세요.");

// Builds a row that sets no actions, which a scan reports as not removable. The kind label
// reappears in that failure text, as in "등록된 프로젝트 · 삭제 대상 아님".
ResourceWorkspace cleanupAppRow(const QString& id, const QString& path)
{
    ResourceWorkspace row;
    row.id = id;
    row.groupPath = path;
    row.label = QFileInfo(path).fileName();
    row.path = path;
    row.kindLabel = QStringLiteral("등록된 프로젝트");
    return row;
}

class ResourceCleanupTest : public ::testing::Test {
protected:
    // dir is declared before bench, so its path exists by the time bench is built from it.
    ResourceCleanupTest() : bench(dir.path())
    {
        controller = bench.makeController();
        auto reader = std::make_unique<ResourceReader>(launcher, ResourceSource::procfs);
        // The callback reads appRows and the controller when it is called, not when it is made.
        // Assigning appRows in the middle of a test therefore changes the next rows the monitor
        // fetches.
        monitor = std::make_unique<ResourceMonitor>(std::move(reader), [this] {
            return agentResourceWorkspaces(controller.get(), [this](const QString& id) { removed.append(id); },
                                           [this](const QString& path) { opened.append(path); }, appRows);
        });
    }
    // The order matters. Removing the hold file ends a held task's loop, without which settle()
    // would run into its timeout. The monitor goes before the controller is closed because its
    // callback uses the controller.
    ~ResourceCleanupTest() override
    {
        QFile::remove(holdPath());
        settle();
        monitor.reset();
        runTask(controller->close(), std::chrono::seconds(30));
    }

    // The existence of this file is the switch: a held task runs while it is there and ends once
    // it is gone.
    QString holdPath() const { return dir.path() + QStringLiteral("/hold-task"); }
    // A run of headless tasks with these prompts, one at a time.
    QString startRun(const QList<QString>& prompts)
    {
        // Titles count from 1 because the size is read before the append: an empty list gives "작업
        // 1", the label the row test expects.
        QList<TeamTaskSpec> specs;
        for (const QString& prompt : prompts)
            specs.append(TeamBench::spec(QStringLiteral("작업 ") + QString::number(specs.size() + 1), prompt));
        return runTask(controller->startRun(1, bench.repository, specs, false));
    }
    // The loop polls every 0.05 seconds. The file must exist before the task starts, or the loop
    // ends at once and the task is never seen running.
    QString heldPrompt() const { return QStringLiteral("held\nscenario: while [ -e '%1' ]; do sleep 0.05; done").arg(holdPath()); }
    // Waits up to 60 seconds for the controller to finish its work. A timeout is an expectation
    // failure, so the test or the teardown still goes on.
    void settle() const { EXPECT_TRUE(pumpUntil([&] { return !controller->hasOwnedIo(); }, std::chrono::seconds(60))); }
    TeamTaskSnapshot task(const QString& runId, const QString& taskId) const { return agent_team_app::testing::taskIn(*controller, runId, taskId); }
    // Fetches the rows anew and returns a copy, so each call sees the current state. Callers that
    // dereference the result rely on the row still being listed.
    std::optional<ResourceWorkspace> row(const QString& id) const
    {
        for (const ResourceWorkspace& candidate : monitor->rows())
            if (candidate.id == id)
                return candidate;
        return std::nullopt;
    }
    // Each match adds 1 to the count. The whole executable path is compared, so a du started under
    // another path would not be counted.
    int duRuns() const
    {
        int runs = 0;
        for (const core::ProcessLaunchRequest& request : launcher->requests)
            runs += request.executable == QLatin1String("/usr/bin/du");
        return runs;
    }
    // The subjects of the branch's commits that the base commit does not have.
    QString agentCommits(const QString& branch) const
    {
        // The question goes to the main repository, so it can still be answered after the worktree
        // is deleted. That is how the tests show that a removal keeps the branch and its commits.
        return runGit(bench.repository, {QStringLiteral("log"), QStringLiteral("--format=%s"), QStringLiteral("HEAD..") + branch}).trimmed();
    }
    // With false, only the checks run and no folder is measured.
    void scan(bool includeDisk = true) { runTask(monitor->scan(includeDisk), std::chrono::seconds(60)); }

    QTemporaryDir dir;
    TeamBench bench;
    std::unique_ptr<AgentTeamController> controller;
    // The reader made in the constructor shares this launcher, so the du processes of a scan
    // appear in its requests.
    std::shared_ptr<RecordingTeamLauncher> launcher =
        std::make_shared<RecordingTeamLauncher>(agent_team_app::testing::bareTeamLauncher(QStringLiteral("/usr/bin:/bin")));
    QList<ResourceWorkspace> appRows;
    // Filled by the monitor's callbacks: removed holds row ids, opened holds paths.
    QList<QString> removed, opened;
    std::unique_ptr<ResourceMonitor> monitor;
};

} // namespace

TEST(ResourcePathWithinTest, InsideMeansBelowAtASlashBoundaryAndFollowsLinks)
{
    QTemporaryDir dir;
    const QString worktree = dir.path() + QStringLiteral("/w/task-1");
    ASSERT_TRUE(QDir().mkpath(worktree + QStringLiteral("/sub")));
    // "task-10" starts with the text "task-1", so a bare prefix comparison would take it for a
    // folder inside the worktree.
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/w/task-10")));
    ASSERT_TRUE(QFile::link(worktree, dir.path() + QStringLiteral("/link")));
    // The worktree itself counts as inside, with or without a trailing slash, while its parent
    // does not. An empty path is inside nothing.
    const QList<std::pair<QString, bool>> cases = {
        {worktree, true},
        {worktree + QStringLiteral("/"), true},
        {worktree + QStringLiteral("/sub"), true},
        {dir.path() + QStringLiteral("/w/task-10"), false},
        {dir.path() + QStringLiteral("/w"), false},
        {dir.path() + QStringLiteral("/link"), true},
        {dir.path() + QStringLiteral("/link/sub"), true},
        {QString(), false},
    };
    for (const auto& [path, inside] : cases)
        EXPECT_EQ(resourcePathWithin(path, worktree), inside) << path.toStdString();
    // Plain text comparison when nothing exists on disk.
    EXPECT_FALSE(resourcePathWithin(QStringLiteral("/w/task-10"), QStringLiteral("/w/task-1")));
    EXPECT_TRUE(resourcePathWithin(QStringLiteral("/w/task-1/sub"), QStringLiteral("/w/task-1")));
}

// Follows one finished task from its row through scan and selection to its removal, next to a task
// that is still running and must stay untouched.
TEST_F(ResourceCleanupTest, RowsScanAndSelectionOverRealWorktrees)
{
    QFile hold(holdPath());
    ASSERT_TRUE(hold.open(QIODevice::WriteOnly));
    hold.close();
    const QString runId = startRun({QStringLiteral("done\nscenario: commit_file a.txt one"), heldPrompt(), QStringLiteral("never")});
    // Tasks run one at a time, so once the second runs, the first has ended and the third is still
    // queued.
    ASSERT_TRUE(pumpUntil([&] { return task(runId, QStringLiteral("task-2")).status == TeamTaskStatus::running; }, std::chrono::seconds(60)));
    // The third task waits in the queue without a worktree.
    runTask(controller->cancelTask(runId, QStringLiteral("task-3")));
    ASSERT_FALSE(task(runId, QStringLiteral("task-3")).worktreePath);
    // Two rows with different ids share one path, which lets the scan below show that a folder is
    // measured once.
    appRows = {cleanupAppRow(QStringLiteral("project/") + bench.repository, bench.repository),
               cleanupAppRow(QStringLiteral("workspace/") + bench.repository, bench.repository)};

    const QString done = QStringLiteral("agent-team/") + runId + QStringLiteral("/task-1");
    const QString held = QStringLiteral("agent-team/") + runId + QStringLiteral("/task-2");
    const QList<ResourceWorkspace> rows = monitor->rows();
    QList<QString> ids;
    for (const ResourceWorkspace& r : rows)
        ids.append(r.id);
    // The application's rows come first, then the tasks in order. The cancelled third task has no
    // worktree and so gets no row.
    EXPECT_EQ(ids, (QList<QString>{appRows[0].id, appRows[1].id, done, held}));
    const TeamTaskSnapshot first = task(runId, QStringLiteral("task-1"));
    EXPECT_EQ(rows[2].groupPath, bench.repository);
    EXPECT_EQ(rows[2].label, QStringLiteral("작업 1"));
    EXPECT_EQ(rows[2].path, *first.worktreePath);
    EXPECT_EQ(rows[2].detail, first.branch);
    EXPECT_EQ(rows[2].kindLabel, label(first.status));
    EXPECT_EQ(rows[2].running, false);
    EXPECT_FALSE(rows[2].stop);
    EXPECT_EQ(rows[3].running, true);
    EXPECT_TRUE(rows[3].stop);
    EXPECT_EQ(rows[3].processId, controller->processIdFor(runId, QStringLiteral("task-2")));
    runTask(rows[2].open());
    EXPECT_EQ(opened, QList<QString>{*first.worktreePath});

    scan();
    // Three folders, three measurements; the two rows of the repository share one.
    EXPECT_EQ(duRuns(), 3);
    EXPECT_EQ(monitor->sizes().value(appRows[0].id), monitor->sizes().value(appRows[1].id));
    EXPECT_GT(monitor->sizes().value(done), 0);
    // Progress counts rows, not measured folders: 4 rows are done although du ran only 3 times.
    EXPECT_EQ(monitor->scanDone(), 4);
    EXPECT_EQ(monitor->scanTotal(), 4);
    EXPECT_FALSE(monitor->scanning());
    EXPECT_EQ(monitor->checkFailures().value(appRows[0].id), QStringLiteral("Bad state: 등록된 프로젝트 · 삭제 대상 아님"));
    EXPECT_EQ(monitor->checkFailures().value(held), QStringLiteral("Bad state: 실행 중인 작업"));
    EXPECT_FALSE(monitor->checkFailures().contains(done));
    EXPECT_TRUE(monitor->eligible(*row(done)));
    EXPECT_FALSE(monitor->eligible(*row(held)));
    EXPECT_FALSE(monitor->canForce(*row(held)));

    // Selection: all eligible rows at once, then none; rows none eligible change nothing.
    monitor->selectAll(monitor->rows());
    EXPECT_EQ(monitor->selected(), QList<QString>{done});
    monitor->selectAll(monitor->rows());
    EXPECT_TRUE(monitor->selected().isEmpty());
    // Toggling a row that is not eligible is ignored, so the selection is still empty when
    // selectAll runs.
    monitor->toggle(*row(held));
    monitor->selectAll({*row(held), *row(appRows[0].id)});
    EXPECT_TRUE(monitor->selected().isEmpty());
    // A running row cannot be forced either.
    EXPECT_EQ(failureText(monitor->forceRemove(held)), QStringLiteral("Bad state: 작업 상태가 변경되어 강제로 정리할 수 없습니다."));

    monitor->toggle(*row(done));
    runTask(monitor->removeSelected(), std::chrono::seconds(60));
    EXPECT_TRUE(monitor->removalFailures().isEmpty());
    EXPECT_EQ(removed, QList<QString>{done});
    EXPECT_FALSE(row(done));
    EXPECT_FALSE(QFileInfo::exists(*first.worktreePath));
    EXPECT_FALSE(monitor->sizes().contains(done));
    // The folder is gone, but the task's commit is still on its branch.
    EXPECT_EQ(agentCommits(*first.branch), QStringLiteral("agent: a.txt"));
    EXPECT_TRUE(QFileInfo::exists(*task(runId, QStringLiteral("task-2")).worktreePath));
}

// Takes one worktree through a refused removal, two refused forced removals and a forced removal
// that succeeds, while its neighbour disappears on its own.
TEST_F(ResourceCleanupTest, ARemovalBlockedByChangesCanBeForcedAndKeepsTheCommits)
{
    const QString runId = startRun({QStringLiteral("done\nscenario: commit_file a.txt one"), QStringLiteral("done")});
    settle();
    const QString first = QStringLiteral("agent-team/") + runId + QStringLiteral("/task-1");
    const QString second = QStringLiteral("agent-team/") + runId + QStringLiteral("/task-2");
    const TeamTaskSnapshot firstTask = task(runId, QStringLiteral("task-1"));
    scan(false);
    // No folder was measured, yet both rows can be selected below: eligibility rests on the
    // checks, not on the sizes.
    EXPECT_EQ(duRuns(), 0);
    monitor->selectAll(monitor->rows());
    EXPECT_EQ(monitor->selected(), (QList<QString>{first, second}));

    // Changes appear after the scan: the check before the removal stops it, and the second row
    // still goes, which it could not if the first had stopped the run. Meanwhile the second row
    // vanished from the controller, so it is dropped silently.
    QFile change(*firstTask.worktreePath + QStringLiteral("/scratch.txt"));
    // An empty untracked file is enough to count as a change.
    ASSERT_TRUE(change.open(QIODevice::WriteOnly));
    change.close();
    // This bypasses the monitor, whose selection still holds the id of the removed task.
    ASSERT_EQ(runTask(controller->removeTask(runId, QStringLiteral("task-2"))), std::nullopt);
    runTask(monitor->removeSelected(), std::chrono::seconds(60));
    EXPECT_TRUE(monitor->selected().isEmpty());
    EXPECT_FALSE(monitor->removalFailures().contains(second));
    // The failed removal also updates the check result. That makes the row ineligible for a normal
    // removal and at the same time open to a forced one.
    EXPECT_EQ(monitor->removalFailures().value(first), WorktreeHasChanges::message());
    EXPECT_EQ(monitor->checkFailures().value(first), WorktreeHasChanges::message());
    ASSERT_TRUE(monitor->blockedChanges().contains(first));
    EXPECT_TRUE(monitor->blockedChanges().constFind(first)->lines().join(QLatin1Char('\n')).contains(QStringLiteral("scratch.txt")));
    EXPECT_FALSE(monitor->eligible(*row(first)));
    EXPECT_TRUE(monitor->canForce(*row(first)));
    // The blocked row is no longer eligible, so a toggle cannot put it back into the selection.
    monitor->toggle(*row(first));
    EXPECT_TRUE(monitor->selected().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(*firstTask.worktreePath));

    // The workspace is opened through a link to the worktree, then a terminal runs inside it:
    // the forced removal stops each time and the worktree stays.
    const QString link = dir.path() + QStringLiteral("/open-link");
    ASSERT_TRUE(QFile::link(*firstTask.worktreePath, link));
    ASSERT_TRUE(QDir().mkpath(*firstTask.worktreePath + QStringLiteral("/sub")));
    for (const ResourceWorkspace& open : {cleanupAppRow(QStringLiteral("workspace/") + link, link),
                                          cleanupAppRow(QStringLiteral("terminal/1"), *firstTask.worktreePath + QStringLiteral("/sub"))}) {
        appRows = {open};
        // No scan has run since appRows changed, so the monitor still allows forcing. The refusal
        // comes from the check made during the removal, hence this message and not the one about a
        // changed state.
        EXPECT_EQ(failureText(monitor->forceRemove(first)), openWorkspaceFailure) << open.id.toStdString();
        EXPECT_TRUE(QFileInfo::exists(*firstTask.worktreePath));
        // A failed removal must also clear the flag, or the next attempt would find the monitor
        // busy.
        EXPECT_FALSE(monitor->removing());
    }

    // Elsewhere again, and the changes went meanwhile: the forced removal still removes.
    appRows = {cleanupAppRow(QStringLiteral("project/") + bench.repository, bench.repository)};
    // With both leftovers gone the worktree is clean again, while the monitor still remembers it
    // as blocked because nothing was scanned in between.
    ASSERT_TRUE(QFile::remove(change.fileName()));
    ASSERT_TRUE(QDir(*firstTask.worktreePath + QStringLiteral("/sub")).removeRecursively());
    runTask(monitor->forceRemove(first), std::chrono::seconds(60));
    EXPECT_FALSE(row(first));
    EXPECT_FALSE(QFileInfo::exists(*firstTask.worktreePath));
    EXPECT_FALSE(monitor->blockedChanges().contains(first));
    EXPECT_FALSE(monitor->removalFailures().contains(first));
    EXPECT_EQ(removed, QList<QString>{first});
    EXPECT_EQ(agentCommits(*firstTask.branch), QStringLiteral("agent: a.txt"));
}

// The first task commits a.txt and leaves b.txt uncommitted. After the forced removal the branch
// must hold the commit of a.txt and nothing made from b.txt.
TEST_F(ResourceCleanupTest, AForcedRemovalDiscardsChangesButNeverCommits)
{
    const QString runId =
        startRun({QStringLiteral("work\nscenario: commit_file a.txt one; write_file b.txt two"), QStringLiteral("done")});
    settle();
    const QString id = QStringLiteral("agent-team/") + runId + QStringLiteral("/task-1");
    const TeamTaskSnapshot snapshot = task(runId, QStringLiteral("task-1"));
    scan();
    EXPECT_EQ(monitor->checkFailures().value(id), WorktreeHasChanges::message());
    EXPECT_TRUE(monitor->canForce(*row(id)));
    // The other row is clean: a run over both leaves this one alone.
    monitor->selectAll(monitor->rows());
    EXPECT_EQ(monitor->selected().size(), 1);

    // The open workspace inside the worktree stops the check of a scan too.
    appRows = {cleanupAppRow(QStringLiteral("workspace/x"), *snapshot.worktreePath)};
    // The new scan replaces the recorded reason: an open workspace instead of changes. Only
    // changes can be forced, so the monitor now refuses before any removal starts, with the
    // message about a changed state.
    scan(false);
    EXPECT_EQ(monitor->checkFailures().value(id), openWorkspaceFailure);
    EXPECT_FALSE(monitor->canForce(*row(id)));
    EXPECT_EQ(failureText(monitor->forceRemove(id)), QStringLiteral("Bad state: 작업 상태가 변경되어 강제로 정리할 수 없습니다."));
    appRows.clear();
    // Clearing appRows alone is not enough. This scan has to record the changes as the reason
    // again before forcing is allowed.
    scan(false);
    runTask(monitor->forceRemove(id), std::chrono::seconds(60));
    EXPECT_FALSE(QFileInfo::exists(*snapshot.worktreePath));
    EXPECT_EQ(agentCommits(*snapshot.branch), QStringLiteral("agent: a.txt"));
}

// Once the worktree is gone, no branch would lead to the orphan commit, so neither the normal nor
// the forced way may delete it.
TEST_F(ResourceCleanupTest, AWorktreeDetachedAtACommitOnNoBranchIsNeverRemoved)
{
    const QString runId = startRun({QStringLiteral("done")});
    settle();
    const QString id = QStringLiteral("agent-team/") + runId + QStringLiteral("/task-1");
    const QString worktree = *task(runId, QStringLiteral("task-1")).worktreePath;
    runGit(worktree, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("--detach")});
    // The identity is passed on the command line, so the commit does not depend on the machine's
    // git settings. Being empty, it leaves no changed files, and the commit itself is the only
    // reason to refuse.
    runGit(worktree, {QStringLiteral("-c"), QStringLiteral("user.name=a"), QStringLiteral("-c"), QStringLiteral("user.email=a@example.com"),
                      QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("--allow-empty"), QStringLiteral("-m"),
                      QStringLiteral("orphan")});
    const QString orphan = runGit(worktree, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")}).trimmed();
    scan(false);
    // Only the beginning of the message is fixed here; the remainder is printed if the comparison
    // fails.
    EXPECT_TRUE(monitor->checkFailures().value(id).startsWith(QStringLiteral("Bad state: 브랜치에 없는 커밋이 있어")))
        << monitor->checkFailures().value(id).toStdString();
    EXPECT_FALSE(monitor->eligible(*row(id)));
    EXPECT_FALSE(monitor->canForce(*row(id)));
    EXPECT_EQ(failureText(monitor->forceRemove(id)), QStringLiteral("Bad state: 작업 상태가 변경되어 강제로 정리할 수 없습니다."));
    // Even the row's own forced action, which skips the monitor's rules, is refused by the check.
    EXPECT_NE(failureText(row(id)->forceRemove()), QStringLiteral("no failure"));
    EXPECT_TRUE(QFileInfo::exists(worktree));
    // The worktree must also still point at the same commit, not merely exist.
    EXPECT_EQ(runGit(worktree, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")}).trimmed(), orphan);
}
