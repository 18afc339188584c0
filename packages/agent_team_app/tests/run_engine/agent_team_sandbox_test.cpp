// The team sandbox with real egress proxies on 127.0.0.1 and real children that print their
// environment.
#include "agent_team_app/run_engine/agent_team_sandbox.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/launcher/toolchain_process_launcher.h"
#include "toolchain/testing/fake_containment_runtime.h"
#include "toolchain/testing/fake_seatbelt_profile_source.h"

#include <QCoroTimer>
#include <QHash>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using toolchain::BlockedHostLog;
using toolchain::PolicyProxyServer;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

using SandboxProxy = std::shared_ptr<PolicyProxyServer>;
using SandboxLauncher = std::shared_ptr<core::ProcessLauncher>;

// The tests find this policy's proxy under the key "claude", and the one with build hosts under
// "claude+build".
const core::AgentNetworkPolicy claudePolicy{.cli = core::AgentCli::claude};
const core::AgentNetworkPolicy claudeBuildPolicy{.cli = core::AgentCli::claude, .buildHostsAllowed = true};

core::ProcessLaunchRequest printEnvironment(core::SandboxProfile profile)
{
    // Run without arguments, env prints its own environment as NAME=value lines, which
    // environmentOf parses. The absolute path avoids a PATH lookup.
    return core::ProcessLaunchRequest{.executable = QStringLiteral("/usr/bin/env"), .profile = profile};
}

QHash<QString, QString> environmentOf(const core::RawProcessRunResult& result)
{
    QHash<QString, QString> environment;
    for (const QByteArray& line : result.stdout.split('\n')) {
        // Splitting at the first equals sign keeps later ones in the value: "A=b=c" gives A with
        // the value "b=c".
        const qsizetype equals = line.indexOf('=');
        // Skips lines without a name or without an equals sign, including the empty piece after
        // the final newline.
        if (equals > 0)
            environment.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    }
    return environment;
}

// Passes launches on unchanged and keeps what reached it.
class SandboxRecordingLauncher final : public core::ProcessLauncher {
public:
    // No child is started: runRaw answers with a default result, and start and startPty answer
    // with null pointers. Tests that use this class therefore look at these lists and not at what
    // a launch returns.
    QList<core::ProcessLaunchRequest> requests;
    QList<core::PtyLaunchRequest> ptyRequests;

    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest request) override
    {
        requests.append(request);
        co_return core::RawProcessRunResult{};
    }
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override
    {
        requests.append(request);
        co_return std::shared_ptr<core::LaunchedProcess>();
    }
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest request) override
    {
        ptyRequests.append(request);
        co_return std::shared_ptr<core::PtyHandle>();
    }
};

// Supplies the two factories the sandbox calls, one for proxies and one for the launcher, and
// records what they did. The tests steer them through failingKeys, failNextOpen and recording,
// then check the counters and the kept proxies.
class TeamSandboxTest : public ::testing::Test {
protected:
    // Counts the starts per key; a key in `failingKeys` fails its next start once.
    QCoro::Task<SandboxProxy> startProxy(core::HostAllowList allowList, QString key, std::shared_ptr<BlockedHostLog> log)
    {
        // Counted before the wait and before a possible failure, so failed attempts count too: one
        // failure and one retry give 2.
        ++starts[key];
        // Long enough for other first uses to arrive while the start is pending.
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        // Failing after the wait makes the error arrive while launches are already waiting for
        // this proxy.
        if (failingKeys.removeOne(key))
            throw StateError(QStringLiteral("proxy start failed"));
        PolicyProxyServer::Options options;
        options.log = std::move(log);
        SandboxProxy proxy;
        // The key also becomes the label on blocked host events. It is copied here, not moved,
        // because the next line still needs it.
        proxy = co_await PolicyProxyServer::start(std::move(allowList), key, std::move(options));
        // Reached only after a successful start. A key whose start failed yields a null proxy,
        // which expectProxyVariablesOf reports.
        proxies.insert(key, proxy);
        co_return proxy;
    }

