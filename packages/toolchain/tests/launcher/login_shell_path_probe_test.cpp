/*
 * Exercises how a launcher learns the PATH of the login shell and uses it for later launches. The
 * fixture writes scripts that play the login shell, names them as SHELL in the host environment
 * and counts their starts through a file in the workspace. Tests call adoptLoginShellPath, then
 * read loginShellPath and launch bare names. Others cover the parsing of the output, a shell that
 * hangs, one that cannot be found and a launcher destroyed while its probe runs.
 */
#include "toolchain/launcher/login_shell_path_probe.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/launcher/toolchain_process_launcher.h"
#include "toolchain/pty/native_pty_spawner.h"
#include "toolchain/testing/stand_in.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>

using namespace varnel;
using namespace std::chrono_literals;
using core::EnvironmentMap;
using toolchain::LoginShellPathProbe;
using toolchain::ToolchainProcessLauncher;
using toolchain::testing::writeStandIn;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

class ProbeTest : public varnel::testing::WorkspaceTest {
protected:
    // A login shell that announces itself, records each start, sets its own PATH and then runs the
    // probe's command with the real shell, with text before and after.
    QString greetingShell(const QString& probedPath)
    {
        // The shift drops three arguments, so the script expects the probe's command as its
        // fourth. PATH is exported first so that the command, run by /bin/sh, prints the probed
        // value. The trailing text holds a second marked path, which must lose to the first.
        return writeStandIn(workspace.path("bin/login-shell"),
                            QStringLiteral("echo started >> %1\necho 'Welcome to the login shell'\nPATH='%2'\nexport PATH\n"
                                           "shift 3\n/bin/sh -c \"$1\"\necho ' trailing __VARNEL_PATH_BEGIN__/not/this__VARNEL_PATH_END__'\n")
                                .arg(workspace.path("starts"), probedPath)
                                .toUtf8());
    }
    ToolchainProcessLauncher::Options options(const QString& shell)
    {
        ToolchainProcessLauncher::Options out;
        // The host PATH lacks the probed directory, so a tool found there can only have come from
        // the probe's result.
        out.hostEnvironment = EnvironmentMap{{"PATH", "/usr/bin:/bin"}, {"HOME", workspace.root()}, {"SHELL", shell}};
        out.ptySpawner = std::make_shared<toolchain::NativePtySpawner>();
        return out;
    }
    // Each start appends one line, so the newlines give the count; no file means no start.
    int starts() const { return workspace.exists("starts") ? int(workspace.read("starts").count('\n')) : 0; }
};

core::ProcessLaunchRequest bare(const QString& name)
{
    core::ProcessLaunchRequest request;
    request.executable = name;
    return request;
}

} // namespace

