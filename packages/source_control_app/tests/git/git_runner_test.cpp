/*
 * Drives the git runner, and then the workspace service on top of it, with scripted processes and
 * a fake clock. A test starts a run, finds its process in the launcher's list, feeds it output or
 * an exit, and then awaits the task for its result or failure. The fake clock makes the two-minute
 * limit testable without waiting. The later tests answer the service's preparatory commands from a
 * responder and leave one command hanging, so that closing the service can be watched in the
 * middle of a run.
 */
#include "source_control_app/git/git_runner.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "source_control_app/git/git_workspace_service.h"
#include "source_control_app/git/git_write_failure.h"
#include "source_control_app/tests/support/scripted_git_launcher.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::source_control_app {
namespace {

using testing::ScriptedGitAnswer;
using testing::ScriptedGitLauncher;
using varnel::testing::expectFailure;
using varnel::testing::FakeTime;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

class GitRunnerTest : public ::testing::Test {
protected:
    // The runner shares the fixture's launcher and clock, so a test can act on its processes and
    // its time limit from outside.
    std::shared_ptr<GitRunner> makeRunner() { return std::make_shared<GitRunner>(launcher, QStringLiteral("/w"), time); }
    // Awaits a run that must fail with a GitWriteFailure and keeps just the kind.
    static GitWriteFailureKind kindOf(QCoro::Task<core::ProcessRunResult> run)
    {
        return expectFailure<GitWriteFailure>(std::move(run)).kind();
    }

