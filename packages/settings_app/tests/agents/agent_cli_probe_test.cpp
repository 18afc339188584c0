// The tool probe against stand-in tools on a PATH of the test's own (real child processes through
// the program's launcher, time from a fake), and against a scripted child whose two streams the
// test interleaves chunk by chunk.

#include "settings_app/agents/agent_cli_probe.h"

#include "base/failure_kinds.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/contract/process_start_error.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using varnel::testing::expectFailure;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// Runs the probe against shell scripts installed in the workspace's bin folder. The processes are
// real, but the timeout runs on the fake time, so it passes only when a test advances it.
class AgentCliProbeTest : public varnel::testing::WorkspaceTest {
protected:
    // A stand-in tool named `name` on the PATH, running `body` under /bin/sh.
    QString install(const QString& name, const QString& body)
    {
        const QString script = workspace.write(QStringLiteral("bin/") + name, (QStringLiteral("#!/bin/sh\n") + body + u'\n').toUtf8());
        // The launcher starts the script as a program, which needs the owner's execute bit.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }

    AgentCliProbe probe()
    {
        toolchain::ToolchainProcessLauncher::Options options;
        core::EnvironmentMap host;
        host.set(QStringLiteral("PATH"), workspace.path(QStringLiteral("bin")) + QStringLiteral(":/usr/bin:/bin"));
        host.set(QStringLiteral("HOME"), workspace.root());
        options.hostEnvironment = host;
        return AgentCliProbe(std::make_shared<toolchain::ToolchainProcessLauncher>(options), time);
    }

    // The probe watches this same object, so it has to outlive the checks that use it.
    varnel::testing::FakeTime time;
};

TEST_F(AgentCliProbeTest, AnExitingToolGivesItsTrimmedOutputOrTheConfirmation)
{
    // Blank output, whether empty or only whitespace, gives the confirmation text instead of an
    // empty answer. The "$# $1" row proves that exactly one argument, --version, is passed, and
    // the warn row that standard error counts as output too.
    const struct {
        const char* body;
        const char* expected;
    } cases[] = {
        {"echo 'codex-cli 0.46.0'", "codex-cli 0.46.0"},
        {"exit 0", "CLI 실행 확인됨"},
        {"printf '  \\n\\t\\n'", "CLI 실행 확인됨"},
        {"echo \"$# $1\"", "1 --version"},
        {"echo warn >&2", "warn"},
        // Waits for its input to end: the probe closes it at once.
        {"cat >/dev/null; echo read-all", "read-all"},
    };
    // Each pass overwrites the same codex script, so the cases must run one after another.
    for (const auto& c : cases) {
        install(QStringLiteral("codex"), QString::fromUtf8(c.body));
        // An empty executable runs the tool's own name through the PATH.
        EXPECT_EQ(runTask(probe().check({.agent = CodingAgent::codex})), QString::fromUtf8(c.expected)) << c.body;
    }
}

TEST_F(AgentCliProbeTest, TheToolRunsByItsConfiguredPathInTheTemporaryFolder)
{
    // pwd -P prints the path with symbolic links resolved, so the expected folder is made
    // canonical too. The spaces put around the path show that the probe runs the trimmed command.
    const QString path = install(QStringLiteral("my-claude"), QStringLiteral("pwd -P"));
    const QString answer = runTask(probe().check({.agent = CodingAgent::claude, .executable = QStringLiteral("  ") + path + u' '}));
    EXPECT_EQ(answer, QDir(QDir::tempPath()).canonicalPath());
}

TEST_F(AgentCliProbeTest, ANonZeroExitFailsWithItsCode)
{
    install(QStringLiteral("opencode"), QStringLiteral("echo broken; exit 2"));
    // The exit code decides: "broken" was printed, yet the failure carries only the code 2.
    EXPECT_EQ(expectFailure<StateError>(probe().check({.agent = CodingAgent::opencode})).text(),
              QStringLiteral("Bad state: CLI 확인 실패 (종료 코드 2)"));
}

TEST_F(AgentCliProbeTest, AMissingExecutablePassesTheLaunchersStartFailure)
{
    const AgentLaunchProfile missing{.agent = CodingAgent::codex, .executable = workspace.path(QStringLiteral("bin/nowhere"))};
    // Two ways to have no program: a configured path with no file behind it, and a bare name that
    // the PATH search does not find. Both surface the launcher's own error unchanged.
    EXPECT_THROW(runTask(probe().check(missing)), core::ProcessStartError);
    EXPECT_THROW(runTask(probe().check({.agent = CodingAgent::claude})), core::ProcessStartError) << "no claude on the PATH";
}

TEST_F(AgentCliProbeTest, OutputPastTheCapIsReadAndDropped)
{
    // 5000 characters in one stream: the pipe is drained to the end, so the tool exits.
    install(QStringLiteral("codex"), QStringLiteral("i=0; while [ $i -lt 50 ]; do printf '%0100d' $i; i=$((i+1)); done"));
    // Rebuilds what the script prints: 50 numbers padded with zeros to 100 digits. The cut at 2048
    // keeps the numbers 0 to 19 whole (2000 characters) and the first 48 zeros of number 20.
    QString expected;
    for (int i = 0; i < 50; ++i)
        expected += QStringLiteral("%1").arg(i, 100, 10, QLatin1Char('0'));
    EXPECT_EQ(runTask(probe().check({.agent = CodingAgent::codex})), expected.left(2048));
}

TEST_F(AgentCliProbeTest, AToolThatNeverExitsIsKilledAfterTenSecondsOfTheTimer)
{
    // Written beside and renamed, so the file is never seen before it holds the number.
    install(QStringLiteral("codex"),
            QStringLiteral("echo $$ > '%1.new'; mv '%1.new' '%1'; exec sleep 600").arg(workspace.path(QStringLiteral("pid"))));
    AgentCliProbe checker = probe();
    bool done = false;
    std::optional<QString> failure;
    // Takes its state as parameters and captures nothing, since a coroutine frame keeps its
    // parameters while captures stay in the lambda object. Only TimeoutError is caught; another
    // exception would leave done false and fail the wait below.
    auto drive = [](AgentCliProbe checker, bool& done, std::optional<QString>& failure) -> QCoro::Task<void> {
        try {
            const AgentLaunchProfile profile{.agent = CodingAgent::codex};
            co_await checker.check(profile);
        } catch (const TimeoutError& e) {
            failure = e.text();
        }
        done = true;
    };
    auto running = drive(checker, done, failure);
    // Both conditions are needed before time moves. The timer must already be waiting, or the
    // advance would not count towards it, and the pid file must exist for the check at the end.
    ASSERT_TRUE(pumpUntil([&] { return time.sleepers() > 0 && workspace.exists(QStringLiteral("pid")); }));
    // Stops one millisecond short, so the two advances together pin the limit at exactly 10,000
    // ms.
    time.advance(std::chrono::milliseconds(9'999));
    // Lets whatever is already due run, so that a false done means the timeout has not fired and
    // not merely that nothing was processed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    time.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(failure, QStringLiteral("TimeoutException: CLI 응답이 없습니다. 실행 경로를 확인해 주세요."));
    // The script wrote its own $$ and then used exec, so this number belongs to the sleep itself
    // and not to a parent shell.
    const pid_t pid = pid_t(workspace.read(QStringLiteral("pid")).trimmed().toLongLong());
    // A pid of 0 would make kill() address the test's own process group, and the check below would
    // mean nothing.
    ASSERT_GT(pid, 0);
    // Signal 0 delivers nothing and only asks whether the process exists. A killed child still
    // exists until it is reaped, hence the polling.
    EXPECT_TRUE(pumpUntil([pid] { return ::kill(pid, 0) != 0; })) << "the tool was killed";
}

// A child whose output and exit the test hands over by hand.
class ScriptedProcess final : public core::LaunchedProcess {
public:
    class Input final : public core::ByteSink {
    public:
        void write(const QByteArray&) override {}
        // Only records the call, so the test can see that the probe closed the input.
        void close() override { closed = true; }
        bool closed = false;
    };
    qint64 pid() const override { return 4242; }
    std::shared_ptr<core::ByteStream> stdout() override { return out; }
    std::shared_ptr<core::ByteStream> stderr() override { return err; }
    core::ByteSink& stdin() override { return input; }
    // Stays pending until the test completes exit, which lets it place the exit after chosen
    // chunks.
    QCoro::Task<int> exitCode() override { return exit.future(); }
    bool kill() override { return false; }

    std::shared_ptr<core::ByteStream> out = std::make_shared<core::ByteStream>();
    std::shared_ptr<core::ByteStream> err = std::make_shared<core::ByteStream>();
    Input input;
    Completer<int> exit;
};

// Hands out the one scripted child on every start and records the requests, so a test can inspect
// what would have been launched. The other two launch forms return empty results.
class ScriptedLauncher final : public core::ProcessLauncher {
public:
    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest) override { co_return {}; }
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override
    {
        requests.append(request);
        // A copy by name: GCC 12 moves a member named by co_return, which left the test without its child.
        std::shared_ptr<core::LaunchedProcess> started = process;
        co_return started;
    }
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest) override { co_return std::shared_ptr<core::PtyHandle>(); }

    std::shared_ptr<ScriptedProcess> process = std::make_shared<ScriptedProcess>();
    QList<core::ProcessLaunchRequest> requests;
};

TEST(AgentCliProbeStreams, BothStreamsFillOneBufferInArrivalOrderDecodedWithReplacement)
{
    auto launcher = std::make_shared<ScriptedLauncher>();
    varnel::testing::FakeTime time;
    std::optional<QString> answer;
    auto drive = [](AgentCliProbe probe, std::optional<QString>& answer) -> QCoro::Task<void> {
        const AgentLaunchProfile profile{.agent = CodingAgent::claude, .executable = QStringLiteral("/opt/claude")};
        QString text;
        text = co_await probe.check(profile);
        answer = text;
    };
    // Named first: GCC 12 destroys a temporary handed to a coroutine's value parameter twice.
    const AgentCliProbe checker(launcher, time);
    auto running = drive(checker, answer);
    ScriptedProcess& child = *launcher->process;
    // The chunks are added only once the probe listens to both streams, so none arrives before
    // there is a reader.
    ASSERT_TRUE(pumpUntil([&] { return child.out->isListened() && child.err->isListened(); }));
    EXPECT_TRUE(child.input.closed) << "standard input is closed at once";

    // "한" split across two chunks of one stream, a malformed byte in the other.
    child.err->add(QByteArray("e1 \xED\x95"));
    child.out->add(QByteArray("o1 \xFF "));
    // Completes the character begun in the first chunk although the other stream wrote in between.
    // Each stream therefore has to keep its own unfinished bytes; one shared decoder would break
    // the character apart.
    child.err->add(QByteArray("\x9C "));
    child.out->add(QByteArray(3000, 'x'));
    child.err->add(QByteArray("late"));
    // Neither stream is closed here: the child's exit is what lets the check answer.
    child.exit.complete(0);
    ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
    // The first chunk yields "e1 " and holds back two bytes, the second yields "o1 ", a
    // replacement character and a space, and the third finishes the held character and adds a
    // space. That makes 10 characters.
    const QString head = QStringLiteral("e1 o1 ") + QChar(0xFFFD) + QStringLiteral(" 한 ");
    // The remaining 2038 places go to the run of x, so "late" falls past the cap and is dropped.
    EXPECT_EQ(*answer, head + QString(2048 - head.size(), u'x'));
    ASSERT_EQ(launcher->requests.size(), 1);
    const core::ProcessLaunchRequest& request = launcher->requests.first();
    EXPECT_EQ(request.executable, QStringLiteral("/opt/claude"));
    EXPECT_EQ(request.arguments, QList<QString>{QStringLiteral("--version")});
    EXPECT_EQ(request.profile, core::SandboxProfile::humanTerminal);
    EXPECT_EQ(request.workingDirectory, QDir::tempPath());
    EXPECT_FALSE(request.terminal);
    // The request adds no variables of its own; in the fixture above the PATH comes from the
    // launcher's options.
    EXPECT_TRUE(request.environment.isEmpty());
}

} // namespace
} // namespace varnel::settings_app