TEST(LoginShellPathProbe, TakesTheFirstMarkedPathWithASlash)
{
    // In the first case /a:/b wins although /c is marked too. An empty value, one without a slash,
    // one with a line break inside and one without an end marker each give nullopt.
    const struct {
        const char* output;
        std::optional<QString> path;
    } cases[] = {
        {"banner\n__VARNEL_PATH_BEGIN__/a:/b__VARNEL_PATH_END__ and __VARNEL_PATH_BEGIN__/c__VARNEL_PATH_END__", "/a:/b"},
        {"__VARNEL_PATH_BEGIN____VARNEL_PATH_END__", std::nullopt},
        {"__VARNEL_PATH_BEGIN__bin:sbin__VARNEL_PATH_END__", std::nullopt},
        {"__VARNEL_PATH_BEGIN__/a\n/b__VARNEL_PATH_END__", std::nullopt},
        {"__VARNEL_PATH_BEGIN__/a", std::nullopt},
        {"no markers at all", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoginShellPathProbe::pathFromOutput(QString::fromUtf8(c.output)), c.path) << c.output;
    // The shell itself has to expand $PATH, so the command is compared literally; its markers must
    // stay the ones pathFromOutput looks for.
    EXPECT_EQ(LoginShellPathProbe::command(), QStringLiteral(R"(printf "__VARNEL_PATH_BEGIN__%s__VARNEL_PATH_END__" "$PATH")"));
}

TEST_F(ProbeTest, BareNameInTheProbedPathStartsEveryWay)
{
    const QString probed = workspace.path("probed");
    writeStandIn(probed + QStringLiteral("/only-probed"), "echo probed-tool-ran\n");
    ToolchainProcessLauncher launcher(options(greetingShell(probed + QStringLiteral(":/usr/bin:/bin"))));
    // Both calls are made before either is awaited; the single start counted below shows that they
    // share one probe.
    auto first = launcher.adoptLoginShellPath();
    auto second = launcher.adoptLoginShellPath();
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_EQ(launcher.loginShellPath(), probed + QStringLiteral(":/usr/bin:/bin"));
    EXPECT_EQ(starts(), 1);

    // The tool exists just in the probed directory, so run, start and startPty must each search
    // the adopted PATH.
    EXPECT_EQ(runTask(launcher.run(bare(QStringLiteral("only-probed")))).stdout, QStringLiteral("probed-tool-ran\n"));

    auto child = runTask(launcher.start(bare(QStringLiteral("only-probed"))));
    QByteArray piped;
    child->stdout()->listen([&](const QByteArray& chunk) { piped += chunk; });
    EXPECT_EQ(runTask(child->exitCode()), 0);
    EXPECT_EQ(piped, "probed-tool-ran\n");

    auto pty = runTask(launcher.startPty({bare(QStringLiteral("only-probed")), 24, 80, false}));
    QByteArray screen;
    pty->output()->listen([&](const QByteArray& chunk) { screen += chunk; });
    EXPECT_EQ(runTask(pty->exitCode()), 0);
    // Terminal output may come after the exit code, so the loop is pumped until the text shows. A
    // terminal can also turn the newline into two characters, hence no exact comparison.
    EXPECT_TRUE(pumpUntil([&] { return screen.contains("probed-tool-ran"); }));
    EXPECT_EQ(starts(), 1);
}

TEST_F(ProbeTest, HangingShellHoldsLaunchesForTheBoundAndIsKilledWithItsGroup)
{
    const QString pids = workspace.path("pids");
    // The script records the pids of its background sleep and of itself, so that the end of both
    // can be checked.
    const QString hanging = writeStandIn(workspace.path("bin/hanging-shell"),
                                         QStringLiteral("sleep 60 &\necho $! > %1\necho $$ >> %1\nwait\n").arg(pids).toUtf8());
    varnel::testing::FakeTime time;
    auto withTime = options(hanging);
    withTime.timers = &time;
    ToolchainProcessLauncher launcher(withTime);
    auto probe = varnel::SharedOperation<void>(launcher.adoptLoginShellPath());
    // Made while the probe is still running, so this launch has to wait until the probe ends or
    // gives up.
    auto launch = varnel::SharedOperation<core::ProcessRunResult>(launcher.run(bare(QStringLiteral("printenv"))));
    ASSERT_TRUE(pumpUntil([&] { return workspace.exists("pids") && workspace.read("pids").count('\n') == 2; }));
    // The condition never holds, so this just runs the event loop for a while, giving a launch
    // that fails to wait the chance to complete.
    pumpUntil([] { return false; }, 100ms);
    // The bound lies between 4900 ms and 5000 ms of fake time: the launch still waits after this
    // step and goes ahead after the next 100 ms.
    time.advance(4900ms);
    pumpUntil([] { return false; }, 100ms);
    EXPECT_FALSE(launch.isCompleted());
    time.advance(100ms);
    const auto result = runTask(launch.future());
    EXPECT_TRUE(probe.isCompleted());
    EXPECT_FALSE(launcher.loginShellPath().has_value());
    EXPECT_TRUE(result.stdout.contains(QStringLiteral("PATH=/usr/bin:/bin\n"))) << result.stdout.toStdString();
    for (const QByteArray& line : workspace.read("pids").split('\n')) {
        const pid_t pid = pid_t(line.toLongLong());
        // The file ends in a newline, so split leaves an empty last piece that converts to 0. It
        // must be skipped, because kill on pid 0 addresses the test's own process group. Signal 0
        // sends nothing and just tells whether the process exists.
        if (pid > 0) {
            EXPECT_TRUE(pumpUntil([pid] { return ::kill(pid, 0) != 0; }, 2s)) << "probe process " << pid << " still runs";
        }
    }
}

TEST_F(ProbeTest, ShellThatCannotBeFoundGivesNoPath)
{
    const QString shell = greetingShell(QStringLiteral("/probed:/usr/bin"));
    // The first setting is the working script with a space on either side; it is taken as it
    // stands, so no such file is found. The second names a file that was not created.
    for (const QString& setting : {QStringLiteral(" ") + shell + QStringLiteral(" "), workspace.path("no-shell")}) {
        ToolchainProcessLauncher launcher(options(setting));
        runTask(launcher.adoptLoginShellPath());
        EXPECT_FALSE(launcher.loginShellPath().has_value()) << setting.toStdString();
    }
    auto unset = options(shell);
    unset.hostEnvironment->remove(QStringLiteral("SHELL"));
    ToolchainProcessLauncher launcher(unset);
    runTask(launcher.adoptLoginShellPath());
    EXPECT_FALSE(launcher.loginShellPath().has_value());
    EXPECT_EQ(starts(), 0);
}

TEST_F(ProbeTest, LaunchesWithoutAProbeDoNotWait)
{
    ToolchainProcessLauncher launcher(options(greetingShell(QStringLiteral("/probed:/usr/bin"))));
    // adoptLoginShellPath has not been called, so there is nothing to wait for and the login shell
    // stays unstarted.
    EXPECT_EQ(runTask(launcher.run(bare(QStringLiteral("true")))).exitCode, 0);
    EXPECT_EQ(starts(), 0);
}

TEST_F(ProbeTest, ALauncherDroppedWhileItsShellRunsIsLeftAlone)
{
    // The script loops until the release file appears, so the test decides that the shell ends
    // after the launcher is gone.
    const QString shell = writeStandIn(workspace.path("bin/slow-shell"),
                                       QStringLiteral("echo started >> %1\nwhile [ ! -e %2 ]; do sleep 0.02; done\n"
                                                      "printf '__VARNEL_PATH_BEGIN__/probed__VARNEL_PATH_END__'\n")
                                           .arg(workspace.path("starts"), workspace.path("release"))
                                           .toUtf8());
    auto launcher = std::make_unique<ToolchainProcessLauncher>(options(shell));
    auto probe = varnel::SharedOperation<void>(launcher->adoptLoginShellPath());
    ASSERT_TRUE(pumpUntil([&] { return starts() == 1; }));
    launcher.reset();
    workspace.write("release", "");
    // The probe's future outlives the launcher and must still complete once the shell prints its
    // path.
    runTask(probe.future());
}
