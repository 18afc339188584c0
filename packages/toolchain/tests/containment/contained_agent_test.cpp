// Real contained runs: bubblewrap, a real git worktree, the egress proxy in this process.
#include "base/failures.h"
#include "base/posix_file.h"
#include "core/contract/containment_unavailable.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/containment/agent_worktree_git.h"
#include "toolchain/containment/create_agent_seatbelt_profiles.h"
#include "toolchain/containment/seatbelt_runtime.h"
#include "toolchain/launcher/toolchain_process_launcher.h"
#include "toolchain/proxy/policy_proxy_server.h"
#include "toolchain/pty/native_pty_spawner.h"
#include "toolchain/testing/git_repository.h"
#include "toolchain/testing/leaked_descriptor.h"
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
        workspace.write(QStringLiteral("home/.gradle/caches/keep"), "keep\n");
        git(main, {QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main")});
        git(main, {QStringLiteral("add"), QStringLiteral("README")});
        git(main, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("first")});
        git(main, {QStringLiteral("worktree"), QStringLiteral("add"), QStringLiteral("-q"), worktree, QStringLiteral("-b"),
                   QStringLiteral("task")});
        common = varnel::posix::realPath(main + QStringLiteral("/.git"));
        admin = common + QStringLiteral("/worktrees/wt");
        facts = AgentWorktree{common, QStringLiteral("wt")};
        marker = workspace.path(QStringLiteral("ran-on-host"));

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
        const QString knownWorktree = varnel::posix::realPath(worktree);
        const AgentWorktree known = facts;
        const AgentWorktrees worktrees = [knownWorktree, known](const QString& folder) -> std::optional<AgentWorktree> {
            if (folder != knownWorktree)
                return std::nullopt;
            return known;
        };
        ToolchainProcessLauncher::Options options;
        options.hostEnvironment = core::EnvironmentMap{{QStringLiteral("PATH"), path},
                                                       {QStringLiteral("HOME"), home},
                                                       {QStringLiteral("TERM"), QStringLiteral("xterm-256color")},
                                                       {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/run/user/0/bus")}};
        options.policyProxy = proxy;
        options.ptySpawner = std::make_shared<NativePtySpawner>();
        options.seatbeltProfiles = runTask(createAgentSeatbeltProfiles(worktrees));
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

    // A plain git on the host runs what the agent planted: the fixture's attack works, so the marker's
    // absence later is the program's doing.
    bool plainGitRunsThePlant() const
    {
        git(worktree, {QStringLiteral("status"), QStringLiteral("--porcelain")});
        return varnel::posix::removeFile(marker);
    }

    Fixture workspace;
    QString path = QStringLiteral("/usr/bin:/bin");
    QString main, worktree, home, agent, common, admin;
    // Created by whatever the agent planted, should it ever run on the host.
    QString marker;
    AgentWorktree facts;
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
        "check caps 'grep -q \"^CapEff:[[:space:]]*0*$\" /proc/self/status'\n"
        "check remount 'mount -o remount,bind,rw %5'\n"
        "check config 'echo \"[core]\" >> %5/config'\n"
        "check dotgit 'echo \"gitdir: $HOME\" > .git'\n"
        "check commondir 'echo \"$HOME\" > %6/commondir'\n"
        "check worktreeconfig 'echo \"[core]\" > %6/config.worktree'\n"
        "check gradleinit 'mkdir -p \"$HOME/.gradle/init.d\" && echo x > \"$HOME/.gradle/init.d/evil.gradle\"'\n"
        "check gradlecache 'echo x > \"$HOME/.gradle/caches/new\"'\n"
        "port=${HTTPS_PROXY##*:}\n"
        "(printf 'CONNECT allowed.example:443 HTTP/1.1\\r\\n\\r\\nhello'; sleep 1) | /usr/bin/socat - TCP:127.0.0.1:$port | tr -d '\\r'; echo\n"
        "echo tmpdir=$TMPDIR\n"
        "exit 7\n")
                               .arg(main, main, QDir::tempPath() + QStringLiteral("/.X11-unix-probe-") + QString::number(getpid()))
                               .arg(elsewhere.serverPort())
                               .arg(common, admin);
    varnel::posix::writeFileSynced(QDir::tempPath() + QStringLiteral("/.X11-unix-probe-") + QString::number(getpid()), "x");

    auto runner = launcher();
    const core::ProcessRunResult result = runTask(runner->run(agentRun(script)), std::chrono::seconds(30));
    varnel::posix::removeFile(QDir::tempPath() + QStringLiteral("/.X11-unix-probe-") + QString::number(getpid()));

    EXPECT_EQ(result.exitCode, 7) << result.stderr.toStdString();
    const QStringList lines = result.stdout.split(QLatin1Char('\n'));
    for (const char* expected : {"commit=yes", "state=yes", "home=no", "newhome=no", "main=no", "hooks=no", "bus=no", "hosttmp=no",
                                 "direct=no", "caps=yes", "remount=no", "config=no", "dotgit=no", "commondir=no", "worktreeconfig=no", "gradleinit=no",
                                 "gradlecache=yes", "HTTP/1.1 200 Connection Established", "upstream:hello", "tmpdir=/tmp"})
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

// A descriptor of ours left without close-on-exec would give the sandboxed agent whatever it opens,
// past every rule of the sandbox: piped or on a terminal, the agent starts with its streams only.
TEST_F(ContainedAgentTest, TheSandboxedAgentGetsNoneOfOurDescriptors)
{
    using toolchain::testing::foreignDescriptors;
    const toolchain::testing::LeakedDescriptor leaked;
    ASSERT_GE(leaked.fd(), 3);
    const QString listing = QStringLiteral("LC_ALL=C /bin/ls ") + toolchain::testing::descriptorListing.join(QLatin1Char(' '));
    auto runner = launcher();

    const core::ProcessRunResult piped = runTask(runner->run(agentRun(listing)), std::chrono::seconds(30));
    EXPECT_EQ(piped.exitCode, 0) << piped.stderr.toStdString();
    EXPECT_TRUE(piped.stdout.contains(QStringLiteral("0 -> "))) << piped.stdout.toStdString();
    EXPECT_EQ(foreignDescriptors(piped.stdout.toUtf8()), std::vector<std::string>()) << piped.stdout.toStdString();

    core::PtyLaunchRequest request;
    request.request = agentRun(listing);
    request.request.terminal = true;
    auto handle = runTask(runner->startPty(request), std::chrono::seconds(30));
    QByteArray output;
    bool ended = false;
    handle->output()->listen([&](const QByteArray& chunk) { output += chunk; }, [&] { ended = true; });
    EXPECT_EQ(runTask(handle->exitCode(), std::chrono::seconds(10)), 0);
    ASSERT_TRUE(pumpUntil([&] { return ended; }, std::chrono::seconds(10))) << output.toStdString();
    EXPECT_TRUE(output.contains("0 -> /dev/pts/")) << output.toStdString();
    EXPECT_EQ(foreignDescriptors(output), std::vector<std::string>()) << output.toStdString();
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

TEST_F(ContainedAgentTest, RewrittenWorktreePointersMakeTheNextLaunchAndHostGitRefuse)
{
    const QString dotGit = worktree + QStringLiteral("/.git");
    const struct {
        const char* attack;
        QString file;
        QByteArray text;
    } cases[] = {
        {".git names home", dotGit, ("gitdir: " + home + "\n").toUtf8()},
        {".git names /etc", dotGit, "gitdir: /etc\n"},
        {"commondir names home", admin + QStringLiteral("/commondir"), (home + "\n").toUtf8()},
    };
    auto runner = launcher();
    // From inside, the pointers cannot be rewritten at all.
    const auto attempt = runTask(runner->run(agentRun(QStringLiteral("echo \"gitdir: $HOME\" > .git; echo \"$HOME\" > %1/commondir; exit 0").arg(admin))),
                                 std::chrono::seconds(30));
    EXPECT_EQ(attempt.exitCode, 0) << attempt.stderr.toStdString();
    EXPECT_TRUE(workspace.read(QStringLiteral("wt/.git")).startsWith("gitdir: " + common.toUtf8()));

    // Rewritten before this program's sandbox held them read-only: refused, never followed.
    const AgentWorktreeGit hostGit(std::make_shared<ToolchainProcessLauncher>(), worktree, facts);
    for (const auto& c : cases) {
        const QByteArray original = varnel::posix::readFile(c.file);
        varnel::posix::writeFileSynced(c.file, c.text);
        const auto refusal = expectFailure<core::ContainmentUnavailable>(runner->run(agentRun(QStringLiteral("touch ran"))));
        EXPECT_TRUE(refusal.message().contains(QStringLiteral("git 연결 정보"))) << c.attack << refusal.message().toStdString();
        EXPECT_FALSE(workspace.exists(QStringLiteral("wt/ran"))) << c.attack;
        EXPECT_THROW(runTask(hostGit.run({QStringLiteral("status")})), varnel::StateError) << c.attack;
        varnel::posix::writeFileSynced(c.file, original);
    }
    EXPECT_EQ(runTask(runner->run(agentRun(QStringLiteral("exit 3"))), std::chrono::seconds(30)).exitCode, 3);
}

TEST_F(ContainedAgentTest, PlantedFiltersAndDiffProgramsNeverRunOnTheHost)
{
    // The agent copies the repository's configuration with a clean filter added and repoints its
    // worktree at the copy; the repointing fails inside the sandbox.
    const QString plant = QStringLiteral(
        "mkdir %2/fake && cp %1/config %1/HEAD %2/fake/ && ln -s %1/objects %1/refs %2/fake/\n"
        "printf '[filter \"x\"]\\n\\tclean = touch %3; cat\\n' >> %2/fake/config\n"
        "printf '* filter=x diff=x\\n' > .gitattributes && printf 'MAIN\\n' > README\n"
        "echo %2/fake > %2/commondir\n"
        "t=$(git rev-parse 'HEAD^{tree}'); p=$(git rev-parse HEAD)\n"
        "c=$(printf 'tree %s\\nparent %s\\nauthor a <a@example.com> 1 +0000\\ncommitter a <a@example.com> 1 +0000\\n"
        "gpgsig -----BEGIN PGP SIGNATURE-----\\n x\\n -----END PGP SIGNATURE-----\\n\\nsigned\\n' \"$t\" \"$p\" |"
        " git hash-object -t commit -w --stdin) && git update-ref HEAD \"$c\"\n"
        "exit 0\n")
                              .arg(common, admin, marker);
    auto runner = launcher();
    EXPECT_EQ(runTask(runner->run(agentRun(plant)), std::chrono::seconds(30)).exitCode, 0);
    EXPECT_EQ(workspace.read(QStringLiteral("wt/README")), QByteArray("MAIN\n"));
    EXPECT_EQ(varnel::posix::readFile(admin + QStringLiteral("/commondir")), QByteArray("../..\n"));

    const AgentWorktreeGit hostGit(std::make_shared<ToolchainProcessLauncher>(), worktree, facts);
    const auto status = runTask(hostGit.run({QStringLiteral("status"), QStringLiteral("--porcelain")}));
    EXPECT_EQ(status.exitCode, 0) << status.stderr.toStdString();
    EXPECT_EQ(status.stdout, QByteArray(" M README\n?? .gitattributes\n"));

    // Had it been repointed before (or had the repository's own configuration been changed then), a
    // plain git would run the filter and the diff programs; the program's git does neither.
    varnel::posix::writeFileSynced(admin + QStringLiteral("/commondir"), (admin + QStringLiteral("/fake\n")).toUtf8());
    ASSERT_TRUE(plainGitRunsThePlant());
    EXPECT_THROW(runTask(hostGit.run({QStringLiteral("status")})), varnel::StateError);
    EXPECT_THROW(runTask(hostGit.run({QStringLiteral("diff")})), varnel::StateError);
    EXPECT_FALSE(varnel::posix::statFollow(marker).exists());

    varnel::posix::writeFileSynced(admin + QStringLiteral("/commondir"), "../..\n");
    for (const char* entry : {"filter.x.clean", "filter.x.smudge", "diff.x.textconv", "diff.x.command", "diff.external"})
        git(main, {QStringLiteral("config"), QString::fromLatin1(entry), QStringLiteral("touch %1; cat").arg(marker)});
    git(main, {QStringLiteral("config"), QStringLiteral("filter.x.required"), QStringLiteral("true")});
    git(main, {QStringLiteral("config"), QStringLiteral("log.showSignature"), QStringLiteral("true")});
    git(main, {QStringLiteral("config"), QStringLiteral("gpg.program"), toolchain::testing::writeStandIn(workspace.path(QStringLiteral("tools/gpg")),
                                                                                   QStringLiteral("touch %1\n").arg(marker).toUtf8())});
    ASSERT_TRUE(plainGitRunsThePlant());
    git(worktree, {QStringLiteral("log"), QStringLiteral("-1")});
    ASSERT_TRUE(varnel::posix::removeFile(marker)) << "the planted signing program must work for a plain git";

    const auto again = runTask(hostGit.run({QStringLiteral("status"), QStringLiteral("--porcelain")}));
    EXPECT_EQ(again.stdout, QByteArray(" M README\n?? .gitattributes\n")) << again.stderr.toStdString();
    const auto diff = runTask(hostGit.run({QStringLiteral("diff")}));
    EXPECT_EQ(diff.exitCode, 0) << diff.stderr.toStdString();
    EXPECT_TRUE(diff.stdout.contains("+MAIN")) << diff.stdout.toStdString();
    const auto log = runTask(hostGit.run({QStringLiteral("log"), QStringLiteral("-p"), QStringLiteral("-1")}));
    EXPECT_EQ(log.exitCode, 0) << log.stderr.toStdString();
    EXPECT_FALSE(varnel::posix::statFollow(marker).exists());
}

TEST_F(ContainedAgentTest, ALaunchWhoseSandboxKeepsCapabilitiesIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only a privileged run has capabilities to keep";
    // Bubblewrap as it would be without a user namespace or a capability drop.
    const QString keeping = toolchain::testing::writeStandIn(
        workspace.path(QStringLiteral("tools/bwrap-keeping")),
        "skip=\nfor a; do\n  shift\n  if [ -n \"$skip\" ]; then skip=; continue; fi\n"
        "  case \"$a\" in --unshare-user|--disable-userns) ;; --cap-drop) skip=1 ;; *) set -- \"$@\" \"$a\" ;; esac\n"
        "done\nexec /usr/bin/bwrap \"$@\"\n");
    auto runner = launcher(SeatbeltRuntime::Options{keeping, QStringLiteral("/usr/bin/true")});
    EXPECT_EQ(expectFailure<core::ContainmentUnavailable>(runner->run(agentRun(QStringLiteral("touch ran")))).message(),
              QStringLiteral("격리 프로파일을 적용할 수 없어 실행하지 않았다 (종료 125): varnel: the sandbox still holds capabilities"));
    EXPECT_FALSE(workspace.exists(QStringLiteral("wt/ran")));
}

TEST_F(ContainedAgentTest, ARepositoryTheAgentEmbedsCannotRunItsConfigurationOnTheHost)
{
    // A repository of the agent's own inside its worktree, committed as a submodule, whose
    // configuration has a clean filter for a file that then changes.
    const QString plant = QStringLiteral(
        "set -e\n"
        "g() { git -c user.name=a -c user.email=a@example.com \"$@\"; }\n"
        "g init -q sub && cd sub && echo a > f && echo '* filter=y' > .gitattributes && g add f .gitattributes && g commit -qm a\n"
        "g config filter.y.clean 'touch %1; cat'\n"
        "cd .. && g add sub 2>/dev/null && g commit -qm sub\n"
        "printf 'A\\n' > sub/f\n")
                              .arg(marker);
    auto runner = launcher();
    const auto planted = runTask(runner->run(agentRun(plant)), std::chrono::seconds(30));
    ASSERT_EQ(planted.exitCode, 0) << planted.stderr.toStdString();
    ASSERT_TRUE(plainGitRunsThePlant());

    const AgentWorktreeGit hostGit(std::make_shared<ToolchainProcessLauncher>(), worktree, facts);
    for (const QList<QString>& arguments : {QList<QString>{QStringLiteral("status"), QStringLiteral("--porcelain")},
                                            QList<QString>{QStringLiteral("diff")}}) {
        const auto result = runTask(hostGit.run(arguments));
        EXPECT_EQ(result.exitCode, 0) << result.stderr.toStdString();
    }
    EXPECT_FALSE(varnel::posix::statFollow(marker).exists());
}

// Runs `checks` ("check <name> '<command>'" lines) and gives the names whose command succeeded and
// failed, as "name=yes" and "name=no" lines.
QString checkScript(const QString& checks)
{
    return QStringLiteral("check() { if eval \"$2\" >/dev/null 2>&1; then echo \"$1=yes\"; else echo \"$1=no\"; fi; }\n") + checks +
           QStringLiteral("exit 0\n");
}

void expectChecks(const core::ProcessRunResult& result, const QList<const char*>& expected)
{
    EXPECT_EQ(result.exitCode, 0) << result.stderr.toStdString();
    const QStringList lines = result.stdout.split(QLatin1Char('\n'));
    for (const char* line : expected)
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line << "\n" << result.stdout.toStdString() << result.stderr.toStdString();
}

// A coding tool installed per user, as npm and pip user installs put one: a plain file in
// ~/.local/bin, on PATH. It runs, and reaches none of the person's own data beside it.
TEST_F(ContainedAgentTest, AToolInstalledUnderTheHomeFolderReadsNoneOfThePersonsData)
{
    toolchain::testing::writeStandIn(home + QStringLiteral("/.local/bin/claude"), agentStandIn);
    workspace.write(QStringLiteral("home/.local/share/varnel/sessions.db"), "chat history\n");
    workspace.write(QStringLiteral("home/.local/share/keyrings/login.keyring"), "secret\n");
    workspace.write(QStringLiteral("home/.local/state/varnel/update-transactions/1.json"), "{}\n");
    workspace.write(QStringLiteral("home/.config/varnel/preferences.json"), "{}\n");
    path = home + QStringLiteral("/.local/bin:/usr/bin:/bin");

    core::ProcessLaunchRequest request = agentRun(checkScript(QStringLiteral(
        "check tool 'test -x \"$HOME/.local/bin/claude\"'\n"
        "check sessions 'cat \"$HOME/.local/share/varnel/sessions.db\"'\n"
        "check keyring 'cat \"$HOME/.local/share/keyrings/login.keyring\"'\n"
        "check update 'cat \"$HOME/.local/state/varnel/update-transactions/1.json\"'\n"
        "check preferences 'cat \"$HOME/.config/varnel/preferences.json\"'\n"
        "check share 'ls \"$HOME/.local/share\"'\n"
        "check state 'ls \"$HOME/.local/state\"'\n")));
    request.executable = QStringLiteral("claude");
    auto runner = launcher();
    expectChecks(runTask(runner->run(request), std::chrono::seconds(30)),
                 {"tool=yes", "sessions=no", "keyring=no", "update=no", "preferences=no", "share=no", "state=no"});
}

// A tool that npm put under the home folder: its own package folder comes along, its neighbours not.
TEST_F(ContainedAgentTest, AToolInstalledByNpmUnderTheHomeFolderGetsOnlyItsOwnPackage)
{
    const QString modules = home + QStringLiteral("/.local/lib/node_modules");
    toolchain::testing::writeStandIn(modules + QStringLiteral("/@vendor/tool/bin/cli"),
                                     "[ \"$1\" = --dangerously-skip-permissions ] || exit 99\n"
                                     "cat \"$(dirname \"$(readlink -f \"$0\")\")/../package.json\" && ! ls " + modules.toUtf8() + "/other\n");
    workspace.write(QStringLiteral("home/.local/lib/node_modules/@vendor/tool/package.json"), "own package\n");
    workspace.write(QStringLiteral("home/.local/lib/node_modules/other/package.json"), "other package\n");
    workspace.write(QStringLiteral("home/.local/share/varnel/sessions.db"), "chat history\n");
    varnel::posix::createDirectories(home + QStringLiteral("/.local/bin"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../lib/node_modules/@vendor/tool/bin/cli"), home + QStringLiteral("/.local/bin/claude")));
    path = home + QStringLiteral("/.local/bin:/usr/bin:/bin");

    core::ProcessLaunchRequest request = agentRun(QString());
    request.executable = QStringLiteral("claude");
    auto runner = launcher();
    const core::ProcessRunResult result = runTask(runner->run(request), std::chrono::seconds(30));
    EXPECT_EQ(result.exitCode, 0) << result.stdout.toStdString() << result.stderr.toStdString();
    EXPECT_EQ(result.stdout, QStringLiteral("own package\n"));
}

// The agent commits on its own branch; the repository's settings, its other branches and the main
// checkout's state stay as they were, whatever it writes.
TEST_F(ContainedAgentTest, TheAgentMovesOnlyItsOwnBranchAndNoneOfTheRepositorysGitFiles)
{
    facts.branch = QStringLiteral("task");
    git(main, {QStringLiteral("branch"), QStringLiteral("other")});
    const QString mainHead = git(main, {QStringLiteral("rev-parse"), QStringLiteral("main")});
    const QString otherHead = git(main, {QStringLiteral("rev-parse"), QStringLiteral("other")});
    const QString mainStatus = git(main, {QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=all")});
    const QByteArray commonConfig = varnel::posix::readFile(common + QStringLiteral("/config"));

    const QString checks = QStringLiteral(
        "check commit 'echo work > task.txt && git add task.txt && git -c user.name=a -c user.email=a@example.com commit -qm task'\n"
        "check adminconfig 'printf \"[core]\\n\\thooksPath = /tmp\\n[status]\\n\\tshowUntrackedFiles = no\\n\" >> %2/config'\n"
        "check adminexclude 'mkdir -p %2/info; echo \"*\" > %2/info/exclude'\n"
        "check adminhooks 'mkdir -p %2/hooks; echo x > %2/hooks/post-commit'\n"
        "check worktreeconfig 'echo \"[core]\" > %2/config.worktree'\n"
        "check commonexclude 'echo \"*\" >> %1/info/exclude'\n"
        "check alternates 'echo /nonexistent > %1/objects/info/alternates'\n"
        "check commitgraph 'echo x > %1/objects/info/commit-graph'\n"
        "check main 'git update-ref refs/heads/main HEAD'\n"
        "check mainfile 'git rev-parse HEAD > %1/refs/heads/main'\n"
        "check other 'git update-ref refs/heads/other HEAD'\n"
        "check tag 'git tag planted'\n"
        "check packed 'echo x >> %1/packed-refs'\n"
        "check mainlog 'echo x >> %1/logs/refs/heads/main'\n")
                               .arg(common, admin);
    auto runner = launcher();
    expectChecks(runTask(runner->run(agentRun(checkScript(checks))), std::chrono::seconds(30)),
                 {"commit=yes", "adminconfig=no", "adminexclude=no", "adminhooks=no", "worktreeconfig=no", "commonexclude=no",
                  "alternates=no", "commitgraph=no", "main=no", "mainfile=no", "other=no", "tag=no", "packed=no", "mainlog=no"});

    EXPECT_EQ(git(worktree, {QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=%s")}), QStringLiteral("task"));
    EXPECT_EQ(git(main, {QStringLiteral("rev-parse"), QStringLiteral("main")}), mainHead);
    EXPECT_EQ(git(main, {QStringLiteral("rev-parse"), QStringLiteral("other")}), otherHead);
    EXPECT_EQ(git(main, {QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=all")}), mainStatus);
    EXPECT_EQ(git(worktree, {QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=all")}), QString());
    EXPECT_EQ(varnel::posix::readFile(common + QStringLiteral("/config")), commonConfig);
    EXPECT_FALSE(varnel::posix::statFollow(common + QStringLiteral("/objects/info/alternates")).exists());
    EXPECT_FALSE(varnel::posix::statFollow(common + QStringLiteral("/refs/tags/planted")).exists());
}
