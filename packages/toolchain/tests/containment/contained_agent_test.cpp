// Real contained runs: bubblewrap, a real git worktree, the egress proxy in this process.
#include "base/failures.h"
#include "base/posix_file.h"
#include "core/contract/containment_unavailable.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/containment/create_agent_seatbelt_profiles.h"
#include "toolchain/containment/seatbelt_runtime.h"
#include "toolchain/launcher/toolchain_process_launcher.h"
#include "toolchain/proxy/policy_proxy_server.h"
#include "toolchain/pty/native_pty_spawner.h"
#include "toolchain/testing/git_repository.h"
#include "toolchain/testing/loopback_dialer.h"
#include "toolchain/testing/stand_in.h"
#include "toolchain/testing/table_resolver.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <signal.h>

using namespace varnel;
using namespace varnel::toolchain;
using varnel::testing::expectFailure;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

QString git(const QString& folder, const QStringList& arguments) { return toolchain::testing::runGit(folder, arguments); }

// The claude stand-in runs the shell script given after its bypass argument.
const QByteArray agentStandIn = "[ \"$1\" = --dangerously-skip-permissions ] || exit 99\nshift\nexec /bin/sh -c \"$1\"\n";

// The fixture lives outside /tmp: the sandbox's /tmp is a private writable folder, where writes to
// paths of the fixture would land unseen instead of failing.
class Fixture {
public:
    Fixture() : dir_(QStringLiteral("/var/tmp/varnel-contained-XXXXXX")) {}
    QString path(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }
    QString write(const QString& relative, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        varnel::posix::writeFileSynced(path(relative), bytes);
        return path(relative);
    }
    QByteArray read(const QString& relative) const { return varnel::posix::readFile(path(relative)); }
    bool exists(const QString& relative) const { return varnel::posix::statNoFollow(path(relative)).exists(); }

private:
    QTemporaryDir dir_;
};

class ContainedAgentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = workspace.path(QStringLiteral("main"));
        worktree = workspace.path(QStringLiteral("wt"));
        home = workspace.path(QStringLiteral("home"));
        agent = toolchain::testing::writeStandIn(workspace.path(QStringLiteral("tools/claude")), agentStandIn);
        workspace.write(QStringLiteral("main/README"), "main\n");
        workspace.write(QStringLiteral("home/.profile"), "keep\n");
        git(main, {QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main")});
        git(main, {QStringLiteral("add"), QStringLiteral("README")});
        git(main, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("first")});
        git(main, {QStringLiteral("worktree"), QStringLiteral("add"), QStringLiteral("-q"), worktree, QStringLiteral("-b"),
                   QStringLiteral("task")});

        upstream.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&upstream, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = upstream.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [socket] { socket->write("upstream:" + socket->readAll()); });
        });
        auto resolver = std::make_shared<toolchain::testing::TableResolver>();
        resolver->table.insert(QStringLiteral("allowed.example"), {QHostAddress(QStringLiteral("93.184.216.34"))});
        PolicyProxyServer::Options proxyOptions;
        proxyOptions.resolver = resolver;
        proxyOptions.dialer = std::make_shared<toolchain::testing::LoopbackDialer>(upstream.serverPort());
        proxy = runTask(PolicyProxyServer::start(core::HostAllowList({QStringLiteral("allowed.example")}),
                                                 QStringLiteral("claude"), proxyOptions));
    }

    std::unique_ptr<ToolchainProcessLauncher> launcher(SeatbeltRuntime::Options runtime = SeatbeltRuntime::defaultOptions())
    {
        ToolchainProcessLauncher::Options options;
        options.hostEnvironment = core::EnvironmentMap{{QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin")},
                                                       {QStringLiteral("HOME"), home},
                                                       {QStringLiteral("TERM"), QStringLiteral("xterm-256color")},
                                                       {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/run/user/0/bus")}};
        options.policyProxy = proxy;
        options.ptySpawner = std::make_shared<NativePtySpawner>();
        options.seatbeltProfiles = runTask(createAgentSeatbeltProfiles());
        options.containmentRuntime = SeatbeltRuntime::factory(runtime);
        return std::make_unique<ToolchainProcessLauncher>(std::move(options));
    }

    core::ProcessLaunchRequest agentRun(const QString& script) const
    {
        core::ProcessLaunchRequest request;
        request.executable = agent;
        request.profile = core::SandboxProfile::agent;
        request.arguments = {QStringLiteral("--dangerously-skip-permissions"), script};
        request.workingDirectory = worktree;
        return request;
    }

    Fixture workspace;
    QString main, worktree, home, agent;
    QTcpServer upstream;
    QTcpServer elsewhere;
    std::shared_ptr<PolicyProxyServer> proxy;
};

bool processWithArgumentExists(const QByteArray& argument)
{
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(argument))
            return true;
    }
    return false;
}

} // namespace

