/*
 * Runs RepositoryResolver against real folders, links and git repositories in a temporary
 * workspace. locate resolves a directory and climbs to the folder holding .git, or falls back to
 * the directory itself; a linked worktree leads on to its main checkout. The resulting key carries
 * a path for display and a key for comparison, and remoteUrlOf uses it to find the configuration
 * and read the remote from it. The environment given to the constructor sets the home folder,
 * which is not accepted as a repository.
 */
#include "workspace/repository/repository_resolver.h"

#include "base/failures.h"
#include "core/testing/temp_workspace.h"
#include "workspace/tests/support/test_git.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace varnel::workspace {
namespace {

using testing::commitAll;
using testing::initRepository;
using testing::runGit;

class RepositoryResolverTest : public varnel::testing::WorkspaceTest {
protected:
    // No home boundary unless a test sets one.
    RepositoryResolver resolver{core::EnvironmentMap{}};

    QString path(const QString& relative) const { return workspace.path(relative); }
    core::RepositoryKey keyAt(const QString& relative) const { return resolver.locate(path(relative)).key; }
    // ASSERT_TRUE needs a function returning void and leaves just this helper on failure, not the
    // calling test.
    void mkdir(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(path(relative))); }
    // The commit matters for the worktree tests: git worktree add needs a HEAD to branch from.
    void makeRepository(const QString& relative) const
    {
        initRepository(path(relative));
        workspace.write(relative + QStringLiteral("/a.txt"), "a");
        commitAll(path(relative));
    }
};

TEST_F(RepositoryResolverTest, ASubFolderBelongsToTheFolderHoldingGit)
{
    makeRepository(QStringLiteral("repo"));
    mkdir(QStringLiteral("repo/a/b"));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("repo/a")), path(QStringLiteral("link"))));

    const LocatedRepository located = resolver.locate(path(QStringLiteral("repo/a/b")));
    // directory stays the folder that was asked for, while the key names the repository above it.
    EXPECT_EQ(located.directory, path(QStringLiteral("repo/a/b")));
    EXPECT_EQ(located.key.key, path(QStringLiteral("repo")));
    EXPECT_EQ(located.key.path, path(QStringLiteral("repo")));

    // Links are resolved and segments that do not exist yet are kept.
    const LocatedRepository viaLink = resolver.locate(path(QStringLiteral("link/./missing/../later/deeper")));
    // Traced: link becomes repo/a, the dot goes away, missing and the double dot cancel out, and
    // later/deeper is appended although neither folder exists.
    EXPECT_EQ(viaLink.directory, path(QStringLiteral("repo/a/later/deeper")));
    EXPECT_EQ(viaLink.key, located.key);

    // A relative path is taken from the process's current folder. That is shared by the whole test
    // program, so it is put back afterwards.
    const QString before = QDir::currentPath();
    QDir::setCurrent(path(QStringLiteral("repo/a")));
    EXPECT_EQ(resolver.locate(QStringLiteral("b")).directory, path(QStringLiteral("repo/a/b")));
    QDir::setCurrent(before);
}

TEST_F(RepositoryResolverTest, AFolderOutsideEveryRepositoryIsItsOwnRepository)
{
    mkdir(QStringLiteral("plain/sub"));
    EXPECT_EQ(keyAt(QStringLiteral("plain/sub")).path, path(QStringLiteral("plain/sub")));
}

TEST_F(RepositoryResolverTest, BlankDirectoryIsRefused)
{
    // Covers a null string as well as one of whitespace alone; both must raise the same error with
    // the argument's name.
    for (const QString& blank : {QString(), QStringLiteral(" \t\n")}) {
        try {
            resolver.locate(blank);
            ADD_FAILURE() << "accepted a blank directory";
        } catch (const varnel::InvalidArgumentError& error) {
            EXPECT_EQ(error.name(), QStringLiteral("directory"));
            EXPECT_EQ(error.message(), QStringLiteral("비어 있을 수 없다"));
        }
    }
}

