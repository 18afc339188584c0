#include "toolchain/containment/bubblewrap_agent_profiles.h"

#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "core/contract/containment_unavailable.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/containment/seatbelt_runtime.h"
#include "toolchain/testing/git_repository.h"
#include "toolchain/testing/stand_in.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::toolchain;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

namespace {

class BubblewrapAgentProfilesTest : public varnel::testing::WorkspaceTest {
protected:
    core::EnvironmentMap environment() const
    {
        return {{QStringLiteral("PATH"), workspace.path(QStringLiteral("tools")) + QStringLiteral(":/usr/bin")},
                {QStringLiteral("HOME"), workspace.path(QStringLiteral("home"))}};
    }

    QList<QString> argumentsFor(const core::ProcessLaunchRequest& request, std::optional<int> port = std::nullopt)
    {
        const auto profile =
            runTask(profiles.profileFor(request, environment(), workspace.path(QStringLiteral("profiles")), port));
        EXPECT_TRUE(profile);
        EXPECT_TRUE(profile->key.startsWith(QLatin1String("bwrap:")));
        return SeatbeltRuntime::profileArguments(profile->text);
    }

    core::ProcessLaunchRequest request(std::optional<QString> workingDirectory, QList<QString> arguments = {}) const
    {
        core::ProcessLaunchRequest out;
        out.executable = QStringLiteral("codex");
        out.profile = core::SandboxProfile::agent;
        out.arguments = std::move(arguments);
        out.workingDirectory = std::move(workingDirectory);
        return out;
    }

    void SetUp() override
    {
        toolchain::testing::writeStandIn(workspace.path(QStringLiteral("tools/codex")), "exit 0");
        varnel::posix::createDirectories(workspace.path(QStringLiteral("home")));
        varnel::posix::createDirectories(workspace.path(QStringLiteral("profiles")));
    }

    core::ContainmentUnavailable refusalOf(const core::ProcessLaunchRequest& request)
    {
        return expectFailure<core::ContainmentUnavailable>(
            profiles.profileFor(request, environment(), workspace.path(QStringLiteral("profiles")), std::nullopt));
    }

    // A main checkout with one commit and a linked worktree "wt" the program knows of.
    QString makeWorktree()
    {
        const auto git = toolchain::testing::runGit;
        const QString main = workspace.path(QStringLiteral("main"));
        workspace.write(QStringLiteral("main/a"), "a");
        git(main, {QStringLiteral("init"), QStringLiteral("-q")});
        git(main, {QStringLiteral("add"), QStringLiteral("a")});
        git(main, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("a")});
        git(main, {QStringLiteral("worktree"), QStringLiteral("add"), QStringLiteral("-q"), workspace.path(QStringLiteral("wt"))});
        const QString common = varnel::posix::realPath(main + QStringLiteral("/.git"));
        known.insert(varnel::posix::realPath(workspace.path(QStringLiteral("wt"))), AgentWorktree{common, QStringLiteral("wt")});
        return common;
    }

    QMap<QString, AgentWorktree> known;
    BubblewrapAgentProfiles profiles{[this](const QString& worktree) -> std::optional<AgentWorktree> {
        if (!known.contains(worktree))
            return std::nullopt;
        return known.value(worktree);
    }};
};

// "--bind a b" style triples, read as (option, source) pairs for the binds whose target is the source.
QList<QString> boundWith(const QList<QString>& arguments, const char* option)
{
    QList<QString> paths;
    for (qsizetype i = 0; i + 2 < arguments.size(); ++i)
        if (arguments.at(i) == QLatin1String(option) && arguments.at(i + 1) == arguments.at(i + 2))
            paths.append(arguments.at(i + 1));
    return paths;
}

} // namespace

