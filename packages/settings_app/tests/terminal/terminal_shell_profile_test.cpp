#include "settings_app/terminal/terminal_shell_profile.h"

#include "settings_app/terminal/terminal_path_probe.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/launcher/toolchain_process_launcher.h"
#include "toolchain/testing/stand_in.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <csignal>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnel::settings_app {
namespace {

using namespace std::chrono_literals;
using toolchain::PosixLoginShell;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// Builds a Linux catalog whose file system is the set `executables`. Each path the catalog asks
// about is added to `asked` when that is given, so a test can check the search order as well as
// the result.
TerminalShellCatalog catalogOf(core::EnvironmentMap environment, QSet<QString> executables, QStringList* asked = nullptr)
{
    return TerminalShellCatalog(core::DesktopPlatform::linux, std::move(environment), [executables, asked](const QString& path) {
        if (asked)
            asked->append(path);
        return executables.contains(path);
    });
}

TEST(TerminalShellCatalog, OffersTheLoginShellFirstThenZshBashAndFishFromThePath)
{
    QStringList asked;
    // SHELL is unset here, so the login shell falls back to /bin/bash. That file also answers the
    // search for bash, ahead of /usr/local/bin/bash.
    const TerminalShellCatalog catalog = catalogOf({{"PATH", "a::b: /x "}}, {"/bin/bash", "/x/zsh", "/usr/local/bin/bash"}, &asked);
    const QList<TerminalShellOption> options = catalog.options();
    ASSERT_EQ(options.size(), 4);
    EXPECT_EQ(options[0], (TerminalShellOption{"system", "bash (로그인 셸)", PosixLoginShell("/bin/bash"), true}));
    EXPECT_EQ(options[1], (TerminalShellOption{"zsh", "zsh", PosixLoginShell("/x/zsh"), true}));
    // The PATH's own directories come before the fixed ones.
    EXPECT_EQ(options[2], (TerminalShellOption{"bash", "bash", PosixLoginShell("/bin/bash"), true}));
    // A shell found nowhere stays in the list as unavailable, with the first fixed directory as
    // its path.
    EXPECT_EQ(options[3], (TerminalShellOption{"fish", "fish", PosixLoginShell("/bin/fish"), false}));
    // The empty entry is skipped and " /x " is trimmed before the join.
    const QStringList fishSearch = asked.filter(QStringLiteral("fish"));
    EXPECT_EQ(fishSearch, (QStringList{"a/fish", "b/fish", "/x/fish", "/bin/fish", "/usr/bin/fish", "/usr/local/bin/fish",
                                       "/opt/homebrew/bin/fish"}));
}

TEST(TerminalShellCatalog, TheSystemOptionIsTheUsableLoginShellNamedByItsFile)
{
    struct Case {
        std::optional<QString> shell;
        QSet<QString> executables;
        QString expected;
        QString label;
    };
    // A SHELL that is set but not executable is passed over for /bin/bash, as if it were unset.
    // With neither usable the answer is /bin/sh, which counts as available although the check
    // knows no such file.
    const QList<Case> cases{
        {std::nullopt, {"/bin/bash"}, "/bin/bash", "bash (로그인 셸)"},
        {"/usr/bin/fish", {"/usr/bin/fish", "/bin/bash"}, "/usr/bin/fish", "fish (로그인 셸)"},
        {"/usr/bin/fish", {"/bin/bash"}, "/bin/bash", "bash (로그인 셸)"},
        {std::nullopt, {}, "/bin/sh", "sh (로그인 셸)"},
    };
    for (const Case& c : cases) {
        core::EnvironmentMap environment;
        if (c.shell)
            environment.set(QStringLiteral("SHELL"), *c.shell);
        const TerminalShellOption system = catalogOf(environment, c.executables).options().first();
        EXPECT_EQ(system.shell.shell(), c.expected);
        EXPECT_EQ(system.label, c.label);
        EXPECT_TRUE(system.available);
    }
}

class TerminalShellProfileTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        // The base comes first because the following lines use the workspace; the launcher is made
        // here, not as a member initializer, because its options need the workspace too.
        WorkspaceTest::SetUp();
        QDir().mkpath(workspace.path(QStringLiteral("home")));
        launcher = std::make_shared<toolchain::ToolchainProcessLauncher>(launcherOptions());
    }
    toolchain::ToolchainProcessLauncher::Options launcherOptions() const
    {
        toolchain::ToolchainProcessLauncher::Options options;
        core::EnvironmentMap environment = toolchain::ToolchainProcessLauncher::processEnvironment();
        // The SHELL of whoever runs the tests must not reach the started shells.
        environment.remove(QStringLiteral("SHELL"));
        // Login shells read HOME's start-up files; an empty HOME keeps the user's out of the tests.
        environment.set(QStringLiteral("HOME"), workspace.path(QStringLiteral("home")));
        options.hostEnvironment = environment;
        return options;
    }
    // A stand-in shell named `name` in the workspace's bin folder, on the catalog's PATH.
    QString shell(const QString& name, const QByteArray& body)
    {
        return toolchain::testing::writeStandIn(workspace.path(QStringLiteral("bin/") + name), body);
    }
    TerminalShellCatalog catalog() const
    {
        // No SHELL is set, so the login shell here is /bin/bash, or /bin/sh on a machine without
        // it.
        core::EnvironmentMap environment{{"PATH", workspace.path("bin") + QStringLiteral(":/usr/bin:/bin")}};
        return TerminalShellCatalog(core::DesktopPlatform::linux, environment,
                                    [](const QString& path) { return QFileInfo(path).isFile() && QFileInfo(path).isExecutable(); });
    }
    TerminalShellProfile load(const QString& stored)
    {
        // Replaces an earlier choice, so a test can call load() several times.
        preferences.values.insert(TerminalSettingsStore::shellKey, stored);
        return runTask(TerminalShellProfile::load(catalog(), launcher, TerminalSettingsStore(&preferences), time));
    }
    // The error profile of `stored`, starting `shell` (default: the login shell).
    TerminalShellProfile errorProfile(const QString& stored, std::optional<QString> shell = std::nullopt) const
    {
        // The stored choice is kept as shellId even when another shell is started in its place.
        // The environment stays empty: a failed load overrides nothing.
        return {.shellId = stored,
                .shell = shell ? PosixLoginShell(*shell) : catalog().options().first().shell,
                .error = TerminalShellProfile::errorText};
    }
    QString zshPath() const { return workspace.path(QStringLiteral("bin/zsh")); }

    core::testing::InMemoryPreferencesStore preferences;
    varnel::testing::FakeTime time;
    std::shared_ptr<toolchain::ToolchainProcessLauncher> launcher;
};