    // A real launcher that runs agents bare (containment has tests of its own).
    QCoro::Task<SandboxLauncher> openLauncher(SandboxProxy proxy)
    {
        ++opens;
        // Keeps a second reference before the proxy is moved into the launcher options below, so a
        // test can check which proxy the launcher was made from.
        openedWith = proxy;
        if (failNextOpen) {
            // Cleared before throwing, so the next attempt succeeds.
            failNextOpen = false;
            throw StateError(QStringLiteral("launcher failed"));
        }
        if (recording) {
            // A copy: the coroutine's return moves from what it is given.
            SandboxLauncher shared = recording;
            co_return shared;
        }
        toolchain::ToolchainProcessLauncher::Options options;
        options.policyProxy = std::move(proxy);
        options.seatbeltProfiles = std::make_shared<toolchain::testing::FakeSeatbeltProfileSource>(false);
        options.containmentRuntime = toolchain::testing::FakeContainmentRuntime::factory(
            false, std::nullopt, std::make_shared<toolchain::testing::FakeContainmentRuntime::Record>());
        // The host environment given here holds PATH and no proxy variables, so proxy variables
        // found in a child do not come from this option.
        options.hostEnvironment = core::EnvironmentMap{{QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin")}};
        co_return std::make_shared<toolchain::ToolchainProcessLauncher>(std::move(options));
    }

    AgentTeamSandbox::Options options()
    {
        AgentTeamSandbox::Options options;
        // Both lambdas are plain functions that return the task of a member coroutine. Its
        // by-value parameters live in the coroutine frame and so last through the wait. The
        // captured this requires the fixture to outlive the sandbox, which holds because each
        // sandbox is local to a test body.
        options.startProxy = [this](core::HostAllowList allowList, QString key, std::shared_ptr<BlockedHostLog> log) {
            return startProxy(std::move(allowList), std::move(key), std::move(log));
        };
        options.openLauncher = [this](SandboxProxy proxy) { return openLauncher(std::move(proxy)); };
        return options;
    }

    QHash<QString, QString> runEnvironment(const SandboxLauncher& launcher, core::SandboxProfile profile)
    {
        // Blocks until the child has ended. The exit code check is not fatal, so a failed run
        // still returns whatever was printed.
        const core::RawProcessRunResult result = runTask(launcher->runRaw(printEnvironment(profile)));
        EXPECT_EQ(result.exitCode, 0) << result.stderr.toStdString();
        return environmentOf(result);
    }

    QHash<QString, int> starts;
    // Holds the latest proxy started for each key. The shared pointers keep the objects readable
    // by the tests independently of the sandbox.
    QHash<QString, SandboxProxy> proxies;
    QList<QString> failingKeys;
    int opens = 0;
    bool failNextOpen = false;
    SandboxProxy openedWith;
    // Null means a real launcher is built. Set it before the first launch, because the sandbox
    // opens its launcher once and keeps it.
    std::shared_ptr<SandboxRecordingLauncher> recording;
};

void expectProxyVariablesOf(const QHash<QString, QString>& environment, const SandboxProxy& proxy)
{
    // Stops this helper alone and not the calling test, but it prevents a null proxy from being
    // dereferenced below.
    ASSERT_TRUE(proxy);
    // Both spellings are checked because programs differ in which one they read. For the NO_PROXY
    // pair only presence matters here.
    for (const char* name : {"HTTP_PROXY", "HTTPS_PROXY", "http_proxy", "https_proxy"})
        EXPECT_EQ(environment.value(QString::fromLatin1(name)), proxy->proxyUrl()) << name;
    EXPECT_TRUE(environment.contains(QStringLiteral("NO_PROXY")));
    EXPECT_TRUE(environment.contains(QStringLiteral("no_proxy")));
}

} // namespace

TEST_F(TeamSandboxTest, GivesEachAgentLaunchItsOwnPolicysProxyAndSharesOneProxyPerKey)
{
    AgentTeamSandbox sandbox(options());
    const QHash<QString, QString> first = runEnvironment(sandbox.launcherFor(claudePolicy), core::SandboxProfile::agent);
    // A second launcherFor call with an equal policy must reach the proxy that is already running,
    // which the start count of 1 confirms.
    const QHash<QString, QString> second = runEnvironment(sandbox.launcherFor(claudePolicy), core::SandboxProfile::agent);
    EXPECT_EQ(starts.value(QStringLiteral("claude")), 1);
    expectProxyVariablesOf(first, proxies.value(QStringLiteral("claude")));
    expectProxyVariablesOf(second, proxies.value(QStringLiteral("claude")));

    const QHash<QString, QString> build = runEnvironment(sandbox.launcherFor(claudeBuildPolicy), core::SandboxProfile::agent);
    EXPECT_EQ(starts.value(QStringLiteral("claude+build")), 1);
    expectProxyVariablesOf(build, proxies.value(QStringLiteral("claude+build")));
    // Different ports prove that these are two listening servers and not one proxy stored under
    // two keys.
    EXPECT_NE(proxies.value(QStringLiteral("claude+build"))->port(), proxies.value(QStringLiteral("claude"))->port());
    EXPECT_EQ(proxies.value(QStringLiteral("claude+build"))->allowList(), claudeBuildPolicy.allowList());

    // The same policy launcher is used with a human terminal profile, and that launch must carry
    // no proxy variables. Ignoring case catches both HTTP_PROXY and http_proxy.
    const QHash<QString, QString> git = runEnvironment(sandbox.launcherFor(claudePolicy), core::SandboxProfile::humanTerminal);
    for (const QString& name : git.keys())
        EXPECT_FALSE(name.endsWith(QStringLiteral("_proxy"), Qt::CaseInsensitive)) << name.toStdString();

    // One launcher for the whole sandbox, made from the proxy that admits nothing.
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(starts.value(QStringLiteral("blocked")), 1);
    // Compares pointers, so the launcher must have been given this very proxy and not just one
    // with an equal allow list.
    EXPECT_EQ(openedWith, proxies.value(QStringLiteral("blocked")));
    EXPECT_TRUE(openedWith->allowList().isEmpty());
    runTask(sandbox.close());
}

TEST_F(TeamSandboxTest, ConcurrentFirstUsesShareOneStart)
{
    AgentTeamSandbox sandbox(options());
    std::vector<QCoro::Task<core::RawProcessRunResult>> launches;
    // A QCoro task starts running when it is created, so all three launches are under way before
    // the first is awaited, and the 20 ms wait in startProxy makes them overlap. The launcher
    // pointer is a temporary, so a pending launch cannot count on the caller to hold it.
    for (int i = 0; i < 3; ++i)
        launches.push_back(sandbox.launcherFor(claudePolicy)->runRaw(printEnvironment(core::SandboxProfile::agent)));
    QList<QHash<QString, QString>> environments;
    for (QCoro::Task<core::RawProcessRunResult>& launch : launches)
        environments.append(environmentOf(runTask(std::move(launch))));
    for (const QHash<QString, QString>& environment : environments)
        expectProxyVariablesOf(environment, proxies.value(QStringLiteral("claude")));
    EXPECT_EQ(starts.value(QStringLiteral("claude")), 1);
    EXPECT_EQ(starts.value(QStringLiteral("blocked")), 1);
    EXPECT_EQ(opens, 1);
    runTask(sandbox.close());
}

TEST_F(TeamSandboxTest, ReplacesOnlyTheProxyVariablesAndKeepsTheTerminalSize)
{
    // Must be set before the first launch opens the launcher.
    recording = std::make_shared<SandboxRecordingLauncher>();
    AgentTeamSandbox sandbox(options());
    const SandboxLauncher launcher = sandbox.launcherFor(claudePolicy);

    core::ProcessLaunchRequest git{.executable = QStringLiteral("git"), .arguments = {QStringLiteral("status")},
                                   .workingDirectory = QStringLiteral("/w"),
                                   .environment = {{QStringLiteral("GIT_TERMINAL_PROMPT"), QStringLiteral("0")}}};
    runTask(launcher->start(git));
    ASSERT_EQ(recording->requests.size(), 1);
    // The request names no agent profile, so it has to arrive exactly as sent. The zero below
    // shows that such a launch does not even start the policy's proxy.
    EXPECT_EQ(recording->requests.first(), git);
    EXPECT_EQ(starts.value(QStringLiteral("claude")), 0);

    // HTTPS_PROXY arrives with an old value that must be replaced, while TERM is unrelated and
    // must stay.
    core::PtyLaunchRequest agent{.request = core::ProcessLaunchRequest{.executable = QStringLiteral("claude"),
                                                                       .profile = core::SandboxProfile::agent,
                                                                       .arguments = {QStringLiteral("--"), QStringLiteral("p")},
                                                                       .terminal = true,
                                                                       .environment = {{QStringLiteral("HTTPS_PROXY"), QStringLiteral("stale")},
                                                                                       {QStringLiteral("TERM"), QStringLiteral("xterm")}}},
                                 .rows = 40,
                                 .columns = 120,
                                 .loginShell = true};
    runTask(launcher->startPty(agent));
    ASSERT_EQ(recording->ptyRequests.size(), 1);
    const core::PtyLaunchRequest reached = recording->ptyRequests.first();
    EXPECT_EQ(reached.rows, 40);
    EXPECT_EQ(reached.columns, 120);
    EXPECT_TRUE(reached.loginShell);
    EXPECT_EQ(reached.request.arguments, agent.request.arguments);
    EXPECT_TRUE(reached.request.terminal);
    EXPECT_EQ(reached.request.environment.value(QStringLiteral("TERM")), QStringLiteral("xterm"));
    // Comparing the whole map proves three things at once: the old HTTPS_PROXY value is gone, TERM
    // is kept and nothing else was added.
    core::EnvironmentMap expected = proxies.value(QStringLiteral("claude"))->environmentOverrides();
    expected.set(QStringLiteral("TERM"), QStringLiteral("xterm"));
    EXPECT_EQ(reached.request.environment, expected);
    runTask(sandbox.close());
}

TEST_F(TeamSandboxTest, DefaultLauncherGoesThroughTheBlockedProxyWhichRefusesEveryHost)
{
    AgentTeamSandbox sandbox(options());
    QList<toolchain::BlockedHostEvent> events;
    // Connected before any traffic, so the first refusal cannot be missed.
    QObject::connect(sandbox.blockedHostEvents(), &BlockedHostLog::recorded,
                     [&events](const toolchain::BlockedHostEvent& event) { events.append(event); });
    const QHash<QString, QString> environment = runEnvironment(sandbox.launcher(), core::SandboxProfile::agent);
    const SandboxProxy blocked = proxies.value(QStringLiteral("blocked"));
    expectProxyVariablesOf(environment, blocked);
    // Repeated calls return the same launcher object.
    EXPECT_EQ(sandbox.launcher(), sandbox.launcher());

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(blocked->port()));
    // The socket makes progress through the event loop, so the test pumps it instead of blocking.
    ASSERT_TRUE(pumpUntil([&client] { return client.state() == QAbstractSocket::ConnectedState; }));
    // A CONNECT request written by hand, as a client would send it to tunnel to a host. The allow
    // list is empty, so it is refused, and the event names the host without its port.
    client.write("CONNECT pub.dev:443 HTTP/1.1\r\nHost: pub.dev:443\r\n\r\n");
    ASSERT_TRUE(pumpUntil([&events] { return !events.isEmpty(); }));
    EXPECT_EQ(events.first().host, QStringLiteral("pub.dev"));
    EXPECT_EQ(events.first().label, QStringLiteral("blocked"));
    EXPECT_EQ(events.first().reason, toolchain::BlockedHostReason::notAllowed);
    // The log keeps the event as well as signalling it, and one request leaves exactly one entry.
    EXPECT_EQ(sandbox.blockedHostEvents()->events().size(), 1);
    runTask(sandbox.close());
}

