// The controller against real process ends: a contained tool that will not stop by itself, and the
// application killed outright while two tasks run.
#include "agent_team_app/run_engine/agent_team_controller.h"

#include "agent_team_app/run_engine/agent_team_file.h"
#include "agent_team_app/run_engine/agent_team_sandbox.h"
#include "agent_team_app/tests/run_engine/agent_team_controller_bench.h"
#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "toolchain/testing/git_repository.h"
#include "toolchain/testing/processes_working_in.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using varnel::agent_team_app::testing::TeamBench;
using varnel::settings_app::CodingAgent;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using varnel::toolchain::testing::processesWorkingIn;
using varnel::toolchain::testing::runGit;

namespace {

// A tool that ignores SIGTERM and leaves a grandchild that does too, launched through the team
// sandbox's own launcher (bubblewrap): cancelling ends all of it. Outside /tmp, which a contained run
// has a private copy of.
TEST(AgentTeamControllerContained, CancellingAStubbornToolEndsItAndItsGrandchild)
{
    QTemporaryDir dir(QStringLiteral("/var/tmp/varnel-team-XXXXXX"));
    // Declared before the bench, whose launcher lambda refers to it, so it is destroyed after the
    // bench.
    AgentTeamSandbox sandbox;
    // The launcher is picked per task from its network policy, in place of the bench's default
    // one.
    TeamBench bench(dir.path(), [&sandbox](const TeamTaskSnapshot& task) { return sandbox.launcherFor(task.spec.networkPolicy()); });
    std::unique_ptr<AgentTeamController> controller = bench.makeController(sandbox.blockedHostEvents());
    TeamTaskSpec stubborn = TeamBench::spec(QStringLiteral("stubborn"),
                                            QStringLiteral("stubborn\nscenario: ignore_term; leave_grandchild; touch ready; sleep 300"), false,
                                            CodingAgent::codex);
    stubborn.launchProfile = settings_app::AgentLaunchProfile{.agent = CodingAgent::codex, .executable = bench.tools + QStringLiteral("/codex")};
    const QString runId = runTask(controller->startRun(1, bench.repository, {stubborn}, false), std::chrono::seconds(30));
    const QString worktree = bench.executor->worktreePathOf(runId, QStringLiteral("task-1"));
    // The scenario touches this file after it has begun ignoring SIGTERM and left the grandchild,
    // so from here on the cancel meets both.
    ASSERT_TRUE(pumpUntil([&] { return QFileInfo::exists(worktree + QStringLiteral("/ready")); }, std::chrono::seconds(60)))
        << agent_team_app::testing::taskIn(*controller, runId, QStringLiteral("task-1")).toString().toStdString();
    EXPECT_EQ(agent_team_app::testing::taskIn(*controller, runId, QStringLiteral("task-1")).status, TeamTaskStatus::running);
    // The tool and its grandchild make two; further helper processes may also be working there.
    EXPECT_GE(processesWorkingIn(worktree), 2);

    // The cancel waits run on fake time that never moves: it has to end by the kill alone.
    runTask(controller->cancelTask(runId, QStringLiteral("task-1")), std::chrono::seconds(30));
    const TeamTaskSnapshot task = agent_team_app::testing::taskIn(*controller, runId, QStringLiteral("task-1"));
    EXPECT_EQ(task.status, TeamTaskStatus::cancelled);
    // The non-zero exit code of a killed tool is kept, but a cancelled task does not report it as
    // an error.
    EXPECT_EQ(task.error, std::nullopt);
    ASSERT_TRUE(task.exitCode);
    EXPECT_NE(*task.exitCode, 0);
    // Polled, because killed processes may take a moment to disappear after the cancel has
    // returned.
    EXPECT_TRUE(pumpUntil([&] { return processesWorkingIn(worktree) == 0; }, std::chrono::seconds(10)));
    EXPECT_EQ(controller->processIdFor(runId, QStringLiteral("task-1")), std::nullopt);
    runTask(controller->close(), std::chrono::seconds(30));
    // Closed after the controller, whose tools were started through the sandbox's launchers.
    runTask(sandbox.close());
}

constexpr char crashFolderVariable[] = "VARNEL_TEAM_CRASH_DIR";
constexpr char crashReadyFile[] = "/both-running";

// The child side of the crash test: does nothing unless started by it. Runs two tasks whose tools
// wait, says so once the file shows both running, and waits to be killed.
TEST(AgentTeamControllerCrashChild, DISABLED_HoldTwoRunningTasks)
{
    // The DISABLED_ prefix keeps this out of ordinary runs, and the variable guards the case where
    // someone runs the disabled tests as well.
    const QString folder = qEnvironmentVariable(crashFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP();
    // The parent has already built this folder, so the bench reuses its repository and tools.
    TeamBench bench(folder);
    std::unique_ptr<AgentTeamController> controller = bench.makeController();
    // exec keeps the shell's process id, so the number in tool.pid is that of the sleep the parent
    // has to end.
    const TeamTaskSpec waiting = TeamBench::spec(QStringLiteral("wait"), QStringLiteral("wait\nscenario: echo $$ > tool.pid; exec sleep 300"));
    const QString runId = runTask(controller->startRun(2, bench.repository, {waiting, waiting}, false));
    ASSERT_TRUE(pumpUntil([&] {
        if (!QFileInfo::exists(bench.filePath()))
            return false;
        // A task counts once the file on disk calls it running and its pid file exists, since the
        // parent reads both after the kill. The status is tested first, so worktreePath is
        // dereferenced for running tasks alone.
        int running = 0;
        for (const TeamRunSnapshot& run : decodeAgentTeamFile(posix::readFile(bench.filePath()))) {
            for (const TeamTaskSnapshot& task : run.tasks)
                running += task.status == TeamTaskStatus::running && QFileInfo::exists(*task.worktreePath + QStringLiteral("/tool.pid"));
        }
        return running == 2;
    }, std::chrono::seconds(60)));
    // Written last, because its appearance triggers the kill. Its content hands the run id to the
    // parent.
    posix::writeFileSynced(folder + QLatin1String(crashReadyFile), runId.toUtf8());
    // The condition never holds: this keeps the event loop turning until the kill, and the five
    // minutes end the process if no kill comes.
    pumpUntil([] { return false; }, std::chrono::minutes(5));
}

// Starts this test binary again as the application, kills it in the middle of two tasks, then
// restores from the folder it left behind.
TEST(AgentTeamControllerCrash, TasksRunningWhenTheApplicationDiedComeBackInterrupted)
{
    QTemporaryDir dir;
    // Built before the child starts, so the repository exists when the child opens the same
    // folder. This process makes no controller until the child is dead, so the two never write the
    // state file at the same time.
    TeamBench bench(dir.path());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(crashFolderVariable), dir.path());
    child.setProcessEnvironment(environment);
    // Errors of the child appear directly in this test's output, while its standard output is kept
    // for the failure message below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                          QStringLiteral("--gtest_filter=AgentTeamControllerCrashChild.DISABLED_HoldTwoRunningTasks"),
                                                          QStringLiteral("--gtest_brief=1")});
    const QString ready = dir.path() + QLatin1String(crashReadyFile);
    // Also stops when the child exits early, so a true result does not yet mean success and the
    // ready file is checked again below. The 90 seconds leave room for the child's own wait of 60.
    const bool running = pumpUntil([&] { return QFileInfo::exists(ready) || child.state() == QProcess::NotRunning; }, std::chrono::seconds(90));
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    ASSERT_TRUE(running && QFileInfo::exists(ready)) << child.readAllStandardOutput().toStdString();
    const QString runId = QString::fromUtf8(posix::readFile(ready));
    QList<QString> worktrees;
    for (const QString& taskId : {QStringLiteral("task-1"), QStringLiteral("task-2")}) {
        // The path follows from the run and task ids, so this executor can name a worktree that
        // the child's executor made.
        worktrees.append(bench.executor->worktreePathOf(runId, taskId));
        // The tools outlive the application that started them; the test ends them.
        ::kill(pid_t(posix::readFile(worktrees.last() + QStringLiteral("/tool.pid")).trimmed().toInt()), SIGKILL);
    }

    std::unique_ptr<AgentTeamController> controller = bench.makeController();
    // Reads the state file as the child left it, with both tasks still marked running.
    runTask(controller->restore());
    ASSERT_EQ(controller->runs().size(), 1);
    for (const TeamTaskSnapshot& task : agent_team_app::testing::newestTasks(*controller)) {
        SCOPED_TRACE(task.id.toStdString());
        EXPECT_EQ(task.status, TeamTaskStatus::interrupted);
        EXPECT_EQ(task.error, QStringLiteral("앱이 종료되어 중단되었습니다. 작업 폴더를 확인하세요."));
        // Stops here when either is unset, because the next checks dereference both.
        ASSERT_TRUE(task.worktreePath && task.branch);
        EXPECT_TRUE(QFileInfo::exists(*task.worktreePath + QStringLiteral("/README")));
        // The branch has to survive with the worktree, as both hold whatever the tool had done
        // before it was cut off.
        EXPECT_FALSE(runGit(bench.repository, {QStringLiteral("rev-parse"), QStringLiteral("--verify"), *task.branch}).isEmpty());
    }
    // The restore has to write the new status back, otherwise the file would still call the tasks
    // running.
    const QList<TeamRunSnapshot> onDisk = decodeAgentTeamFile(posix::readFile(bench.filePath()));
    EXPECT_EQ(onDisk, controller->runs());
    // Looks at the raw text too, so the check does not rest on the decoder alone.
    EXPECT_TRUE(posix::readFile(bench.filePath()).contains("\"status\":\"interrupted\""));
    // Interrupted tasks are never started again.
    EXPECT_FALSE(controller->busy());
    runTask(controller->close());
}

} // namespace
