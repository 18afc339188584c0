/*
 * Checks how a run target's executable is looked up: `which` is asked first, a login shell only
 * when that fails, and a certain no becomes the Korean message that stops the run. The fixture
 * replaces both programs with scripts in a temporary workspace, whose logs show what was asked.
 * Its tests call standIns() before check(), because check() hands over the shell path that
 * standIns() stores. The scripts run in real time, while the check's time-out follows a fake
 * clock.
 */
#include "runner/targets/run_prerequisite_check.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "terminal/testing/real_pty_launcher.h"
#include "toolchain/launcher/posix_login_shell.h"
#include "toolchain/testing/stand_in.h"

#include <gtest/gtest.h>

using namespace varnel;
using runner::RunPrerequisiteCheck;
using runner::RunTarget;
using runner::RunTargetKind;
using varnel::testing::runTask;

namespace {

// `which` and a login shell that write their arguments into the folder and exit with the code the
// test gives; the shell may sleep first, and notes its end so that a test can wait for a shell the
// check has stopped waiting for (one left running would outlive the test binary).
class PrerequisiteTest : public varnel::testing::WorkspaceTest {
protected:
    void standIns(int whichExit, int shellExit, int shellSleepSeconds = 0)
    {
        toolchain::testing::writeStandIn(workspace.path("bin/which"),
                                         QStringLiteral("echo \"$@\" >> '%1'\nexit %2\n")
                                             .arg(workspace.path("which.log"))
                                             .arg(whichExit)
                                             .toUtf8());
        // QString fills the lowest-numbered marker first, wherever it stands, so the arguments go
        // log, seconds, exit code, end file although %4 comes before %3 in the script.
        shell = toolchain::testing::writeStandIn(workspace.path("shells/login"),
                                                 QStringLiteral("printf '%s|' \"$@\" >> '%1'\nsleep %2\ntouch '%4'\nexit %3\n")
                                                     .arg(workspace.path("shell.log"))
                                                     .arg(shellSleepSeconds)
                                                     .arg(shellExit)
                                                     .arg(workspace.path("shell.ended"))
                                                     .toUtf8());
    }
    RunPrerequisiteCheck check()
    {
        core::EnvironmentMap environment;
        environment.set(QStringLiteral("PATH"), workspace.path("bin") + QStringLiteral(":/usr/bin:/bin"));
        environment.set(QStringLiteral("HOME"), workspace.path("home"));
        return RunPrerequisiteCheck(terminal::testing::realPtyLauncher(), std::make_shared<toolchain::PosixLoginShell>(shell),
                                    environment, &time);
    }
    static RunTarget target(RunTargetKind kind, const QString& command = {})
    {
        RunTarget out;
        out.name = QStringLiteral("app");
        out.kind = kind;
        out.directory = QStringLiteral("/w/app");
        out.command = command;
        return out;
    }
    // A log that was never written reads as empty. The shell's printf writes at least one `|` per
    // run, so an empty shell.log means that no shell ran.
    QString logged(const char* name) const { return workspace.exists(name) ? QString::fromUtf8(workspace.read(name)) : QString(); }

    QString shell;
    varnel::testing::FakeTime time;
};

} // namespace

TEST_F(PrerequisiteTest, WhichFindingTheExecutableAsksNoShell)
{
    standIns(0, 1);
    EXPECT_EQ(runTask(check().isOnPath(QStringLiteral("flutter"))), std::optional<bool>(true));
    EXPECT_EQ(logged("which.log"), QStringLiteral("flutter\n"));
    EXPECT_TRUE(logged("shell.log").isEmpty());
}

TEST_F(PrerequisiteTest, ACertainNotFoundStopsTheRunWithTheHintForTheExecutable)
{
    standIns(1, 1);
    const RunPrerequisiteCheck probe = check();
    EXPECT_EQ(runTask(probe.isOnPath(QStringLiteral("it's"))), std::optional<bool>(false));
    // Each argument ends in `|`, so the whole command arrived as one argument. The quote in `it's`
    // closes the string, adds an escaped quote and reopens it. This is compared before the next
    // probe, which would append to the same log.
    EXPECT_EQ(logged("shell.log"), QStringLiteral("-l|-i|-c|command -v 'it'\\''s'|"));
    EXPECT_EQ(runTask(probe.unmetReason(target(RunTargetKind::flutterApp))),
              std::optional<QString>(QStringLiteral("`flutter` 명령을 PATH 에서 찾지 못해 실행하지 않았습니다. "
                                                    "설치하거나 로그인 셸의 PATH 에 추가한 뒤 다시 실행하세요.")));
}

TEST_F(PrerequisiteTest, ALoginShellThatOutlastsTheTimeOutLeavesTheAnswerOpenAndTheRunGoes)
{
    standIns(1, 0, 3);
    const RunPrerequisiteCheck probe = check();
    // The outer optional tells whether the task has finished, the inner one holds its reason;
    // assigning an empty reason still sets the outer one.
    auto answer = std::make_shared<std::optional<std::optional<QString>>>();
    // Everything comes in as a parameter, which the coroutine frame copies; captures would die
    // with the temporary lambda while the coroutine is suspended.
    varnel::detach([](RunPrerequisiteCheck probe, std::shared_ptr<std::optional<std::optional<QString>>> answer) -> QCoro::Task<void> {
        std::optional<QString> reason;
        reason = co_await probe.unmetReason(target(RunTargetKind::flutterApp));
        *answer = reason;
    }(probe, answer), QStringLiteral("prerequisite check"));
    // The clock may move only once the check sleeps on it, or the advance would come before there
    // is a time-out to end.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return time.sleepers() > 0; }));
    time.advance(std::chrono::seconds(10));
    // Two real seconds are less than the shell's sleep of three, so an answer that waited for the
    // shell to exit would come too late.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return answer->has_value(); }, std::chrono::seconds(2)));
    EXPECT_EQ(**answer, std::nullopt);
    EXPECT_TRUE(varnel::testing::pumpUntil([&] { return workspace.exists("shell.ended"); }));
}

TEST_F(PrerequisiteTest, AServerRunByTheProjectScriptChecksBash)
{
    standIns(1, 1);
    const auto reason = runTask(check().unmetReason(
        target(RunTargetKind::serverpodStack, QStringLiteral("bash '/w/tool/serverpod/cli.sh' start --no-flutter --no-tui"))));
    // The command names a script path and options, yet only its first word is looked up.
    EXPECT_EQ(logged("which.log"), QStringLiteral("bash\n"));
    ASSERT_TRUE(reason);
    EXPECT_TRUE(reason->startsWith(QStringLiteral("`bash` 명령을")));
}

TEST(RunPrerequisiteMessage, NamesTheInstallCommandOfServerpodAndJaspr)
{
    EXPECT_EQ(RunPrerequisiteCheck::missingMessage(QStringLiteral("serverpod")),
              QStringLiteral("`serverpod` 명령을 PATH 에서 찾지 못해 실행하지 않았습니다. "
                             "`dart pub global activate serverpod_cli` 로 설치한 뒤 다시 실행하세요."));
    EXPECT_EQ(RunPrerequisiteCheck::missingMessage(QStringLiteral("jaspr")),
              QStringLiteral("`jaspr` 명령을 PATH 에서 찾지 못해 실행하지 않았습니다. "
                             "`dart pub global activate jaspr_cli` 로 설치한 뒤 다시 실행하세요."));
}