TEST_F(TeamSandboxTest, RetriesAProxyOrLauncherThatFailedToStart)
{
    AgentTeamSandbox sandbox(options());
    failingKeys = {QStringLiteral("claude")};
    const SandboxLauncher launcher = sandbox.launcherFor(claudePolicy);
    const StateError failure =
        varnel::testing::expectFailure<StateError>(launcher->runRaw(printEnvironment(core::SandboxProfile::agent)));
    EXPECT_EQ(failure.message(), QStringLiteral("proxy start failed"));
    // The same launcher object is used again, so a failed start must not be remembered as the
    // result for its key.
    const QHash<QString, QString> retried = runEnvironment(launcher, core::SandboxProfile::agent);
    expectProxyVariablesOf(retried, proxies.value(QStringLiteral("claude")));
    EXPECT_EQ(starts.value(QStringLiteral("claude")), 2);
    runTask(sandbox.close());

    AgentTeamSandbox second(options());
    failNextOpen = true;
    // The counters belong to the fixture and still hold the first sandbox's numbers, so they are
    // reset before the second one is measured.
    opens = 0;
    starts.clear();
    // Here the blocked proxy starts and opening the launcher then fails, which leaves the sandbox
    // with a proxy but no launcher.
    EXPECT_THROW(runTask(second.launcher()->runRaw(printEnvironment(core::SandboxProfile::agent))), StateError);
    runEnvironment(second.launcher(), core::SandboxProfile::agent);
    EXPECT_EQ(opens, 2);
    // The proxy that started stays; only the failed launcher is made again.
    EXPECT_EQ(starts.value(QStringLiteral("blocked")), 1);
    runTask(second.close());
}

