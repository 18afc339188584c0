#include "toolchain/containment/bubblewrap_agent_profiles.h"

#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/containment/seatbelt_runtime.h"
#include "toolchain/testing/git_repository.h"
#include "toolchain/testing/stand_in.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::toolchain;
using varnel::testing::runTask;

namespace {

class BubblewrapAgentProfilesTest : public varnel::testing::WorkspaceTest {
protected:
    QList<QString> argumentsFor(const core::ProcessLaunchRequest& request, std::optional<int> port = std::nullopt)
    {
        const core::EnvironmentMap environment{{QStringLiteral("PATH"), workspace.path(QStringLiteral("tools")) + QStringLiteral(":/usr/bin")},
                                               {QStringLiteral("HOME"), workspace.path(QStringLiteral("home"))}};
        const auto profile =
            runTask(profiles.profileFor(request, environment, workspace.path(QStringLiteral("profiles")), port));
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

    BubblewrapAgentProfiles profiles;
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
    EXPECT_EQ(arguments.last(), QStringLiteral("--"));
    for (const char* option : {"--unshare-net", "--unshare-pid", "--unshare-ipc", "--die-with-parent"})
        EXPECT_TRUE(arguments.contains(QString::fromLatin1(option))) << option;
}

TEST_F(BubblewrapAgentProfilesTest, AWorktreeRunGetsItsFoldersGitAdminAndTheProxyForwarder)
{
    const auto git = toolchain::testing::runGit;
    const QString main = workspace.path(QStringLiteral("main"));
    workspace.write(QStringLiteral("main/a"), "a");
    git(main, {QStringLiteral("init"), QStringLiteral("-q")});
    git(main, {QStringLiteral("add"), QStringLiteral("a")});
    git(main, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("a")});
    git(main, {QStringLiteral("worktree"), QStringLiteral("add"), QStringLiteral("-q"), workspace.path(QStringLiteral("wt"))});
    varnel::posix::createDirectories(workspace.path(QStringLiteral("shots")));

    core::ProcessLaunchRequest run = request(workspace.path(QStringLiteral("wt")), {QStringLiteral("--add-dir"), workspace.path(QStringLiteral("shots"))});
    run.terminal = true;
    const auto arguments = argumentsFor(run, 41234);
    const QString common = varnel::posix::realPath(main + QStringLiteral("/.git"));
    const auto writable = boundWith(arguments, "--bind");
    for (const QString& path : {workspace.path(QStringLiteral("wt")), workspace.path(QStringLiteral("shots")),
                                common + QStringLiteral("/worktrees/wt"), workspace.path(QStringLiteral("home/.codex"))})
        EXPECT_TRUE(writable.contains(path)) << path.toStdString();
    const auto maybeWritable = boundWith(arguments, "--bind-try");
    for (const char* folder : {"objects", "refs", "logs"})
        EXPECT_TRUE(maybeWritable.contains(common + QLatin1Char('/') + QString::fromLatin1(folder))) << folder;
    EXPECT_TRUE(boundWith(arguments, "--ro-bind").contains(common));
    const auto readOnlyLater = boundWith(arguments, "--ro-bind-try");
    EXPECT_TRUE(readOnlyLater.contains(common + QStringLiteral("/config")));
    EXPECT_TRUE(readOnlyLater.contains(common + QStringLiteral("/hooks")));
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