TEST_F(BubblewrapAgentProfilesTest, ALaunchWithoutWorkingDirectoryWritesOnlyItsOwnState)
{
    const auto arguments = argumentsFor(request(std::nullopt, {QStringLiteral("--help")}));
    EXPECT_TRUE(boundWith(arguments, "--bind").isEmpty());
    EXPECT_TRUE(boundWith(arguments, "--bind-try").isEmpty());
    EXPECT_TRUE(boundWith(arguments, "--ro-bind-try").contains(workspace.path(QStringLiteral("home/.codex"))));
    EXPECT_FALSE(varnel::posix::statFollow(workspace.path(QStringLiteral("home/.codex"))).exists());
    EXPECT_TRUE(boundWith(arguments, "--ro-bind").contains(workspace.path(QStringLiteral("tools"))));
    EXPECT_FALSE(boundWith(arguments, "--ro-bind").contains(workspace.path(QStringLiteral("home"))));
    EXPECT_TRUE(arguments.contains(QStringLiteral("--new-session")));
    EXPECT_FALSE(arguments.contains(QStringLiteral("--chdir")));
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    ASSERT_EQ(end, arguments.size() - 5);
    EXPECT_EQ(arguments.mid(end + 1, 2), (QList<QString>{QStringLiteral("/bin/sh"), QStringLiteral("-c")}));
    EXPECT_TRUE(arguments.at(end + 3).contains(QStringLiteral("/proc/self/status")));
    EXPECT_FALSE(arguments.at(end + 3).contains(QStringLiteral("TCP-LISTEN")));
    for (const char* option : {"--unshare-user", "--disable-userns", "--unshare-net", "--unshare-pid", "--unshare-ipc", "--die-with-parent"})
        EXPECT_TRUE(arguments.mid(0, end).contains(QString::fromLatin1(option))) << option;
    const qsizetype drop = arguments.indexOf(QStringLiteral("--cap-drop"));
    ASSERT_GE(drop, 0);
    EXPECT_EQ(arguments.at(drop + 1), QStringLiteral("ALL"));
}

TEST_F(BubblewrapAgentProfilesTest, AWorktreeRunGetsItsFoldersGitAdminAndTheProxyForwarder)
{
    const QString common = makeWorktree();
    const QString main = workspace.path(QStringLiteral("main"));
    varnel::posix::createDirectories(workspace.path(QStringLiteral("shots")));

    core::ProcessLaunchRequest run = request(workspace.path(QStringLiteral("wt")), {QStringLiteral("--add-dir"), workspace.path(QStringLiteral("shots"))});
    run.terminal = true;
    const auto arguments = argumentsFor(run, 41234);
    const auto writable = boundWith(arguments, "--bind");
    for (const QString& path : {workspace.path(QStringLiteral("wt")), workspace.path(QStringLiteral("shots")),
                                common + QStringLiteral("/worktrees/wt"), workspace.path(QStringLiteral("home/.codex"))})
        EXPECT_TRUE(writable.contains(path)) << path.toStdString();
    EXPECT_TRUE(boundWith(arguments, "--bind-try").contains(common + QStringLiteral("/objects")));
    // Only the folders holding the worktree's branch "wt" are writable, with the branch beside it read-only.
    for (const char* folder : {"refs/heads", "logs/refs/heads"}) {
        EXPECT_TRUE(writable.contains(common + QLatin1Char('/') + QString::fromLatin1(folder))) << folder;
        EXPECT_TRUE(boundWith(arguments, "--ro-bind").contains(common + QLatin1Char('/') + QString::fromLatin1(folder) + QStringLiteral("/master")))
            << folder;
    }
    for (const char* folder : {"refs", "logs"})
        EXPECT_FALSE(writable.contains(common + QLatin1Char('/') + QString::fromLatin1(folder))) << folder;
    EXPECT_TRUE(boundWith(arguments, "--ro-bind").contains(common));
    const auto readOnlyLater = boundWith(arguments, "--ro-bind-try");
    for (const QString& path : {common + QStringLiteral("/config"), common + QStringLiteral("/hooks"),
                                common + QStringLiteral("/worktrees/wt/commondir"), common + QStringLiteral("/worktrees/wt/gitdir")})
        EXPECT_TRUE(readOnlyLater.contains(path)) << path.toStdString();
    const qsizetype worktreeConfig = arguments.indexOf(common + QStringLiteral("/worktrees/wt/config.worktree"));
    ASSERT_GT(worktreeConfig, 1);
    EXPECT_EQ(arguments.mid(worktreeConfig - 2, 2), (QList<QString>{QStringLiteral("--ro-bind"), QStringLiteral("/dev/null")}));
    EXPECT_TRUE(boundWith(arguments, "--ro-bind").contains(workspace.path(QStringLiteral("wt/.git"))));
    EXPECT_FALSE(writable.contains(main));

    EXPECT_FALSE(arguments.contains(QStringLiteral("--new-session")));
    const qsizetype socket = arguments.indexOf(QString::fromLatin1(BubblewrapAgentProfiles::egressSocketInside));
    ASSERT_GT(socket, 0);
    EXPECT_EQ(arguments.at(socket - 1), workspace.path(QStringLiteral("profiles/egress-41234.sock")));
    EXPECT_TRUE(varnel::posix::statNoFollow(arguments.at(socket - 1)).exists());
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    EXPECT_EQ(arguments.mid(end + 1, 2), (QList<QString>{QStringLiteral("/bin/sh"), QStringLiteral("-c")}));
    EXPECT_TRUE(arguments.at(end + 3).contains(QStringLiteral("TCP-LISTEN:41234,bind=127.0.0.1")));
    EXPECT_EQ(arguments.mid(end - 3, 3), (QList<QString>{QStringLiteral("/"), QStringLiteral("--chdir"), workspace.path(QStringLiteral("wt"))}));
}

