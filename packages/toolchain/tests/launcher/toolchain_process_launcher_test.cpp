/*
 * Runs the process launcher mostly against real child processes and checks what a child receives
 * and what the caller gets back. A request passes the environment, proxy and containment rules
 * before anything starts, so several refusals are checked through a marker file that must not
 * appear. Fakes supply the proxy, the profiles and the runtime, and a shared record counts
 * containment calls and releases. The closing tests change the descriptor limit of the test
 * process itself, which they must put back, and check that a child with its own session is killed
 * together with its group.
 */
#include "toolchain/launcher/toolchain_process_launcher.h"

#include "base/failures.h"
#include "core/contract/containment_unavailable.h"
#include "core/contract/environment_not_allowed.h"
#include "core/contract/process_start_error.h"
#include "core/contract/pty_unavailable.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/launcher/descriptor_limit.h"
#include "toolchain/pty/native_pty_spawner.h"
#include "toolchain/testing/fake_containment_runtime.h"
#include "toolchain/testing/fake_policy_proxy.h"
#include "toolchain/testing/fake_seatbelt_profile_source.h"
#include "toolchain/testing/stand_in.h"

#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace varnel;
using core::EnvironmentMap;
using core::ProcessLaunchRequest;
using core::SandboxProfile;
using toolchain::ToolchainProcessLauncher;
using toolchain::testing::FakeContainmentRuntime;
using toolchain::testing::FakePolicyProxy;
using toolchain::testing::FakeSeatbeltProfileSource;
using toolchain::testing::writeStandIn;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

namespace {

// A fixed host environment keeps the results independent of the machine. It mixes names that
// children receive with names that are held back, so both sides of the allow list show.
const EnvironmentMap& hostEnvironment()
{
    static const EnvironmentMap host{{"PATH", "/usr/bin:/bin"}, {"HOME", "/home/tester"}, {"LC_ALL", "C"},
                                     {"LC_CTYPE", "C.UTF-8"},   {"USER", "tester"},      {"LOGNAME", "tester"},
                                     {"TERM", "xterm"},         {"DISPLAY", ":7"},       {"SSH_AUTH_SOCK", "/tmp/agent"},
                                     {"XDG_CONFIG_HOME", "/cfg"}, {"GH_CONFIG_DIR", "/cfg/gh"}};
    return host;
}

// The default profile is the one for a person's own launches; a test that wants the proxy or
// containment rules has to pass the agent profile.
ProcessLaunchRequest request(const QString& executable, QList<QString> arguments = {},
                             SandboxProfile profile = SandboxProfile::humanTerminal)
{
    ProcessLaunchRequest out;
    out.executable = executable;
    out.arguments = std::move(arguments);
    out.profile = profile;
    return out;
}

// The child's environment as sorted NAME=VALUE lines.
QStringList childEnvironment(ToolchainProcessLauncher& launcher, ProcessLaunchRequest launch)
{
    // Replaces whatever the caller set, which is why callers can pass an empty executable. Without
    // arguments, env prints its own environment.
    launch.executable = QStringLiteral("/usr/bin/env");
    const auto result = runTask(launcher.run(std::move(launch)));
    EXPECT_EQ(result.exitCode, 0) << result.stderr.toStdString();
    QStringList lines = result.stdout.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The order env prints in is not fixed, so the lines are sorted by character code. The
    // underscore lies between capitals and small letters, which puts HTTPS_PROXY before HTTP_PROXY
    // but http_proxy before https_proxy.
    lines.sort();
    return lines;
}

class LauncherTest : public varnel::testing::WorkspaceTest {
protected:
    ToolchainProcessLauncher::Options options()
    {
        ToolchainProcessLauncher::Options out;
        out.hostEnvironment = hostEnvironment();
        return out;
    }
    // The same flag goes to the profile source and the runtime, so the two agree on whether
    // containment is required. Passing no wrapper leaves a launch uncontained even when it is
    // required, which the bypass test relies on.
    ToolchainProcessLauncher::Options containedOptions(bool required, std::optional<QString> wrapper)
    {
        auto out = options();
        out.policyProxy = std::make_shared<FakePolicyProxy>(41000);
        out.seatbeltProfiles = std::make_shared<FakeSeatbeltProfileSource>(required);
        out.containmentRuntime = FakeContainmentRuntime::factory(required, std::move(wrapper), record);
        return out;
    }