TEST_F(TeamSandboxTest, CloseClosesTheProxiesAndFailsEveryLaterLaunch)
{
    AgentTeamSandbox sandbox(options());
    runEnvironment(sandbox.launcherFor(claudePolicy), core::SandboxProfile::agent);
    // Read before closing, to try the same port again at the end.
    const int port = proxies.value(QStringLiteral("claude"))->port();
    // A launch still waiting for its proxy when the sandbox closes fails as well, and a start that
    // fails meanwhile is ignored by close.
    failingKeys = {QStringLiteral("codex")};
    // Both launches are already waiting in startProxy when close is called. The codex start then
    // throws, while the one for the build policy succeeds.
    QCoro::Task<core::RawProcessRunResult> pending =
        sandbox.launcherFor(core::AgentNetworkPolicy{.cli = core::AgentCli::codex})->runRaw(printEnvironment(core::SandboxProfile::agent));
    QCoro::Task<core::RawProcessRunResult> pendingOther =
        sandbox.launcherFor(claudeBuildPolicy)->runRaw(printEnvironment(core::SandboxProfile::agent));
    runTask(sandbox.close());
    // Only the type is checked, because the failed start and the closed sandbox both report a
    // StateError.
    EXPECT_THROW(runTask(std::move(pending)), StateError);
    // Its proxy start does not fail, so the error must come from the closing itself, as the
    // message confirms.
    const StateError pendingFailure = varnel::testing::expectFailure<StateError>(std::move(pendingOther));
    // text() includes the "Bad state: " prefix, whereas message() in the retry test is compared
    // without it.
    EXPECT_EQ(pendingFailure.text(), QStringLiteral("Bad state: 멀티에이전트 샌드박스가 이미 닫혔습니다."));

    // A human terminal launch needs no policy proxy, yet it fails too: closing applies to the
    // whole sandbox and not just to agent launches.
    for (const SandboxLauncher& launcher : {sandbox.launcher(), sandbox.launcherFor(claudePolicy)}) {
        const StateError failure =
            varnel::testing::expectFailure<StateError>(launcher->runRaw(printEnvironment(core::SandboxProfile::humanTerminal)));
        EXPECT_EQ(failure.text(), QStringLiteral("Bad state: 멀티에이전트 샌드박스가 이미 닫혔습니다."));
    }
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(port));
    // The port accepted connections while the proxy ran, so a failed connection shows that close
    // really stopped it listening.
    EXPECT_FALSE(client.waitForConnected(2000));
}