    FakeTime time;
    std::shared_ptr<ScriptedGitLauncher> launcher = std::make_shared<ScriptedGitLauncher>();
};

TEST_F(GitRunnerTest, RunsGitWithoutPromptsOrInputAsThePersonsOwnTool)
{
    auto runner = makeRunner();
    auto run = runner->run({"status"}, false);
    ASSERT_EQ(launcher->processes.size(), 1);
    // Input is closed as soon as the process starts, so a git command that reads it sees the end
    // and does not wait for a person.
    EXPECT_TRUE(launcher->processes[0]->inputClosed());
    launcher->processes[0]->writeStdout("clean\n");
    launcher->processes[0]->finish(0);
    EXPECT_EQ(runTask(std::move(run)), (core::ProcessRunResult{0, "clean\n", ""}));

    const core::ProcessLaunchRequest& request = launcher->requests[0];
    EXPECT_EQ(request.executable, QStringLiteral("git"));
    // The fixed options stand before the caller's command because git takes them as its own only
    // there. With literal pathspecs, a file named "*.txt" means that file and not a pattern.
    EXPECT_EQ(request.arguments, (QList<QString>{"-c", "core.fsmonitor=false", "--literal-pathspecs", "-c",
                                                 "credential.interactive=false", "status"}));
    EXPECT_EQ(request.workingDirectory, QStringLiteral("/w"));
    EXPECT_EQ(request.profile, core::SandboxProfile::humanTerminal);
    EXPECT_FALSE(request.terminal);
    // The C locale keeps git's messages untranslated, which matters because failures are told
    // apart by the text on standard error.
    EXPECT_EQ(request.environment, (core::EnvironmentMap{{"GIT_TERMINAL_PROMPT", "0"}, {"LC_ALL", "C"}}));
}

TEST_F(GitRunnerTest, RefusesASecondRunWhileOneRunsAndAcceptsOneAfterItsExit)
{
    auto runner = makeRunner();
    auto first = runner->run({"status"}, false);
    EXPECT_EQ(kindOf(runner->run({"log"}, false)), GitWriteFailureKind::unavailable);
    // The refused run must not have started a process of its own.
    EXPECT_EQ(launcher->processes.size(), 1);
    launcher->processes[0]->finish(0);
    runTask(std::move(first));
    auto second = runner->run({"log"}, true);
    launcher->processes[1]->finish(1);
    // The second argument marks the run as optional, so exit code 1 comes back as a result and not
    // as a failure.
    EXPECT_EQ(runTask(std::move(second)).exitCode, 1);
}

TEST_F(GitRunnerTest, KillsARunPastTwoMinutesAndFailsWithTimeout)
{
    auto runner = makeRunner();
    auto run = runner->run({"push"}, true);
    // At 119 seconds the process must still live; the one second added below reaches the limit of
    // 120 exactly, and that is enough to kill it.
    time.advance(std::chrono::seconds(119));
    EXPECT_FALSE(launcher->processes[0]->killed());
    time.advance(std::chrono::seconds(1));
    EXPECT_EQ(kindOf(std::move(run)), GitWriteFailureKind::timeout);
    EXPECT_TRUE(launcher->processes[0]->killed());
}

TEST_F(GitRunnerTest, FailsWithUncertainOnClippedStandardOutputButAcceptsClippedStandardError)
{
    // One byte more than the 262,144 code units that are kept, so exactly one is cut off.
    const QByteArray tooLong(262'145, 'x');
    auto runner = makeRunner();
    auto clippedOut = runner->run({"diff"}, false);
    launcher->processes[0]->writeStdout(tooLong);
    launcher->processes[0]->finish(0);
    EXPECT_EQ(kindOf(std::move(clippedOut)), GitWriteFailureKind::uncertain);

    auto clippedErr = runner->run({"diff"}, false);
    // Output of exactly the limit is complete and passes. Standard error is one over and comes
    // back shortened to 262,144, without failing the run.
    launcher->processes[1]->writeStdout(QByteArray(262'144, 'y'));
    launcher->processes[1]->writeStderr(tooLong);
    launcher->processes[1]->finish(0);
    const core::ProcessRunResult result = runTask(std::move(clippedErr));
    EXPECT_EQ(result.stdout.size(), 262'144);
    EXPECT_EQ(result.stderr.size(), 262'144);
}

TEST_F(GitRunnerTest, MapsANonZeroExitUnlessTheRunIsOptional)
{
    auto runner = makeRunner();
    auto mapped = runner->run({"commit"}, false);
    // The text on standard error picks the kind; the exit code 128 alone would not say that the
    // author is unknown.
    launcher->processes[0]->writeStderr("*** Please tell me who you are.");
    launcher->processes[0]->finish(128);
    EXPECT_EQ(kindOf(std::move(mapped)), GitWriteFailureKind::identity);
}

// A repository the fake git answers like real git does, up to a push that never ends by itself.
class GitServiceOnScriptedGit : public GitRunnerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral(".git")));
        // Looks at the first word of the command. A push has an option in front of its verb, so it
        // matches none of these and its process is left running.
        launcher->responder = [](const QList<QString>& command) -> std::optional<ScriptedGitAnswer> {
            const QString verb = command.value(0);
            if (verb == QLatin1String("symbolic-ref"))
                return ScriptedGitAnswer{0, "main\n"};
            if (verb == QLatin1String("rev-parse"))
                return ScriptedGitAnswer{0, QByteArray(40, 'a') + "\n"};
            if (verb == QLatin1String("diff"))
                return ScriptedGitAnswer{0, ""};
            // Exit code 1 is how git config says that a key is not set.
            if (verb == QLatin1String("config"))
                return ScriptedGitAnswer{1, ""};
            if (verb == QLatin1String("check-ref-format"))
                return ScriptedGitAnswer{0, ""};
            if (verb == QLatin1String("remote"))
                return ScriptedGitAnswer{0, "/srv/remote.git\n"};
            return std::nullopt;
        };
    }

    QTemporaryDir folder;
};

TEST_F(GitServiceOnScriptedGit, ClosingDuringAPushKillsGitAndCancelsThePush)
{
    GitWorkspaceService service(launcher, folder.path(), GitWorkspaceService::Options{.timers = &time});
    const GitWorkspaceSnapshot snapshot = runTask(service.read());
    // Without a target the push would fail before starting git, and there would be no process to
    // kill.
    ASSERT_TRUE(snapshot.pushTarget);
    auto push = service.push(snapshot);
    const std::shared_ptr<testing::ScriptedGitProcess> git = launcher->processes.last();
    ASSERT_EQ(ScriptedGitLauncher::commandOf(launcher->requests.last()).value(2), QStringLiteral("push"));
    service.close();
    EXPECT_TRUE(git->killed());
    EXPECT_EQ(expectFailure<GitWriteFailure>(std::move(push)).kind(), GitWriteFailureKind::cancelled);
    // A closed service stays closed: a later read fails as cancelled too.
    EXPECT_EQ(expectFailure<GitWriteFailure>(service.read()).kind(), GitWriteFailureKind::cancelled);
}

TEST_F(GitServiceOnScriptedGit, ClosingWhileGitIgnoresItsKillStillCancelsAtOnce)
{
    GitWorkspaceService service(launcher, folder.path(), GitWorkspaceService::Options{.timers = &time});
    // With no responder the read's first command gets no answer, so the read is still waiting when
    // the service closes.
    launcher->responder = nullptr;
    auto read = service.read();
    // A process that does not end on a kill, as git does while a hook of its holds the pipes.
    auto stubborn = launcher->processes.last();
    stubborn->endsOnKill = false;
    service.close();
    EXPECT_EQ(expectFailure<GitWriteFailure>(std::move(read)).kind(), GitWriteFailureKind::cancelled);
    // The process ends after the caller already has its failure, so this late exit reaches a
    // service that is closed.
    stubborn->finish(0);
}

} // namespace
} // namespace varnel::source_control_app