    // Launchers made in one test share this record, so its counts add up across them.
    std::shared_ptr<FakeContainmentRuntime::Record> record = std::make_shared<FakeContainmentRuntime::Record>();
};

} // namespace

TEST_F(LauncherTest, ChildSeesExactlyWhatTheAllowListAdmits)
{
    ToolchainProcessLauncher launcher(options());
    auto batch = request({});
    // USER, LOGNAME and SSH_AUTH_SOCK are held back, and TERM is missing because this request is
    // not marked as a terminal.
    EXPECT_EQ(childEnvironment(launcher, batch), (QStringList{"DISPLAY=:7", "GH_CONFIG_DIR=/cfg/gh", "HOME=/home/tester", "LC_ALL=C",
                                                              "LC_CTYPE=C.UTF-8", "PATH=/usr/bin:/bin", "XDG_CONFIG_HOME=/cfg"}));
    auto terminal = batch;
    // The mark adds TERM to the child's environment and nothing else.
    terminal.terminal = true;
    EXPECT_EQ(childEnvironment(launcher, terminal),
              (QStringList{"DISPLAY=:7", "GH_CONFIG_DIR=/cfg/gh", "HOME=/home/tester", "LC_ALL=C", "LC_CTYPE=C.UTF-8", "PATH=/usr/bin:/bin",
                           "TERM=xterm", "XDG_CONFIG_HOME=/cfg"}));
}

TEST_F(LauncherTest, EmptyEnvironmentInheritsNothingFromUs)
{
    auto empty = options();
    // The map is set but empty, which must not be taken as a cue to pass on the test process's own
    // environment.
    empty.hostEnvironment = EnvironmentMap{};
    ToolchainProcessLauncher launcher(empty);
    EXPECT_EQ(childEnvironment(launcher, request({})), QStringList{});
}

TEST_F(LauncherTest, AgentLaunchGetsProxyVariablesAndNoDesktopSession)
{
    auto withProxy = options();
    withProxy.policyProxy = std::make_shared<FakePolicyProxy>(41000);
    ToolchainProcessLauncher launcher(withProxy);
    auto agent = request({}, {}, SandboxProfile::agent);
    // The request sets just the small-letter name. Its value replaces the launcher's for that
    // name, while NO_PROXY keeps the loopback default.
    agent.environment = {{"no_proxy", "example.test"}};
    // An agent also goes without DISPLAY, GH_CONFIG_DIR and XDG_CONFIG_HOME, which a launch under
    // the default profile receives.
    EXPECT_EQ(childEnvironment(launcher, agent),
              (QStringList{"HOME=/home/tester", "HTTPS_PROXY=http://127.0.0.1:41000", "HTTP_PROXY=http://127.0.0.1:41000",
                           "LC_ALL=C", "LC_CTYPE=C.UTF-8", "NO_PROXY=localhost,127.0.0.1,::1", "PATH=/usr/bin:/bin",
                           "http_proxy=http://127.0.0.1:41000", "https_proxy=http://127.0.0.1:41000", "no_proxy=example.test"}));
    // Asking for a held-back name outright is an error; it is not dropped in silence.
    agent.environment = {{"DISPLAY", ":0"}};
    EXPECT_EQ(expectFailure<core::EnvironmentNotAllowed>(launcher.run(agent)).name(), QStringLiteral("DISPLAY"));
}