// The home folder has its own .git, and without a boundary the climb from home/project/sub would
// end there. With the boundary the folder becomes its own repository.
TEST_F(RepositoryResolverTest, TheHomeFolderItselfIsNeverTheRepository)
{
    makeRepository(QStringLiteral("home"));
    mkdir(QStringLiteral("home/project/sub"));
    const QString sub = path(QStringLiteral("home/project/sub"));

    const RepositoryResolver withHome(core::EnvironmentMap{{"HOME", path(QStringLiteral("home"))}});
    EXPECT_EQ(withHome.locate(sub).key.path, sub);
    // The unnormalised spelling, with a double dot and a trailing slash, must still be recognised
    // as the home folder.
    const RepositoryResolver withProfile(core::EnvironmentMap{{"USERPROFILE", path(QStringLiteral("home/project/../"))}});
    EXPECT_EQ(withProfile.locate(sub).key.path, sub);
    // An empty HOME is no boundary, and USERPROFILE only stands in for an unset HOME.
    const RepositoryResolver emptyHome(core::EnvironmentMap{{"HOME", ""}, {"USERPROFILE", path(QStringLiteral("home"))}});
    // HOME is set, if empty, so USERPROFILE is not consulted and the climb reaches the home
    // folder's .git.
    EXPECT_EQ(emptyHome.locate(sub).key.path, path(QStringLiteral("home")));
    EXPECT_EQ(resolver.locate(sub).key.path, path(QStringLiteral("home")));

    // A repository below the home folder is still found.
    makeRepository(QStringLiteral("home/project"));
    // The boundary rules out the home folder itself, not what lies below it: the climb meets
    // project/.git first.
    EXPECT_EQ(withHome.locate(sub).key.path, path(QStringLiteral("home/project")));
}

TEST_F(RepositoryResolverTest, AConsistentLinkedWorktreeBelongsToItsMainCheckout)
{
    makeRepository(QStringLiteral("main"));
    // In trees/agent git writes a .git file pointing into main/.git/worktrees, so finding .git
    // there is not the end of the search.
    runGit(path(QStringLiteral("main")), {"worktree", "add", "-q", "-b", "agent", path(QStringLiteral("trees/agent"))});
    mkdir(QStringLiteral("trees/agent/src"));

    EXPECT_EQ(keyAt(QStringLiteral("trees/agent/src")).path, path(QStringLiteral("main")));
}

// A worktree is tied to its main checkout by pointers in both directions: agent/.git names the
// administrative folder, whose gitdir names agent/.git again, and commondir leads to the shared
// .git. If one of them does not fit, the worktree counts as a repository of its own.
TEST_F(RepositoryResolverTest, ALinkedWorktreeWhosePointersDisagreeIsItsOwnRepository)
{
    makeRepository(QStringLiteral("main"));
    runGit(path(QStringLiteral("main")), {"worktree", "add", "-q", "-b", "agent", path(QStringLiteral("agent"))});
    const QString admin = QStringLiteral("main/.git/worktrees/agent/");
    const QByteArray original = workspace.read(admin + QStringLiteral("gitdir"));

    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    // Each case damages one pointer and leaves the others intact, so a check that was dropped
    // shows up under its own name. The last one merely lacks the colon after gitdir.
    const Case cases[] = {
        {"back-pointer to another file", [&] { workspace.write(admin + QStringLiteral("gitdir"), path(QStringLiteral("other/.git")).toUtf8()); }},
        {"no back-pointer", [&] { workspace.write(admin + QStringLiteral("gitdir"), " \n"); }},
        {"common directory elsewhere", [&] { workspace.write(admin + QStringLiteral("commondir"), path(QStringLiteral("main")).toUtf8()); }},
        {"pointer without gitdir:", [&] { workspace.write(QStringLiteral("agent/.git"), "gitdir " + path(admin).toUtf8()); }},
    };
    for (const Case& c : cases) {
        const QByteArray dotGit = workspace.read(QStringLiteral("agent/.git"));
        const QByteArray common = workspace.read(admin + QStringLiteral("commondir"));
        c.spoil();
        EXPECT_EQ(keyAt(QStringLiteral("agent")).path, path(QStringLiteral("agent"))) << c.what;
        workspace.write(QStringLiteral("agent/.git"), dotGit);
        workspace.write(admin + QStringLiteral("commondir"), common);
        workspace.write(admin + QStringLiteral("gitdir"), original);
        // Confirms that the restore worked. Otherwise the next case could pass because of damage
        // left by this one.
        ASSERT_EQ(keyAt(QStringLiteral("agent")).path, path(QStringLiteral("main"))) << c.what;
    }
}