TEST_F(TerminalShellProfileTest, TheSystemChoiceRunsNothingAndOverridesNothing)
{
    // Without a launcher any run would end in the error profile.
    const TerminalShellProfile profile = runTask(TerminalShellProfile::load(catalog(), nullptr, TerminalSettingsStore(&preferences), time));
    // Compares the whole profile, so an environment override or an error would fail the test too.
    EXPECT_EQ(profile, (TerminalShellProfile{.shellId = "system", .shell = catalog().options().first().shell}));
}

TEST_F(TerminalShellProfileTest, AChoiceThatIsNotOfferedOrNotInstalledGivesTheLoginShellWithTheError)
{
    // The store hands these names back, as shellId shows, but the Linux catalog does not list
    // them. The failure therefore comes from the catalog lookup and no shell is run.
    for (const QString& stored : {QStringLiteral("pwsh"), QStringLiteral("powershell"), QStringLiteral("cmd")})
        EXPECT_EQ(load(stored), errorProfile(stored)) << stored.toStdString();
    // fish is last in the catalog. This case can be checked only where the machine has no fish of
    // its own.
    if (!catalog().options().last().available) {
        EXPECT_EQ(load(QStringLiteral("fish")), errorProfile(QStringLiteral("fish")));
    }
}

TEST_F(TerminalShellProfileTest, AShellThatGreetsBeforeTheMarkersGivesItsPathAndItself)
{
    // `shift 3` drops the arguments before the probe command, which then is $1 and prints the PATH
    // exported above it. The begin marker echoed afterwards has no end marker and must not replace
    // the first match.
    const QString zsh = shell(QStringLiteral("zsh"), "echo 'Welcome to zsh'\nPATH='/opt/z/bin:/usr/bin:/bin'\nexport PATH\n"
                                                     "shift 3\n/bin/sh -c \"$1\"\necho ' __VARNEL_TERMINAL_PATH_BEGIN__/not/this'\n");
    const TerminalShellProfile profile = load(QStringLiteral("zsh"));
    EXPECT_EQ(profile.shell, PosixLoginShell(zsh));
    EXPECT_EQ(profile.error, std::nullopt);
    // Exactly two overrides: the PATH the shell reported and SHELL naming the shell itself.
    EXPECT_EQ(profile.environment, (core::EnvironmentMap{{"PATH", "/opt/z/bin:/usr/bin:/bin"}, {"SHELL", zsh}}));
}