TEST_F(LauncherTest, RefusedVariableStartsNothing)
{
    ToolchainProcessLauncher launcher(options());
    const QString marker = workspace.path("started");
    // The tool creates the file named by its first argument, so the marker tells whether it ran at
    // all.
    auto launch = request(writeStandIn(workspace.path("bin/tool"), "touch \"$1\"\n"), {marker});
    // LC_ALL is admitted, but the one refused name, FOO, stops the whole launch.
    launch.environment = {{"LC_ALL", "C"}, {"FOO", "1"}};
    const auto refused = expectFailure<core::EnvironmentNotAllowed>(launcher.run(launch));
    EXPECT_EQ(refused.text(), core::EnvironmentNotAllowed(QStringLiteral("FOO")).text());
    EXPECT_THROW(runTask(launcher.start(launch)), core::EnvironmentNotAllowed);
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(LauncherTest, AgentLaunchWithoutProxyIsRefused)
{
    ToolchainProcessLauncher launcher(options());
    // options() has no proxy, and for the agent profile that alone refuses the launch.
    const auto refused = expectFailure<varnel::StateError>(launcher.run(request(QStringLiteral("/bin/true"), {}, SandboxProfile::agent)));
    EXPECT_EQ(refused.message(),
              QStringLiteral("집행 프로파일(agent)의 기동에 정책 프록시가 없다 — AC-14 ⓑ 가 성립하지 않는다(DD-16). PolicyProxyServer 를 "
                             "넘기거나, 호스트 집행이 없음을 알고 있다면 allowUnenforcedAgentLaunch: true 로 명시하라. 조용히 열리는 "
                             "경로는 두지 않는다."));
}

TEST_F(LauncherTest, RunReturnsNonZeroExitWithBothStreams)
{
    ToolchainProcessLauncher launcher(options());
    const QString tool = writeStandIn(workspace.path("bin/tool"), "printf '출력'\nprintf 'oops' >&2\nexit 1\n");
    auto launch = request(tool);
    launch.workingDirectory = workspace.root();
    // A non-zero exit is a result and not a failure: run returns the code along with both streams,
    // decoded as UTF-8.
    EXPECT_EQ(runTask(launcher.run(launch)), (core::ProcessRunResult{1, QStringLiteral("출력"), QStringLiteral("oops")}));

    // Octal 377 is the byte 0xff, which cannot occur in UTF-8. So run throws FormatError, while
    // runRaw returns the bytes as they came.
    const QString binary = writeStandIn(workspace.path("bin/binary"), "printf '\\377a'\n");
    EXPECT_THROW(runTask(launcher.run(request(binary))), varnel::FormatError);
    // The literal is split because a is a hex digit: written in one piece, the escape would
    // swallow it.
    EXPECT_EQ(runTask(launcher.runRaw(request(binary))).stdout, QByteArray("\xff" "a"));
}

TEST_F(LauncherTest, RunGivesTheChildEndOfInput)
{
    ToolchainProcessLauncher launcher(options());
    // cat ends when its input does, so with the child's standard input left open this would not
    // return.
    EXPECT_EQ(runTask(launcher.run(request(QStringLiteral("cat")))).exitCode, 0);
}

TEST_F(LauncherTest, BareNamesAreLookedUpInTheChildsPath)
{
    // The directory is on the PATH given to the child and not on the plain host PATH, so finding
    // the tool shows which one is searched.
    writeStandIn(workspace.path("private/only-here"), "echo found-in-child-path\n");
    auto host = options();
    host.hostEnvironment->set(QStringLiteral("PATH"), workspace.path("private") + QStringLiteral(":/usr/bin:/bin"));
    ToolchainProcessLauncher launcher(host);
    EXPECT_EQ(runTask(launcher.run(request(QStringLiteral("only-here")))).stdout, QStringLiteral("found-in-child-path\n"));

    ToolchainProcessLauncher plain(options());
    const auto missing = expectFailure<core::ProcessStartError>(plain.run(request(QStringLiteral("only-here"))));
    // A name found in no PATH directory gives ENOENT; the file below, found but not executable,
    // gives EACCES instead.
    EXPECT_EQ(missing.errorCode(), ENOENT);
    workspace.write("private/not-executable", "#!/bin/sh\n");
    // The PATH is cut down to this one directory, so no other entry can influence the error.
    host.hostEnvironment->set(QStringLiteral("PATH"), workspace.path("private"));
    ToolchainProcessLauncher denied(host);
    EXPECT_EQ(expectFailure<core::ProcessStartError>(denied.run(request(QStringLiteral("not-executable")))).errorCode(), EACCES);
    auto elsewhere = request(QStringLiteral("/bin/true"));
    // The executable is an absolute path, so the missing working directory is what makes the start
    // fail.
    elsewhere.workingDirectory = workspace.path("missing");
    EXPECT_THROW(runTask(plain.run(elsewhere)), core::ProcessStartError);
}

TEST_F(LauncherTest, StartedChildTalksThroughPipesAndIsKilledWithTerm)
{
    ToolchainProcessLauncher launcher(options());
    auto child = runTask(launcher.start(request(QStringLiteral("cat"))));
    EXPECT_GT(child->pid(), 0);
    QByteArray echoed;
    child->stdout()->listen([&](const QByteArray& chunk) { echoed += chunk; });
    child->stdin().write("ping\n");
    // The echo shows that the child is up and both pipes work before it is killed.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return echoed == "ping\n"; }));
    EXPECT_TRUE(child->kill());
    // A child ended by a signal reports the negated signal number; SIGTERM is 15, hence -15.
    EXPECT_EQ(runTask(child->exitCode()), -15);
    // The child has already ended, so there is nothing left to signal and kill reports false.
    EXPECT_FALSE(child->kill());
}

TEST_F(LauncherTest, ContainedRunUsesTheWrapperAndReleasesOnce)
{
    // The wrapper notes its arguments on standard error, drops the leading -- with shift and then
    // becomes the command, so standard output is the command's alone.
    const QString wrapper = writeStandIn(workspace.path("bin/wrap"), "echo \"wrapped $*\" >&2\nshift\nexec \"$@\"\n");
    ToolchainProcessLauncher launcher(containedOptions(true, wrapper));

    auto agent = request(QStringLiteral("echo"), {QStringLiteral("--auto"), QStringLiteral("inside")}, SandboxProfile::agent);
    // The two ports differ to show which variable counts: 5555 from HTTPS_PROXY reaches the
    // runtime, not 6666.
    agent.environment = {{"HTTPS_PROXY", "http://127.0.0.1:5555"}, {"HTTP_PROXY", "http://127.0.0.1:6666"}};
    const auto result = runTask(launcher.run(agent));
    EXPECT_EQ(result.stdout, QStringLiteral("--auto inside\n"));
    EXPECT_EQ(result.stderr, QStringLiteral("wrapped -- echo --auto inside\n"));
    ASSERT_EQ(record->calls.size(), 1);
    EXPECT_EQ(record->calls[0].proxyPort, 5555);
    EXPECT_EQ(record->calls[0].environment.value(QStringLiteral("HTTPS_PROXY")), QStringLiteral("http://127.0.0.1:5555"));
    // run waits for the child to end, so the release has already happened when it returns.
    EXPECT_EQ(record->released, 1);

    // Without a loopback proxy address in the environment the launcher's own proxy port is given.
    agent.environment = {{"HTTPS_PROXY", "http://proxy.example:5555"}, {"https_proxy", "http://127.0.0.1:0"},
                         {"HTTP_PROXY", "127.0.0.1"}};
    runTask(launcher.run(agent));
    // None of the three values will do: the first names another host, the second has port 0 and
    // the third is a bare address without a port.
    EXPECT_EQ(record->calls[1].proxyPort, 41000);

    // A started child releases when it exits.
    auto child = runTask(launcher.start(request(QStringLiteral("sleep"), {QStringLiteral("5")}, SandboxProfile::agent)));
    // The two runs above have released; the sleeping child still holds the third containment.
    EXPECT_EQ(record->released, 2);
    child->kill();
    runTask(child->exitCode());
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return record->released == 3; }));

    // Launches on the person's behalf are never contained.
    runTask(launcher.run(request(QStringLiteral("/bin/true"))));
    // The three calls are those of the agent launches above; this last run added none.
    EXPECT_EQ(record->calls.size(), 3);
}