TEST_F(RepositoryResolverTest, AVolumeThatFoldsCaseFoldsTheKeyButNotTheDisplayPath)
{
    // A name whose case variant is the same folder is what a case-insensitive volume looks like.
    const QString name = QStringLiteral("Cafe\u0301");
    makeRepository(name);
    ASSERT_TRUE(QFile::link(path(name), path(name.toLower())));

    const core::RepositoryKey key = keyAt(name + QStringLiteral("/sub"));
    EXPECT_EQ(key.path, path(name));
    // The key is composed to the single character é and lowercased over the whole path, while path
    // keeps the spelling on disk. The sub folder asked for does not exist and does not get in the
    // way.
    EXPECT_EQ(key.key, path(QStringLiteral("caf\u00e9")).toLower());
    EXPECT_EQ(keyAt(name.toLower()).key, key.key);
}

TEST_F(RepositoryResolverTest, RemoteUrlIsReadFromTheRepositoryConfiguration)
{
    makeRepository(QStringLiteral("repo"));
    const QString repo = path(QStringLiteral("repo"));
    EXPECT_EQ(resolver.remoteUrlOf(resolver.locate(repo).key), std::nullopt);

    runGit(repo, {"remote", "add", "upstream", "https://up.example/x.git"});
    EXPECT_EQ(resolver.remoteUrlOf(resolver.locate(repo).key), QStringLiteral("https://up.example/x.git"));
    runGit(repo, {"remote", "add", "origin", "https://u:p@h/x"});
    // origin now takes precedence over upstream, and u:p is gone: the URL comes back in its
    // display form, not as configured.
    EXPECT_EQ(resolver.remoteUrlOf(resolver.locate(repo).key), QStringLiteral("https://h/x"));

    // A linked worktree's key is its main checkout's, whose configuration names the remote.
    runGit(repo, {"worktree", "add", "-q", "-b", "agent", path(QStringLiteral("agent"))});
    EXPECT_EQ(resolver.remoteUrlOf(resolver.locate(path(QStringLiteral("agent"))).key), QStringLiteral("https://h/x"));

    // A bare repository has no .git folder; its config lies directly in it. The key is built by
    // hand, so this checks the reading alone and not locate.
    runGit(path(QString()), {"init", "-q", "--bare", "bare.git"});
    runGit(path(QStringLiteral("bare.git")), {"config", "remote.origin.url", "git@host:bare.git"});
    EXPECT_EQ(resolver.remoteUrlOf(core::RepositoryKey{path(QStringLiteral("bare.git")), path(QStringLiteral("bare.git"))}),
              QStringLiteral("git@host:bare.git"));
}

// No git is run here; a .git folder with a config file is enough for the reader.
TEST_F(RepositoryResolverTest, AnOversizedConfigurationHasNoRemoteUrl)
{
    mkdir(QStringLiteral("repo/.git"));
    const QByteArray head = "[remote \"origin\"]\n\turl = https://h/x\n";
    const auto remoteOf = [&](qsizetype size) {
        // head ends with a line feed, so the padding forms one long comment line and leaves the
        // remote unchanged. size must be at least the length of head.
        workspace.write(QStringLiteral("repo/.git/config"), head + QByteArray(size - head.size(), '#'));
        return resolver.remoteUrlOf(core::RepositoryKey{path(QStringLiteral("repo")), path(QStringLiteral("repo"))});
    };
    EXPECT_EQ(remoteOf(RepositoryResolver::kConfigReadLimit), QStringLiteral("https://h/x"));
    // One byte over the limit gives no URL at all, although the remote stands in the first bytes:
    // an oversized file is refused, not read in part.
    EXPECT_EQ(remoteOf(RepositoryResolver::kConfigReadLimit + 1), std::nullopt);
}

} // namespace
} // namespace varnel::workspace
