/*
 * Exercises what can be done with a team's tasks once they have run or been stopped: review,
 * rename, checkpoint and removal, and the evidence a run attaches to its tasks. Each test starts
 * tasks in a temporary repository through the shared bench and waits until the controller has no
 * IO of its own left. It then compares the controller's snapshots with the returned errors and,
 * depending on the test, the decoded team file, the history or git. Tasks are numbered in the
 * order of their specs, so the first prompt is looked up as task-1.
 */
#include "agent_team_app/run_engine/agent_team_controller.h"

#include "agent_team_app/run_engine/agent_team_file.h"
#include "agent_team_app/run_engine/worktree_has_changes.h"
#include "agent_team_app/tests/run_engine/agent_team_controller_bench.h"
#include "base/failures.h"
#include "base/posix_file.h"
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
using varnel::agent_team_app::testing::TeamBench;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using varnel::toolchain::testing::runGit;

namespace {

// Member order matters here: the bench lives in the temporary folder and the controller is made
// from the bench, so they are built in that order and destroyed in reverse.
class AgentTeamUpkeepTest : public ::testing::Test {
protected:
    AgentTeamUpkeepTest() : bench(dir.path()) { controller = bench.makeController(); }
    // close() is asynchronous, so it is run to its end here, while the bench and the folder still
    // exist; members are destroyed only after this body.
    ~AgentTeamUpkeepTest() override { runTask(controller->close(), std::chrono::seconds(30)); }

    TeamTaskSnapshot taskOf(const QString& runId, const QString& taskId) const { return agent_team_app::testing::taskIn(*controller, runId, taskId); }
    // An empty id stands for a task that the controller no longer lists, which is how the removal
    // tests tell that a task is gone.
    bool has(const QString& runId, const QString& taskId) const { return !taskOf(runId, taskId).id.isEmpty(); }
    // Starts a run of headless tasks with these prompts and waits until it is over.
    QString finishedRun(const QList<QString>& prompts, int maxConcurrent = 4)
    {
        QList<TeamTaskSpec> specs;
        for (const QString& prompt : prompts)
            specs.append(TeamBench::spec(QStringLiteral("작업"), prompt));
        // startRun() finishes with the run's id while its tasks may still be going, so settle()
        // has to follow before a test looks at final states.
        const QString runId = runTask(controller->startRun(maxConcurrent, bench.repository, specs, false));
        settle();
        return runId;
    }
    void settle() const
    {
        // EXPECT rather than ASSERT: a wait that runs out is recorded as a failure, but the test
        // goes on, and finishedRun() can still return its id.
        EXPECT_TRUE(pumpUntil([&] { return !controller->hasOwnedIo(); }, std::chrono::seconds(60)));
    }
    // Reads and decodes the file anew on each call, so a comparison with runs() shows what was
    // written and not just what is in memory.
    QList<TeamRunSnapshot> onDisk() const { return decodeAgentTeamFile(posix::readFile(bench.filePath())); }