TEST_F(LauncherTest, ContainedStartFailureReleasesAtOnce)
{
    // The runtime hands out a wrapper that does not exist, so containment is already held when the
    // start fails.
    ToolchainProcessLauncher launcher(containedOptions(true, workspace.path("no-such-wrapper")));
    EXPECT_THROW(runTask(launcher.start(request(QStringLiteral("echo"), {}, SandboxProfile::agent))), core::ProcessStartError);
    // No child means no exit to wait for, so the failure itself has to release, without any
    // pumping of the loop. start and run each add one.
    EXPECT_EQ(record->released, 1);
    EXPECT_THROW(runTask(launcher.run(request(QStringLiteral("echo"), {}, SandboxProfile::agent))), core::ProcessStartError);
    EXPECT_EQ(record->released, 2);
}

TEST_F(LauncherTest, BypassArgumentsNeedContainmentWhenItIsRequired)
{
    const QString marker = workspace.path("started");
    // The tool touches its second argument, which leaves the first free for the option under test.
    const QString tool = writeStandIn(workspace.path("bin/agent"), "touch \"$2\"\n");
    // Containment is required here but no wrapper is on offer, so launches from this launcher
    // cannot be contained.
    ToolchainProcessLauncher required(containedOptions(true, std::nullopt));
    const auto refused = expectFailure<core::ContainmentUnavailable>(
        required.run(request(tool, {QStringLiteral("--dangerously-skip-permissions"), marker}, SandboxProfile::agent)));
    EXPECT_EQ(refused.message(), QStringLiteral("자동 승인 인수가 든 에이전트 기동은 OS 격리 없이 실행하지 않는다 — 격리 롤아웃이 격리를 "
                                                "요구하는데 이 기동에는 격리가 걸리지 않았다"));
    EXPECT_FALSE(QFile::exists(marker));
    // Without a bypass argument the launch goes ahead uncontained.
    EXPECT_EQ(runTask(required.run(request(tool, {QStringLiteral("--auto=1"), marker}, SandboxProfile::agent))).exitCode, 0);
    // The marker proves that the tool really ran; the same launcher refused it a moment ago
    // because of its first argument.
    EXPECT_TRUE(QFile::exists(marker));

    // When containment is not required, the runtime is not even asked.
    QFile::remove(marker);
    // The marker was removed beforehand, so its return must come from this launch.
    ToolchainProcessLauncher optional(containedOptions(false, std::nullopt));
    runTask(optional.run(request(tool, {QStringLiteral("--auto"), marker}, SandboxProfile::agent)));
    EXPECT_TRUE(QFile::exists(marker));
    // Both calls came from the first launcher, one of them for the launch it refused. The second
    // launcher shares the record and added none.
    EXPECT_EQ(record->calls.size(), 2);
}