TEST_F(BubblewrapAgentProfilesTest, WorktreePointersThatDisagreeWithTheFactsRefuseTheLaunch)
{
    const QString common = makeWorktree();
    const QString home = workspace.path(QStringLiteral("home"));
    const QString admin = common + QStringLiteral("/worktrees/wt");
    const struct {
        const char* attack;
        QString file;
        QByteArray text;
        QString named;
    } cases[] = {
        {".git names home", workspace.path(QStringLiteral("wt/.git")), ("gitdir: " + home + "\n").toUtf8(), workspace.path(QStringLiteral("wt/.git"))},
        {"commondir names home", admin + QStringLiteral("/commondir"), (home + "\n").toUtf8(), admin + QStringLiteral("/commondir")},
        {"commondir names /etc", admin + QStringLiteral("/commondir"), "/etc\n", admin + QStringLiteral("/commondir")},
        {"gitdir names another worktree", admin + QStringLiteral("/gitdir"), (home + "/.git\n").toUtf8(), admin + QStringLiteral("/gitdir")},
    };
    for (const auto& c : cases) {
        const QByteArray original = varnel::posix::readFile(c.file);
        varnel::posix::writeFileSynced(c.file, c.text);
        const QString message = refusalOf(request(workspace.path(QStringLiteral("wt")))).message();
        EXPECT_TRUE(message.startsWith(QStringLiteral("워크트리의 git 연결 정보가 이 앱의 기록과 달라"))) << c.attack;
        EXPECT_TRUE(message.endsWith(c.named)) << c.attack << ": " << message.toStdString();
        varnel::posix::writeFileSynced(c.file, original);
    }

    // A writable git folder that became a link out of the repository.
    QDir(common + QStringLiteral("/logs")).removeRecursively();
    QFile::link(home, common + QStringLiteral("/logs"));
    EXPECT_TRUE(refusalOf(request(workspace.path(QStringLiteral("wt")))).message().endsWith(common + QStringLiteral("/logs")));
    varnel::posix::removeFile(common + QStringLiteral("/logs"));

    // Facts that name another registration.
    known.first().name = QStringLiteral("../..");
    EXPECT_TRUE(refusalOf(request(workspace.path(QStringLiteral("wt")))).message().endsWith(QStringLiteral("../..")));
}

