/*
 * Exercises the workspace service against real git repositories on disk. A test builds a state
 * with git directly, takes a snapshot with read(), then hands that snapshot to stage, commit or
 * push, which refuse with a failure kind when the repository has moved on. A snapshot therefore
 * has to be read again after each change to the index. The launcher records the requests, so a
 * test can assert which git commands ran, or that none did. Results are mostly checked by asking
 * git itself rather than by relying on what the service reports.
 */
#include "source_control_app/git/git_workspace_service.h"

#include "base/testing/run_task.h"
#include "source_control_app/tests/support/git_workspace_fixture.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace varnel::source_control_app {
namespace {

using varnel::testing::runTask;

// Adds a readable view of the recorded launches to the shared fixture. Tests clear
// launcher->requests just before the call they examine, so that commands of an earlier read() do
// not count.
class GitWorkspaceServiceTest : public testing::GitWorkspaceFixture {
protected:
    // The git commands the service ran, without the fixed leading options.
    QList<QList<QString>> commands() const
    {
        QList<QList<QString>> out;
        // Five leading arguments are dropped from each request, which puts the git verb at index
        // 0. If the service gains or loses a fixed option, this number has to change with it.
        for (const core::ProcessLaunchRequest& request : launcher->requests)
            out.append(request.arguments.mid(5));
        return out;
    }
    bool ran(const QString& verb) const
    {
        for (const QList<QString>& command : commands())
            if (command.value(0) == verb)
                return true;
        return false;
    }
};

// b.txt is committed and left alone, so it must stay out of the staged list, while one changed and
// one new file must both appear. The directory name with a space checks that paths come back whole
// and unquoted.
TEST_F(GitWorkspaceServiceTest, ReadsBranchHeadStagedChangesAndPushTarget)
{
    initRepository();
    addRemote();
    write("a.txt", "one\n");
    write("b.txt", "one\n");
    const QString head = commitAll();
    write("a.txt", "two\n");
    write("new dir/c.txt", "new\n");
    git({"add", "a.txt", "new dir/c.txt"});

    auto service = this->service();
    const GitWorkspaceSnapshot snapshot = read(*service);
    EXPECT_EQ(snapshot.branch, QStringLiteral("main"));
    EXPECT_EQ(snapshot.head, head);
    EXPECT_EQ(snapshot.staged, (QList<QString>{"a.txt", "new dir/c.txt"}));
    EXPECT_FALSE(snapshot.unmerged);
    EXPECT_TRUE(snapshot.stagedRaw.startsWith(QLatin1Char(':')));
    // In NUL-separated raw output an entry is its colon-led metadata, a NUL, the path and another
    // NUL. Two staged files thus give 2 x 2 = 4.
    EXPECT_EQ(snapshot.stagedRaw.count(QChar(u'\0')), 4);
    // No upstream configured: origin and the branch of the same name.
    ASSERT_TRUE(snapshot.pushTarget);
    EXPECT_EQ(*snapshot.pushTarget, (GitPushTarget{"origin", "refs/heads/main", {remote()}}));
    EXPECT_EQ(snapshot.pushTarget->label(), QStringLiteral("origin/main"));
}

// A folder outside any repository is recognised before git is launched, hence the empty request
// list.
TEST_F(GitWorkspaceServiceTest, FailsWithNotRepositoryWithoutGitButReadsALinkedWorktree)
{
    QDir().mkpath(path("plain"));
    EXPECT_EQ(failureOf(service(path("plain"))->read()), GitWriteFailureKind::notRepository);
    EXPECT_TRUE(launcher->requests.isEmpty());

    initRepository();
    write("a.txt", "a");
    const QString head = commitAll();
    git({"worktree", "add", "-q", "-b", "side", path("linked")});
    // In a linked worktree .git is a file that points to the main repository, not a directory. The
    // assertion makes sure the setup really produced that form, since a check for a .git directory
    // would reject it.
    ASSERT_TRUE(QFileInfo(path("linked/.git")).isFile());
    const GitWorkspaceSnapshot snapshot = read(*service(path("linked")));
    EXPECT_EQ(snapshot.branch, QStringLiteral("side"));
    EXPECT_EQ(snapshot.head, head);
}

// Covers a branch with no commit yet, where there is no HEAD to compare with, to restore from or
// to use as a parent.
TEST_F(GitWorkspaceServiceTest, StagesUnstagesAndCommitsTheRootCommitOfAnEmptyRepository)
{
    initRepository();
    write("a.txt", "a");
    write("b.txt", "b");
    auto service = this->service();
    GitWorkspaceSnapshot snapshot = read(*service);
    EXPECT_EQ(snapshot.head, std::nullopt);
    EXPECT_TRUE(snapshot.staged.isEmpty());

    runTask(service->stage(snapshot, "a.txt", false));
    // Staging changes the index, so the old snapshot would be refused as changed on the next call.
    // Each write is followed by a fresh read.
    snapshot = read(*service);
    runTask(service->stage(snapshot, "b.txt", false));
    snapshot = read(*service);
    EXPECT_EQ(snapshot.staged, (QList<QString>{"a.txt", "b.txt"}));

    launcher->requests.clear();
    runTask(service->stage(snapshot, "b.txt", true));
    // Without a HEAD there is nothing to restore the index entry from, so unstaging removes the
    // entry instead. The --cached option limits that to the index, and the file itself must still
    // exist afterwards.
    EXPECT_TRUE(commands().contains(QList<QString>{"rm", "--cached", "--force", "--", "b.txt"}));
    snapshot = read(*service);
    EXPECT_EQ(snapshot.staged, (QList<QString>{"a.txt"}));
    EXPECT_TRUE(QFile::exists(repo() + "/b.txt"));

    const GitCommitted committed = runTask(service->commit(snapshot, "first"));
    EXPECT_EQ(committed.files, 1);
    EXPECT_EQ(committed.snapshot.head, git({"rev-parse", "HEAD"}));
    EXPECT_EQ(committed.snapshot.branch, QStringLiteral("main"));
    EXPECT_TRUE(committed.snapshot.staged.isEmpty());
    // rev-list --parents prints a commit followed by its parents. Output equal to the bare head id
    // therefore proves that the commit has no parent.
    EXPECT_EQ(git({"rev-list", "--parents", "-n", "1", "HEAD"}), *committed.snapshot.head);
}

// The counterpart of unstaging in an empty repository: with a HEAD the index entry is put back to
// the committed version, so a.txt stays tracked and merely stops being staged.
TEST_F(GitWorkspaceServiceTest, UnstagesWithRestoreOnceThereIsAHead)
{
    initRepository();
    write("a.txt", "a");
    commitAll();
    write("a.txt", "changed");
    git({"add", "a.txt"});
    auto service = this->service();
    const GitWorkspaceSnapshot snapshot = read(*service);
    launcher->requests.clear();
    runTask(service->stage(snapshot, "a.txt", true));
    EXPECT_TRUE(commands().contains(QList<QString>{"restore", "--staged", "--", "a.txt"}));
    EXPECT_TRUE(read(*service).staged.isEmpty());
}

// With HEAD detached there is no branch name, and so no target to derive from one. Commit reports
// the detached state, while push reports the missing target as remoteMissing.
TEST_F(GitWorkspaceServiceTest, ADetachedHeadHasNoBranchNorTargetAndRefusesCommitAndPush)
{
    initRepository();
    addRemote();
    write("a.txt", "a");
    commitAll();
    git({"checkout", "-q", "--detach"});
    write("a.txt", "b");
    git({"add", "a.txt"});
    auto service = this->service();
    const GitWorkspaceSnapshot snapshot = read(*service);
    EXPECT_EQ(snapshot.branch, std::nullopt);
    EXPECT_EQ(snapshot.pushTarget, std::nullopt);
    EXPECT_EQ(failureOf(service->commit(snapshot, "x")), GitWriteFailureKind::detached);
    EXPECT_EQ(failureOf(service->push(snapshot)), GitWriteFailureKind::remoteMissing);
}

// Walks one repository through several upstream settings. Each read must pick up the current
// configuration, as the same service object is used throughout.
TEST_F(GitWorkspaceServiceTest, TargetsTheConfiguredUpstreamAndNoneForALocalOne)
{
    initRepository();
    addRemote();
    write("a.txt", "a");
    commitAll();
    auto service = this->service();
    git({"config", "branch.main.remote", "origin"});
    // The upstream branch is named differently from the local one, so a result of trunk shows that
    // the configuration wins over the same-name default.
    git({"config", "branch.main.merge", "refs/heads/trunk"});
    EXPECT_EQ(read(*service).pushTarget, (GitPushTarget{"origin", "refs/heads/trunk", {remote()}}));

    // A configured upstream that is not a branch gives no target at all. It does not fall back to
    // origin and the local name, although origin still exists here.
    git({"config", "branch.main.merge", "refs/tags/v1"});
    EXPECT_EQ(read(*service).pushTarget, std::nullopt);

    // Git uses a dot as the remote name for the repository itself, so this upstream is a local
    // branch and there is nowhere to push.
    git({"config", "branch.main.remote", "."});
    git({"config", "branch.main.merge", "refs/heads/main"});
    EXPECT_EQ(read(*service).pushTarget, std::nullopt);

    // With neither a configured remote nor an origin, the default has nothing to resolve to
    // either.
    git({"config", "--unset", "branch.main.remote"});
    git({"remote", "remove", "origin"});
    EXPECT_EQ(read(*service).pushTarget, std::nullopt);
}

// Both directions of stage are tried with each path, because the path has to be checked before the
// service chooses between adding and unstaging. The empty request list shows that the refusal
// comes before any launch, including the re-read of the index.
TEST_F(GitWorkspaceServiceTest, RefusesUnsafePathsWithoutRunningGit)
{
    initRepository();
    auto service = this->service();
    const GitWorkspaceSnapshot snapshot = read(*service);
    launcher->requests.clear();
    for (const QString& path : {QStringLiteral(".git/config"), QStringLiteral("../x"), QStringLiteral("/abs"),
                                QStringLiteral("C:\\x"), QString()}) {
        EXPECT_EQ(failureOf(service->stage(snapshot, path, false)), GitWriteFailureKind::changed) << path.toStdString();
        EXPECT_EQ(failureOf(service->stage(snapshot, path, true)), GitWriteFailureKind::changed) << path.toStdString();
    }
    EXPECT_TRUE(launcher->requests.isEmpty());
}

// isSafePath is static, so it is tested without a repository. It judges the text of the path
// alone, and Windows forms such as drive letters and backslashes are refused on every platform.
TEST(GitWorkspaceServicePath, TellsSafeWorkspacePathsFromUnsafeOnes)
{
    for (const char* unsafe : {"", ".", "./", "a/..", ".git", ".git/config", "./.git/hooks/pre-commit", "/etc/passwd",
                               "\\server\\share", "C:\\x", "c:/x", "C:", "../x", "a/../../b", "a\\..\\b", "..\\x"})
        EXPECT_FALSE(GitWorkspaceService::isSafePath(QString::fromUtf8(unsafe))) << unsafe;
    // A NUL ends a C string, so a process argument holding this path would be cut to "a" and name
    // another file.
    EXPECT_FALSE(GitWorkspaceService::isSafePath(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")));
    // Only whole components matter: "..a" and "a..b" contain dots but do not climb, and
    // ".gitignore" merely starts like ".git". "C" is an ordinary name as long as no colon follows
    // it.
    for (const char* safe : {"a.txt", "src/main.cpp", ".gitignore", ".github/workflows/ci.yml", "..a", "a..b", "dir/.git-x",
                             "C", "한글 파일.txt"})
        EXPECT_TRUE(GitWorkspaceService::isSafePath(QString::fromUtf8(safe))) << safe;
}

// The limit is tested from both sides: 4096 code units commit, 4097 are refused. Blank, empty and
// NUL-holding messages are refused with the same kind.
TEST_F(GitWorkspaceServiceTest, AcceptsCommitMessagesOfOneTo4096CodeUnitsAndCommitsThemTrimmed)
{
    initRepository();
    write("a.txt", "a");
    commitAll();
    auto service = this->service();
    const QString longest(4096, QLatin1Char('m'));
    for (const QString& refused : {QString(4097, QLatin1Char('m')), QStringLiteral("   "), QString(),
                                   QStringLiteral("fix") + QChar(u'\0') + QStringLiteral("more")}) {
        // The hex text differs in each round and from the committed "a", so there is always
        // something staged and the refusal can only be due to the message.
        write("a.txt", refused.toUtf8().toHex());
        git({"add", "a.txt"});
        EXPECT_EQ(failureOf(service->commit(read(*service), refused)), GitWriteFailureKind::message);
    }
    // Commits the change staged in the last refused round, which is still in the index because
    // none of the refusals touched it.
    runTask(service->commit(read(*service), longest));
    EXPECT_EQ(git({"log", "-1", "--format=%B"}), longest);

    write("a.txt", "trimmed");
    git({"add", "a.txt"});
    // Whitespace goes from the two ends only. The blank line and the space before "body" are
    // inside the message and must survive.
    runTask(service->commit(read(*service), "  \n subject line\n\n body  \n\n"));
    EXPECT_EQ(git({"log", "-1", "--format=%B"}), QStringLiteral("subject line\n\n body"));
}

TEST_F(GitWorkspaceServiceTest, AFailingHookLeavesHeadAndMapsItsOutput)
{
    initRepository();
    write("a.txt", "a");
    const QString head = commitAll();
    // No signing takes place: the hook prints the text of a signing failure and exits with 1. That
    // is enough for the identity kind, since the kind is derived from what git and its hooks
    // print.
    writeHook("pre-commit", "echo 'error: gpg failed to sign the data' >&2\nexit 1\n");
    write("a.txt", "b");
    git({"add", "a.txt"});
    auto service = this->service();
    EXPECT_EQ(failureOf(service->commit(read(*service), "x")), GitWriteFailureKind::identity);
    EXPECT_EQ(git({"rev-parse", "HEAD"}), head);
}

// git is told to take the author from its settings alone, as it must on a machine whose host name
// gives no mail domain; the failure then names the settings that are unset.
TEST_F(GitWorkspaceServiceTest, ACommitWithoutAnAuthorNamesTheUnsetSettings)
{
    initRepository();
    write("a.txt", "a");
    const QString head = commitAll();
    git({"config", "user.useConfigOnly", "true"});
    // A null entry means the setting stays unset. The gap holds a flag for the name, then one for
    // the mail address, and true means missing, so {"Tester", nullptr} expects {false, true}.
    const struct {
        const char* name;
        const char* email;
        GitIdentityGap gap;
    } cases[] = {{nullptr, nullptr, {true, true}}, {"Tester", nullptr, {false, true}}, {nullptr, "tester@example.com", {true, false}}};
    int round = 0;
    for (const auto& settings : cases) {
        SCOPED_TRACE(round);
        // Set first, so that the unset always finds the key: git fails the unset of an absent one.
        for (const auto& [key, value] : {std::pair{"user.name", settings.name}, std::pair{"user.email", settings.email}}) {
            git({"config", key, "set"});
            if (value)
                git({"config", key, value});
            else
                git({"config", "--unset", key});
        }
        // The counter gives the file new content each round. As every commit fails, HEAD keeps the
        // first version and the staged change is never empty.
        write("a.txt", QByteArray::number(++round));
        git({"add", "a.txt"});
        auto service = this->service();
        // Compares the whole failure instead of its kind alone, because the kind is identity in
        // all rounds and only the gap tells them apart.
        const GitWriteFailure failure = varnel::testing::expectFailure<GitWriteFailure>(service->commit(read(*service), "x"));
        EXPECT_EQ(failure, GitWriteFailure(GitWriteFailureKind::identity, settings.gap));
        EXPECT_EQ(git({"rev-parse", "HEAD"}), head);
    }
}

TEST_F(GitWorkspaceServiceTest, RefusesACommitWhenTheStagedChangesMovedSinceTheSnapshot)
{
    initRepository();
    write("a.txt", "a");
    const QString head = commitAll();
    write("a.txt", "b");
    write("b.txt", "b");
    git({"add", "a.txt"});
    auto service = this->service();
    const GitWorkspaceSnapshot snapshot = read(*service);
    // Adds a second file behind the snapshot's back. Committing now would include b.txt, which the
    // snapshot never listed, and even unstaging the untouched a.txt is refused.
    git({"add", "b.txt"});
    EXPECT_EQ(failureOf(service->commit(snapshot, "x")), GitWriteFailureKind::changed);
    EXPECT_EQ(failureOf(service->stage(snapshot, "a.txt", true)), GitWriteFailureKind::changed);
    EXPECT_EQ(git({"rev-parse", "HEAD"}), head);
}

// The remote already has main, so one new commit gives a count of 1. Pushing again sends nothing
// and is reported through the upToDate flag, with no count.
TEST_F(GitWorkspaceServiceTest, PushesCountsCommitsAndTellsAnUpToDateRemote)
{
    pushedRepository();
    write("a.txt", "b");
    git({"add", "a.txt"});
    auto service = this->service();
    const GitCommitted committed = runTask(service->commit(read(*service), "second"));

    const GitPushed pushed = runTask(service->push(committed.snapshot));
    EXPECT_EQ(pushed, (GitPushed{committed.snapshot, 1, false}));
    EXPECT_EQ(git({"rev-parse", "main"}, remote()), *committed.snapshot.head);

    const GitPushed again = runTask(service->push(read(*service)));
    EXPECT_TRUE(again.upToDate);
    EXPECT_EQ(again.commits, std::nullopt);
}

TEST_F(GitWorkspaceServiceTest, PushesTheSnapshotsCommitNotTheBranchAndRefusesAMovedRepository)
{
    initRepository();
    addRemote();
    write("a.txt", "a");
    commitAll();
    auto service = this->service();
    const GitWorkspaceSnapshot before = read(*service);
    write("a.txt", "b");
    commitAll();
    // The branch gained a commit after the snapshot was read, so the push must be refused rather
    // than send either commit. The missing ref file in the bare remote shows that nothing arrived.
    EXPECT_EQ(failureOf(service->push(before)), GitWriteFailureKind::changed);
    EXPECT_FALSE(QFile::exists(remote() + "/refs/heads/main"));
}

// The remote has no feature branch yet, so there is no earlier position to count from. The absent
// count must not be mistaken for an up-to-date remote.
TEST_F(GitWorkspaceServiceTest, AFirstPushOfANewBranchHasNoCount)
{
    pushedRepository();
    git({"checkout", "-q", "-b", "feature"});
    write("a.txt", "feature");
    commitAll();
    auto service = this->service();
    const GitWorkspaceSnapshot snapshot = read(*service);
    ASSERT_EQ(snapshot.pushTarget, (GitPushTarget{"origin", "refs/heads/feature", {remote()}}));
    const GitPushed pushed = runTask(service->push(snapshot));
    EXPECT_EQ(pushed.commits, std::nullopt);
    EXPECT_FALSE(pushed.upToDate);
    EXPECT_EQ(git({"rev-parse", "feature"}, remote()), *snapshot.head);
}

TEST_F(GitWorkspaceServiceTest, PushesToEveryPushUrlWithoutACount)
{
    pushedRepository();
    const QString second = path("second.git");
    git({"init", "-q", "--bare", "-b", "main", second}, dir_.path());
    // Gives the second remote the same main as the first. Otherwise its push would be a first
    // push, which has no count anyway, and the test would not show that several URLs are the
    // reason.
    git({"push", "-q", second, "main"});
    // Once a push URL is set, git no longer pushes to the fetch URL. The original remote therefore
    // has to be added explicitly next to the second one.
    git({"remote", "set-url", "--add", "--push", "origin", remote()});
    git({"remote", "set-url", "--add", "--push", "origin", second});
    write("a.txt", "b");
    const QString head = commitAll();
    auto service = this->service();
    const GitWorkspaceSnapshot snapshot = read(*service);
    ASSERT_EQ(snapshot.pushTarget->urls, (QList<QString>{remote(), second}));
    EXPECT_EQ(snapshot.pushTarget->githubUri(), std::nullopt);
    const GitPushed pushed = runTask(service->push(snapshot));
    EXPECT_EQ(pushed.commits, std::nullopt);
    EXPECT_EQ(git({"rev-parse", "main"}, remote()), head);
    EXPECT_EQ(git({"rev-parse", "main"}, second), head);
}

TEST_F(GitWorkspaceServiceTest, DecodesAPathOfInvalidUtf8WithReplacementCharacters)
{
    initRepository();
    // The byte 0xE9 followed by a dot is not valid UTF-8. The name is built as bytes and opened
    // with the system call, because a QString could not carry that byte to the file system
    // unchanged.
    const QByteArray name = QFile::encodeName(repo()) + "/caf\xe9.txt";
    const int fd = ::open(name.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // Adds everything instead of naming the file, which would mean passing the invalid name
    // through a QString argument.
    git({"add", "-A"});
    const GitWorkspaceSnapshot snapshot = read(*service());
    EXPECT_EQ(snapshot.staged, (QList<QString>{QStringLiteral("caf\uFFFD.txt")}));
}

} // namespace
} // namespace varnel::source_control_app