TEST_F(TerminalShellProfileTest, AShellWithoutAUsablePathBetweenTheMarkersGivesTheError)
{
    // In order: no end marker, a complete answer from a shell that exits with 1, an empty path,
    // and the markers the wrong way round. The second shows that good output does not make up for
    // a failing exit status.
    const QList<QByteArray> bodies{
        "printf '__VARNEL_TERMINAL_PATH_BEGIN__/usr/bin'\n",
        "printf '__VARNEL_TERMINAL_PATH_BEGIN__/usr/bin__VARNEL_TERMINAL_PATH_END__'\nexit 1\n",
        "printf '__VARNEL_TERMINAL_PATH_BEGIN____VARNEL_TERMINAL_PATH_END__'\n",
        "printf '__VARNEL_TERMINAL_PATH_END__/usr/bin__VARNEL_TERMINAL_PATH_BEGIN__'\n",
    };
    for (const QByteArray& body : bodies) {
        shell(QStringLiteral("zsh"), body);
        EXPECT_EQ(load(QStringLiteral("zsh")), errorProfile(QStringLiteral("zsh"), zshPath())) << body.toStdString();
    }
}

TEST_F(TerminalShellProfileTest, AShellStillRunningAfterFiveSecondsIsKilledWithItsGroup)
{
    const QString pids = workspace.path("pids");
    // Writes the process ids of the background sleep and of the shell. The file is filled under
    // another name and then renamed, so once "pids" exists it holds both lines.
    shell(QStringLiteral("zsh"), QStringLiteral("sleep 60 &\necho $! > %1.part\necho $$ >> %1.part\nmv %1.part %1\nwait\n")
                                     .arg(pids)
                                     .toUtf8());
    preferences.values.insert(TerminalSettingsStore::shellKey, QStringLiteral("zsh"));
    // Kept as a shared operation so the test can look at it halfway and still take the result at
    // the end.
    auto loading = varnel::SharedOperation<TerminalShellProfile>(
        TerminalShellProfile::load(catalog(), launcher, TerminalSettingsStore(&preferences), time));
    ASSERT_TRUE(pumpUntil([&] { return workspace.exists("pids"); }));
    // The clock may move only once the time limit is waiting on it; otherwise the two steps below
    // would not add up to the full five seconds for that wait.
    ASSERT_TRUE(pumpUntil([&] { return time.sleepers() > 0; }));
    // One millisecond short of the limit the load must still be open; the next step makes it 5000
    // ms and ends it.
    time.advance(4999ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(loading.isCompleted());
    time.advance(1ms);
    EXPECT_EQ(runTask(loading.future()), errorProfile(QStringLiteral("zsh"), zshPath()));
    for (const QByteArray& line : workspace.read("pids").split('\n')) {
        const pid_t pid = pid_t(line.toLongLong());
        // The text after the last newline is empty and converts to 0. It has to be skipped,
        // because kill() with pid 0 addresses the test's own process group.
        if (pid > 0) {
            // Signal 0 sends nothing and merely asks whether the process exists. The check is
            // repeated because a killed process stays visible until it has been reaped.
            EXPECT_TRUE(pumpUntil([pid] { return ::kill(pid, 0) != 0; }, 10s)) << "process " << pid << " of the probe still runs";
        }
    }
}

TEST_F(TerminalShellProfileTest, OutputPastTheLimitIsDropped)
{
    // The markers come after 70,000 characters of greeting, so the probe never sees them.
    shell(QStringLiteral("zsh"), "head -c 70000 /dev/zero | tr '\\0' x\nshift 3\n/bin/sh -c \"$1\"\n");
    EXPECT_EQ(load(QStringLiteral("zsh")), errorProfile(QStringLiteral("zsh"), zshPath()));
}

TEST_F(TerminalShellProfileTest, TheRealBashGivesItsLoginPath)
{
    if (!QFileInfo::exists(QStringLiteral("/bin/bash")))
        GTEST_SKIP() << "no bash";
    const TerminalShellProfile profile = load(QStringLiteral("bash"));
    EXPECT_EQ(profile.error, std::nullopt);
    // A missing PATH and an empty one both fail here.
    EXPECT_FALSE(profile.environment.value(QStringLiteral("PATH")).value_or(QString()).isEmpty());
    EXPECT_EQ(profile.environment.value(QStringLiteral("SHELL")), profile.shell.shell());
}

// Run only by the test below, inside a pseudo-terminal that is this process's controlling terminal.
TEST_F(TerminalShellProfileTest, DISABLED_TheRealBashAnswersWhileTheProgramHasATerminal)
{
    // Fails when standard input is not the controlling terminal, in which case the rest would
    // prove nothing.
    ASSERT_GE(::tcgetpgrp(STDIN_FILENO), 0) << "no controlling terminal";
    const TerminalShellProfile profile =
        runTask(TerminalShellProfile::load(catalog(), launcher, TerminalSettingsStore(&preferences), varnel::RealTimerSource::instance()));
    // Nothing is stored yet, so this first load gives the system choice; the bash and zsh loads
    // after it do run a shell.
    ASSERT_EQ(profile.shellId, QStringLiteral("system"));
    preferences.values.insert(TerminalSettingsStore::shellKey, QStringLiteral("bash"));
    const TerminalShellProfile bash =
        runTask(TerminalShellProfile::load(catalog(), launcher, TerminalSettingsStore(&preferences), varnel::RealTimerSource::instance()));
    EXPECT_EQ(bash.error, std::nullopt);
    EXPECT_FALSE(bash.environment.value(QStringLiteral("PATH")).value_or(QString()).isEmpty());
    // An interactive zsh without a terminal on its input opens the controlling terminal and reads it;
    // in the program's terminal that read would wait until the bound.
    shell(QStringLiteral("zsh"), "if ( : </dev/tty ) 2>/dev/null; then read -r line </dev/tty; fi\nshift 3\nexec /bin/sh -c \"$1\"\n");
    preferences.values.insert(TerminalSettingsStore::shellKey, QStringLiteral("zsh"));
    const TerminalShellProfile zsh =
        runTask(TerminalShellProfile::load(catalog(), launcher, TerminalSettingsStore(&preferences), varnel::RealTimerSource::instance()));
    EXPECT_EQ(zsh.error, std::nullopt);
}

TEST(TerminalShellProfileInATerminal, TheRealBashAnswersWhileTheProgramHasATerminal)
{
    if (!QFileInfo::exists(QStringLiteral("/bin/bash")))
        GTEST_SKIP() << "no bash";
    // Worked out before the fork, so that the child has little to do but call execv().
    const QByteArray self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toLocal8Bit();
    int terminal = -1;
    // The child gets a new session with the pseudo-terminal as its controlling terminal and as its
    // standard input, output and error. The parent reads all of that through `terminal`.
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Starts this test program again for the one disabled test. Colours are off because the
        // output goes to a terminal, and colour codes would break up the OK line searched for
        // below. If execv() fails, the child leaves with 127 and the status check reports it.
        const char* arguments[] = {self.constData(), "--gtest_also_run_disabled_tests", "--gtest_color=no",
                                   "--gtest_filter=TerminalShellProfileTest.DISABLED_TheRealBashAnswersWhileTheProgramHasATerminal",
                                   nullptr};
        ::execv(self.constData(), const_cast<char* const*>(arguments));
        ::_exit(127);
    }
    QByteArray output;
    char buffer[4096];
    // Reads until the child's side is closed, which Linux reports on the parent's side as an error
    // rather than as end of file. Hence an error other than EINTR ends the loop quietly.
    for (;;) {
        const ssize_t count = ::read(terminal, buffer, sizeof buffer);
        if (count > 0)
            output.append(buffer, count);
        else if (count < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    // The wait comes after the reading: a child blocked on a full terminal buffer would never
    // exit.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output.toStdString();
    // An exit status of 0 alone could also come from a run in which the filter matched nothing.
    EXPECT_TRUE(output.contains("[       OK ] TerminalShellProfileTest.DISABLED_TheRealBashAnswersWhileTheProgramHasATerminal"))
        << output.toStdString();
}

TEST(TerminalPathProbe, TakesTheTextBetweenTheFirstBeginAndTheFirstEndAfterIt)
{
    const QString begin = TerminalPathProbe::beginMarker;
    const QString end = TerminalPathProbe::endMarker;
    // The lengths pin the whole markers, with the two underscores on both sides.
    EXPECT_EQ(begin.size(), 30);
    EXPECT_EQ(end.size(), 28);
    // Text before the first begin marker is ignored, and so is the second pair with "/c". The next
    // line shows that an end marker ahead of the begin marker does not close anything.
    EXPECT_EQ(TerminalPathProbe::pathBetweenMarkers("hi " + begin + "/a:/b" + end + begin + "/c" + end), "/a:/b");
    EXPECT_EQ(TerminalPathProbe::pathBetweenMarkers(end + begin + "/a" + end), "/a");
    EXPECT_EQ(TerminalPathProbe::pathBetweenMarkers(begin + "/a"), std::nullopt);
    // The started shell expands "$PATH" itself, so the answer reflects its own start-up files.
    EXPECT_EQ(TerminalPathProbe::command(), QStringLiteral(R"(printf "__VARNEL_TERMINAL_PATH_BEGIN__%s__VARNEL_TERMINAL_PATH_END__" "$PATH")"));
}

} // namespace
} // namespace varnel::settings_app