TEST_F(LauncherTest, RuntimeFailurePassesThroughAndStartsNothing)
{
    auto failing = containedOptions(true, std::nullopt);
    // Replaces the runtime with one that fails with the given exception. The launcher must pass
    // that on with its message unchanged, not turn it into an error of its own.
    failing.containmentRuntime = FakeContainmentRuntime::factory(
        true, std::nullopt, record, std::make_exception_ptr(core::ContainmentUnavailable(QStringLiteral("격리 도구 없음"))));
    ToolchainProcessLauncher launcher(failing);
    EXPECT_EQ(expectFailure<core::ContainmentUnavailable>(launcher.run(request(QStringLiteral("echo"), {}, SandboxProfile::agent)))
                  .message(),
              QStringLiteral("격리 도구 없음"));
}

TEST_F(LauncherTest, ProfileSourceWithoutRuntimeIsAProgrammingError)
{
    auto incomplete = options();
    incomplete.seatbeltProfiles = std::make_shared<FakeSeatbeltProfileSource>();
    // The constructor itself throws, so the incomplete set-up shows before any launch is tried.
    EXPECT_THROW(ToolchainProcessLauncher{incomplete}, varnel::InvalidArgumentError);
}

namespace {

// Holds all but a few of the descriptors this process may still open, under a soft limit brought
// down close to what is open now; gives them back, and the limit, when it ends. The few are far
// fewer than a launch needs, and leave the sanitizer the pipe it reads memory through when it checks
// an object's type: without it, it takes the error the launch throws for a bad object.
class DescriptorsExhausted {
public:
    // Lowers the soft limit first and then opens /dev/null until that fails, so the number of
    // descriptors to fill stays small.
    DescriptorsExhausted()
    {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        // open returns the lowest free number, so opening and closing one tells where the next
        // descriptor would land.
        int highest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(highest);
        rlimit low = saved_;
        // The soft limit is one above the highest number that may be opened: if the probe got 10,
        // the limit becomes 74 and 73 is the last usable number.
        low.rlim_cur = rlim_t(highest + 64);
        ::setrlimit(RLIMIT_NOFILE, &low);
        // The loop's only end is a failing open, which is the sign that the limit has been
        // reached.
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            held_.push_back(fd);
        for (int spare = 0; spare < 4 && !held_.empty(); ++spare) {
            ::close(held_.back());
            held_.pop_back();
        }
    }
    ~DescriptorsExhausted()
    {
        // The limit and the descriptors belong to the whole process, so anything left behind here
        // would make later launches in this run fail.
        for (int fd : held_)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }

private:
    // The limits as they were found, the hard one included, since setrlimit takes both.
    rlimit saved_{};
    std::vector<int> held_;
};

} // namespace