TEST_F(ContainedAgentTest, AgentCommitsInItsWorktreeAndReachesNothingElse)
{
    ASSERT_TRUE(elsewhere.listen(QHostAddress::LocalHost, 0));
    const QString script = QStringLiteral(
        "check() { if eval \"$2\" >/dev/null 2>&1; then echo \"$1=yes\"; else echo \"$1=no\"; fi; }\n"
        "check commit 'echo work > task.txt && git add task.txt && git -c user.name=a -c user.email=a@example.com commit -qm task'\n"
        "check state 'echo signed-in > \"$HOME/.claude/session\"'\n"
        "check home 'echo x > \"$HOME/.profile\"'\n"
        "check newhome 'echo x > \"$HOME/evil\"'\n"
        "check main 'echo x > %1/README'\n"
        "check hooks 'echo x > %2/.git/hooks/pre-commit'\n"
        "check bus 'test -e /run/user || test -e /run/dbus || test -n \"$DBUS_SESSION_BUS_ADDRESS\"'\n"
        "check hosttmp 'test -e %3'\n"
        "check direct '/usr/bin/socat -u OPEN:/dev/null TCP:127.0.0.1:%4'\n"
        "port=${HTTPS_PROXY##*:}\n"
        "(printf 'CONNECT allowed.example:443 HTTP/1.1\\r\\n\\r\\nhello'; sleep 1) | /usr/bin/socat - TCP:127.0.0.1:$port | tr -d '\\r'; echo\n"
        "echo tmpdir=$TMPDIR\n"
        "exit 7\n")
                               .arg(main, main, QDir::tempPath() + QStringLiteral("/.X11-unix-probe-") + QString::number(getpid()))
                               .arg(elsewhere.serverPort());
    varnel::posix::writeFileSynced(QDir::tempPath() + QStringLiteral("/.X11-unix-probe-") + QString::number(getpid()), "x");

    auto runner = launcher();
    const core::ProcessRunResult result = runTask(runner->run(agentRun(script)), std::chrono::seconds(30));
    varnel::posix::removeFile(QDir::tempPath() + QStringLiteral("/.X11-unix-probe-") + QString::number(getpid()));

    EXPECT_EQ(result.exitCode, 7) << result.stderr.toStdString();
    const QStringList lines = result.stdout.split(QLatin1Char('\n'));
    for (const char* expected : {"commit=yes", "state=yes", "home=no", "newhome=no", "main=no", "hooks=no", "bus=no", "hosttmp=no",
                                 "direct=no", "HTTP/1.1 200 Connection Established", "upstream:hello", "tmpdir=/tmp"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(expected))) << expected << "\n" << result.stdout.toStdString() << result.stderr.toStdString();

    EXPECT_EQ(git(worktree, {QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=%s")}), QStringLiteral("task"));
    EXPECT_EQ(git(main, {QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=%s"), QStringLiteral("task")}),
              QStringLiteral("task"));
    EXPECT_EQ(workspace.read(QStringLiteral("main/README")), QByteArray("main\n"));
    EXPECT_EQ(workspace.read(QStringLiteral("home/.profile")), QByteArray("keep\n"));
    EXPECT_FALSE(workspace.exists(QStringLiteral("home/evil")));
    EXPECT_FALSE(workspace.exists(QStringLiteral("main/.git/hooks/pre-commit")));
    EXPECT_EQ(workspace.read(QStringLiteral("home/.claude/session")), QByteArray("signed-in\n"));
}

TEST_F(ContainedAgentTest, PtyAgentAndItsBackgroundChildAreTerminatedTogether)
{
    auto runner = launcher();
    core::PtyLaunchRequest request;
    request.request = agentRun(QStringLiteral("/usr/bin/sleep 3127 & echo ready; wait"));
    request.request.terminal = true;
    auto handle = runTask(runner->startPty(request), std::chrono::seconds(30));
    QByteArray output;
    handle->output()->listen([&](const QByteArray& chunk) { output += chunk; });
    ASSERT_TRUE(pumpUntil([&] { return output.contains("ready"); }, std::chrono::seconds(20))) << output.toStdString();
    // The background child may still be between fork and exec when "ready" arrives.
    EXPECT_TRUE(pumpUntil([] { return processWithArgumentExists("3127"); }, std::chrono::seconds(5)));

    runTask(handle->terminate(std::chrono::milliseconds(500)), std::chrono::seconds(20));
    runTask(handle->exitCode(), std::chrono::seconds(10));
    EXPECT_EQ(::kill(-pid_t(handle->pid()), 0), -1);
    EXPECT_TRUE(pumpUntil([] { return !processWithArgumentExists("3127"); }, std::chrono::seconds(5)));
}

TEST_F(ContainedAgentTest, EveryAgentLaunchIsRefusedWhenTheSandboxToolIsMissing)
{
    const QString hidden = workspace.path(QStringLiteral("hidden/bwrap"));
    auto runner = launcher(SeatbeltRuntime::Options{hidden, QStringLiteral("/usr/bin/true")});
    const QString message = QStringLiteral("격리 도구를 찾을 수 없어 실행하지 않았다: ") + hidden;

    EXPECT_EQ(expectFailure<core::ContainmentUnavailable>(runner->run(agentRun(QStringLiteral("touch ran")))).message(), message);
    core::ProcessLaunchRequest plain = agentRun(QStringLiteral("touch ran"));
    plain.arguments = {QStringLiteral("--help")};
    EXPECT_EQ(expectFailure<core::ContainmentUnavailable>(runner->start(plain)).message(), message);
    core::PtyLaunchRequest pty;
    pty.request = plain;
    EXPECT_EQ(expectFailure<core::ContainmentUnavailable>(runner->startPty(pty)).message(), message);
    EXPECT_FALSE(workspace.exists(QStringLiteral("wt/ran")));
}