    QTemporaryDir dir;
    TeamBench bench;
    std::unique_ptr<AgentTeamController> controller;
};

TEST_F(AgentTeamUpkeepTest, ReviewRenameAndCheckpointRules)
{
    // The second prompt carries a scenario that makes its tool exit with 3, so task-2 fails while
    // task-1 and task-3 end normally.
    const QString runId = finishedRun({QStringLiteral("done"), QStringLiteral("fail\nscenario: exit_code=3"), QStringLiteral("done")});
    const QString done = QStringLiteral("task-1");
    const QString failed = QStringLiteral("task-2");
    const QString other = QStringLiteral("task-3");
    ASSERT_EQ(taskOf(runId, failed).status, TeamTaskStatus::failed);

    struct Case {
        QString name;
        std::function<QCoro::Task<void>()> operation;
        QString failure;
    };
    // Each operation is wrapped in a lambda because a controller call starts working as soon as it
    // is made; this way it starts in the loop below, one at a time. The second message quotes the
    // title as it was given, with both spaces, not trimmed.
    const QList<Case> refusals = {
        {QStringLiteral("review of a failed task"), [&] { return controller->setReviewed(runId, failed, true); },
         QStringLiteral("Bad state: 검토 대기 또는 완료된 작업만 변경할 수 있습니다.")},
        {QStringLiteral("a title of spaces"), [&] { return controller->renameTask(runId, done, QStringLiteral("  ")); },
         QStringLiteral("Invalid argument (title): 작업 이름을 입력해 주세요.: \"  \"")},
    };
    for (const Case& c : refusals)
        EXPECT_EQ(failureText(c.operation()), c.failure) << c.name.toStdString();
    EXPECT_EQ(taskOf(runId, failed).status, TeamTaskStatus::failed);

    // Review goes both ways: true takes the task from review to completed, false brings it back to
    // review. The failed task above is refused because it is in neither state.
    runTask(controller->setReviewed(runId, done, true));
    EXPECT_EQ(taskOf(runId, done).status, TeamTaskStatus::completed);
    runTask(controller->setReviewed(runId, done, false));
    EXPECT_EQ(taskOf(runId, done).status, TeamTaskStatus::review);
    runTask(controller->renameTask(runId, done, QStringLiteral("  x  ")));
    EXPECT_EQ(taskOf(runId, done).spec.title, QStringLiteral("x"));
    // There is no settle() before this, so the rename must already be in the file when its task
    // finishes.
    EXPECT_EQ(onDisk(), controller->runs());

    // Two checkpoints at once: the second is refused, and so is a rename while the first runs.
    QCoro::Task<void> first = controller->checkpoint(runId, other);
    // The call above has run up to its first suspension without being awaited, and the controller
    // already counts it as its own IO. The two refusals below depend on that.
    EXPECT_TRUE(controller->hasOwnedIo());
    // The text is the one for a task that has not ended: a task with a checkpoint in progress is
    // treated the same way, although it finished long ago.
    EXPECT_EQ(failureText(controller->checkpoint(runId, other)), QStringLiteral("Bad state: 작업이 종료된 뒤 체크포인트를 만들 수 있습니다."));
    EXPECT_EQ(failureText(controller->renameTask(runId, other, QStringLiteral("y"))),
              QStringLiteral("Bad state: 작업을 정리하고 있습니다. 잠시 후 다시 시도해 주세요."));
    runTask(std::move(first));
    QList<QString> kinds;
    for (const AgentHistoryEvent& event : runTask(bench.history->read())) {
        // The history holds the events of all three tasks, so the others are skipped.
        if (event.taskId == other) {
            kinds.append(event.kind);
            if (event.kind == QLatin1String("checkpoint")) {
                EXPECT_EQ(event.label, QStringLiteral("사용자 체크포인트"));
                EXPECT_TRUE(event.files && event.files->contains(QStringLiteral("README")));
            }
        }
    }
    // The exact list also shows that the refused second checkpoint left no event behind; otherwise
    // there would be two of that kind.
    EXPECT_EQ(kinds, (QList<QString>{QStringLiteral("started"), QStringLiteral("finished"), QStringLiteral("checkpoint")}));

    // A capture that fails (a link in the worktree) fails the checkpoint with its text.
    QFile::link(QStringLiteral("/etc/hostname"), *taskOf(runId, done).worktreePath + QStringLiteral("/link"));
    const QString failure = failureText(controller->checkpoint(runId, done));
    // ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(controller->historyError());
    EXPECT_FALSE(controller->historyError()->isEmpty());
    EXPECT_EQ(failure, QStringLiteral("Bad state: ") + *controller->historyError());
}

TEST_F(AgentTeamUpkeepTest, CheckpointsWaitUntilATaskHasEnded)
{
    // The gate has to be in place before the run starts, so that the first task is caught in git.
    // With a limit of one, task-2 then stays in the queue for as long as task-1 is held.
    bench.git->gate = Completer<>();
    const QList<TeamTaskSpec> specs = {TeamBench::spec(QStringLiteral("a"), QStringLiteral("p")), TeamBench::spec(QStringLiteral("b"), QStringLiteral("p"))};
    const QString runId = runTask(controller->startRun(1, bench.repository, specs, false));
    ASSERT_TRUE(pumpUntil([&] { return bench.git->held == 1; }));
    // Both the started and the queued task refuse both operations: for removal, waiting in the
    // queue counts as running.
    for (const QString& taskId : {QStringLiteral("task-1"), QStringLiteral("task-2")}) {
        EXPECT_EQ(failureText(controller->checkpoint(runId, taskId)), QStringLiteral("Bad state: 작업이 종료된 뒤 체크포인트를 만들 수 있습니다."));
        EXPECT_EQ(failureText(controller->removeTask(runId, taskId)), QStringLiteral("Bad state: 실행 중인 작업을 먼저 중지해 주세요."));
    }
    // Cancelled before it left the queue: no worktree, so no checkpoint, and its removal calls no git.
    runTask(controller->cancelTask(runId, QStringLiteral("task-2")));
    EXPECT_EQ(failureText(controller->checkpoint(runId, QStringLiteral("task-2"))),
              QStringLiteral("Bad state: 작업이 종료된 뒤 체크포인트를 만들 수 있습니다."));
    // Counted after the cancellation, so that a difference could only come from the removal. The
    // result is nullopt because there was no worktree to back up.
    const int gitCalls = bench.git->runs;
    EXPECT_EQ(runTask(controller->removeTask(runId, QStringLiteral("task-2"))), std::nullopt);
    EXPECT_EQ(bench.git->runs, gitCalls);
    EXPECT_FALSE(has(runId, QStringLiteral("task-2")));
    // Completing releases the call that is held; the reset then lets later git calls pass without
    // stopping. The other order would destroy the completer before it could release anything.
    bench.git->gate->complete();
    bench.git->gate.reset();
    settle();
    EXPECT_EQ(taskOf(runId, QStringLiteral("task-1")).status, TeamTaskStatus::review);
}

TEST_F(AgentTeamUpkeepTest, RemovalKeepsChangesUnlessPreservedAndNeverTheBranch)
{
    const QString runId = finishedRun({QStringLiteral("notes\nscenario: write_file notes.txt hello"), QStringLiteral("done")});
    // A copy taken before the removal: its path and branch are still needed once the controller
    // has dropped the task.
    const TeamTaskSnapshot changed = taskOf(runId, QStringLiteral("task-1"));
    ASSERT_EQ(changed.status, TeamTaskStatus::review);

    // Caught by type rather than compared as text, since the error carries the changed lines and
    // the file's name must be among them.
    try {
        runTask(controller->removeTask(runId, changed.id));
        ADD_FAILURE() << "removed a worktree with changes";
    } catch (const WorktreeHasChanges& error) {
        EXPECT_TRUE(error.lines().join(QLatin1Char('\n')).contains(QStringLiteral("notes.txt")));
    }
    EXPECT_TRUE(has(runId, changed.id));
    EXPECT_TRUE(QFileInfo::exists(*changed.worktreePath + QStringLiteral("/notes.txt")));
    EXPECT_FALSE(controller->busy());

    // With the default arguments the changes blocked the removal; the last argument makes it save
    // them under a backup ref first and then go ahead. The task is kept unawaited so that busy()
    // can be seen while it works.
    QCoro::Task<std::optional<QString>> removing = controller->removeTask(runId, changed.id, false, true);
    EXPECT_TRUE(controller->busy());
    const std::optional<QString> backup = runTask(std::move(removing));
    ASSERT_TRUE(backup);
    EXPECT_TRUE(backup->startsWith(QStringLiteral("refs/varnel/worktree-backups/"))) << backup->toStdString();
    // The backup is laid out like a git stash commit, whose third parent holds the untracked
    // files. That is where notes.txt is, as the scenario wrote it without committing.
    EXPECT_EQ(runGit(bench.repository, {QStringLiteral("show"), *backup + QStringLiteral("^3:notes.txt")}), QStringLiteral("hello"));
    EXPECT_FALSE(has(runId, changed.id));
    EXPECT_FALSE(QFileInfo::exists(*changed.worktreePath));
    // rev-parse --verify prints a commit id only if the name resolves, so text here means that the
    // branch outlived its worktree.
    EXPECT_FALSE(runGit(bench.repository, {QStringLiteral("rev-parse"), QStringLiteral("--verify"), *changed.branch}).isEmpty());
    EXPECT_FALSE(controller->busy());

    // The run's last task takes the run with it, from the list and from the file.
    const TeamTaskSnapshot last = taskOf(runId, QStringLiteral("task-2"));
    EXPECT_EQ(runTask(controller->removeTask(runId, last.id)), std::nullopt);
    EXPECT_TRUE(controller->runs().isEmpty());
    EXPECT_TRUE(onDisk().isEmpty());
    EXPECT_FALSE(runGit(bench.repository, {QStringLiteral("rev-parse"), QStringLiteral("--verify"), *last.branch}).isEmpty());
}

TEST_F(AgentTeamUpkeepTest, EvidenceComesFromTheProjectKnowledgeWhenThereIsAny)
{
    posix::writeFileSynced(bench.repository + QStringLiteral("/README.md"), "# Deploy\nThe deploy script uploads the bundle.\n");
    QDir().mkpath(bench.repository + QStringLiteral("/docs"));
    posix::writeFileSynced(bench.repository + QStringLiteral("/docs/release.md"), "# Release\nEvery release runs the deploy script first.\n");
    runGit(bench.repository, {QStringLiteral("add"), QStringLiteral(".")});
    runGit(bench.repository, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("docs")});
    const auto knowledge = std::make_shared<GraphTeamKnowledge>();
    struct Case {
        QString name;
        AgentTeamController::LoadGraph loadGraph;
        bool evidence;
    };
    // The first two cases must end alike, without evidence. The first lambda has no co_ keyword,
    // so it is a plain function that throws at the call itself, before there is a task to await;
    // the second is a coroutine that succeeds with nothing in it.
    const QList<Case> cases = {
        {QStringLiteral("a failing load"), [](QString) -> QCoro::Task<TeamKnowledge::Graph> { throw StateError(QStringLiteral("unreadable")); }, false},
        {QStringLiteral("an empty graph"), [](QString) -> QCoro::Task<TeamKnowledge::Graph> { co_return std::make_shared<knowledge_graph::KnowledgeGraph>(); },
         false},
        {QStringLiteral("the project's documents"), [knowledge](QString path) { return knowledge->loadGraph(std::move(path)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // A run id of its own for each case: the worktrees folder is shared.
        bench.time.advance(std::chrono::seconds(1));
        AgentTeamController::Options options;
        options.history = bench.history;
        options.executor = bench.executor;
        options.loadGraph = c.loadGraph;
        options.directory = bench.teamDirectory();
        // Clock and timers are the same fake time, so the advance above is what this controller
        // sees as the current time.
        options.clock = &bench.time;
        options.timers = &bench.time;
        AgentTeamController team(std::move(options));
        const QList<TeamTaskSpec> specs = {TeamBench::spec(QStringLiteral("a"), QStringLiteral("fix the deploy script")),
                                           TeamBench::spec(QStringLiteral("b"), QStringLiteral("bundle upload"))};
        const QString runId = runTask(team.startRun(2, bench.repository, specs, true));
        ASSERT_TRUE(pumpUntil([&] { return !team.hasOwnedIo(); }, std::chrono::seconds(60)));
        for (const TeamTaskSnapshot& task : agent_team_app::testing::newestTasks(team)) {
            EXPECT_EQ(task.evidence.has_value(), c.evidence) << task.id.toStdString();
            // Checked in all three cases: knowledge that cannot be loaded must not fail the task.
            EXPECT_EQ(task.status, TeamTaskStatus::review);
            if (c.evidence) {
                EXPECT_GT(knowledge->evidenceCount(*task.evidence).value_or(0), 0);
                // The prompt reached the tool behind the knowledge block (the stand-in answers with its start).
                EXPECT_TRUE(task.output.contains(QStringLiteral("<project_knowledge>"))) << task.output.toStdString();
            }
        }
        // Each case has a new controller, whose first run ends in -1 again. Only the time part of
        // the id differs between cases, which is why the time is advanced at the top of the loop.
        EXPECT_TRUE(runId.endsWith(QStringLiteral("-1")));
        runTask(team.close());
    }
}

} // namespace