TEST(LauncherDescriptors, ALaunchWithoutDescriptorsSaysSoAndTheSoftLimitRisesToTheHardOne)
{
    ToolchainProcessLauncher::Options options;
    options.hostEnvironment = hostEnvironment();
    options.ptySpawner = std::make_shared<toolchain::NativePtySpawner>();
    // The launcher is built before the descriptors run out, so that the shortage hits the launch
    // and not the construction.
    ToolchainProcessLauncher launcher(std::move(options));
    {
        // This scope bounds the shortage: its end gives the descriptors back before the launch
        // that has to succeed.
        DescriptorsExhausted exhausted;
        const auto error = expectFailure<core::ProcessStartError>(launcher.run(request(QStringLiteral("/usr/bin/true"))));
        EXPECT_EQ(error.message(), QString::fromUtf8(toolchain::descriptorsExhaustedMessage()));
        // EMFILE is the error for a process at its own descriptor limit.
        EXPECT_EQ(error.errorCode(), EMFILE);
        core::PtyLaunchRequest pty;
        pty.request = request(QStringLiteral("/usr/bin/true"));
        // The terminal path fails with another type, PtyUnavailable, but must carry the same
        // message as the piped one.
        EXPECT_EQ(expectFailure<core::PtyUnavailable>(launcher.startPty(pty)).message(),
                  QString::fromUtf8(toolchain::descriptorsExhaustedMessage()));
    }
    // The same launcher works again once descriptors are free, so the failed launches have not
    // spoiled it.
    EXPECT_EQ(runTask(launcher.run(request(QStringLiteral("/usr/bin/true")))).exitCode, 0);

    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    rlimit lowered = saved;
    // setrlimit refuses a soft limit above the hard one, so 256 gives way to the hard limit where
    // that is smaller.
    lowered.rlim_cur = std::min<rlim_t>(saved.rlim_max, 256);
    ::setrlimit(RLIMIT_NOFILE, &lowered);
    EXPECT_EQ(toolchain::raiseDescriptorLimit(), long(saved.rlim_max));
    rlimit raised{};
    ::getrlimit(RLIMIT_NOFILE, &raised);
    // Read back from the system, because the returned number alone would not prove that the limit
    // was changed.
    EXPECT_EQ(raised.rlim_cur, saved.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &saved);
}

TEST_F(LauncherTest, AChildInASessionOfItsOwnLeadsItAndIsKilledWithItsWholeGroup)
{
    const QString pids = workspace.path("pids");
    // The script starts a sleep as a grandchild of the test, records its pid and waits, so two
    // processes are alive when the kill comes.
    const QString script = writeStandIn(workspace.path("bin/spawner"),
                                        QStringLiteral("sleep 60 &\necho $! > %1\nwait\n").arg(pids).toUtf8());
    ToolchainProcessLauncher launcher(options());
    auto alone = request(script);
    alone.ownSession = true;
    auto child = runTask(launcher.start(alone));
    // The closing newline shows that the whole number is written; the mere existence of the file
    // could mean a partial or empty one.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return workspace.exists("pids") && workspace.read("pids").endsWith('\n'); }));
    const pid_t grandchild = pid_t(workspace.read("pids").trimmed().toLongLong());
    // A session leader's session id equals its own pid. The sleeper stays in the group of the
    // script that started it, which is what lets one kill reach both.
    EXPECT_EQ(::getsid(pid_t(child->pid())), pid_t(child->pid()));
    EXPECT_EQ(::getpgid(grandchild), pid_t(child->pid()));
    EXPECT_TRUE(child->kill());
    // A child with its own session ends by SIGKILL, whereas the plain started child in the cat
    // test ended by SIGTERM.
    EXPECT_EQ(runTask(child->exitCode()), -SIGKILL);
    // The sleeper is not a direct child of the test, so its exit cannot be awaited; signal 0 is
    // used to poll until the process is gone.
    EXPECT_TRUE(varnel::testing::pumpUntil([grandchild] { return ::kill(grandchild, 0) != 0; })) << "the group's sleeper still runs";
}