TEST_F(BubblewrapAgentProfilesTest, AnUnknownWorktreeGetsNoGitFoldersWhateverItsPointersSay)
{
    const QString common = makeWorktree();
    known.clear();
    varnel::posix::writeFileSynced(workspace.path(QStringLiteral("wt/.git")), ("gitdir: " + workspace.path(QStringLiteral("home")) + "\n").toUtf8());
    const auto arguments = argumentsFor(request(workspace.path(QStringLiteral("wt"))));
    for (const QString& argument : arguments) {
        EXPECT_FALSE(argument.startsWith(common)) << argument.toStdString();
        EXPECT_NE(argument, workspace.path(QStringLiteral("home")));
    }
}

TEST_F(BubblewrapAgentProfilesTest, RefusesAWorkingFolderThatIsOrHoldsTheHomeFolder)
{
    const QString home = workspace.path(QStringLiteral("home"));
    varnel::posix::createDirectories(workspace.path(QStringLiteral("project")));
    const struct {
        QString workingDirectory;
        QList<QString> arguments;
        QString refused;
    } cases[] = {
        {home, {}, home},
        {workspace.root(), {}, workspace.root()},
        {workspace.path(QStringLiteral("project")), {QStringLiteral("--add-dir"), home}, home},
        {workspace.path(QStringLiteral("project")), {QStringLiteral("--add-dir=") + workspace.root()}, workspace.root()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusalOf(request(c.workingDirectory, c.arguments)).message(),
                  QStringLiteral("홈 폴더이거나 홈 폴더를 담은 폴더에서는 에이전트를 실행하지 않는다: ") + varnel::posix::realPath(c.refused))
            << c.workingDirectory.toStdString();
    // Refused before anything was made for the run.
    EXPECT_FALSE(varnel::posix::statFollow(workspace.path(QStringLiteral("home/.codex"))).exists());
    EXPECT_FALSE(varnel::posix::statFollow(workspace.path(QStringLiteral("profiles/empty"))).exists());
}

TEST_F(BubblewrapAgentProfilesTest, BuildSettingsUnderWritableCachesStayReadOnly)
{
    workspace.write(QStringLiteral("home/.gradle/gradle.properties"), "org.gradle.jvmargs=-Xmx1g\n");
    workspace.write(QStringLiteral("home/.npm/.npmrc"), "x\n");
    varnel::posix::createDirectories(workspace.path(QStringLiteral("project")));
    const auto arguments = argumentsFor(request(workspace.path(QStringLiteral("project"))));
    const QString gradle = workspace.path(QStringLiteral("home/.gradle"));
    const qsizetype writable = arguments.indexOf(gradle);
    ASSERT_GT(writable, 0);
    EXPECT_EQ(arguments.at(writable - 1), QStringLiteral("--bind-try"));

    const auto readOnly = boundWith(arguments, "--ro-bind");
    EXPECT_TRUE(readOnly.contains(gradle + QStringLiteral("/gradle.properties")));
    EXPECT_TRUE(boundWith(arguments, "--ro-bind-try").contains(workspace.path(QStringLiteral("home/.npm/.npmrc"))));
    // Missing ones get placeholders, so the agent cannot create them.
    const QString empty = workspace.path(QStringLiteral("profiles/empty"));
    for (const auto& [source, target] : {std::pair{empty, gradle + QStringLiteral("/init.d")},
                                         std::pair{QStringLiteral("/dev/null"), gradle + QStringLiteral("/init.gradle")},
                                         std::pair{QStringLiteral("/dev/null"), gradle + QStringLiteral("/init.gradle.kts")}}) {
        const qsizetype at = arguments.indexOf(target);
        ASSERT_GT(at, 1) << target.toStdString();
        EXPECT_EQ(arguments.mid(at - 2, 2), (QList<QString>{QStringLiteral("--ro-bind"), source})) << target.toStdString();
        EXPECT_GT(at, writable);
    }
}
