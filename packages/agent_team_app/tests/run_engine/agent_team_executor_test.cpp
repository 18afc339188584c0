/*
 * Runs AgentTeamExecutor against real git repositories in a temporary folder and checks which
 * worktrees it creates, refuses to touch, backs up or removes. The fixture commits a small
 * repository on main and gives the executor a recording launcher, so a test can look at the result
 * on disk and at the commands the executor started. A typical test lets prepare create a worktree,
 * changes it through runGit or the file system, and then asks for its removal. Many refusals are
 * compared as exact message texts, so rewording one in the executor breaks these tests.
 */
#include "agent_team_app/run_engine/agent_team_executor.h"

#include "agent_team_app/run_engine/worktree_has_changes.h"
#include "agent_team_app/testing/bare_team_launcher.h"
#include "agent_team_app/testing/recording_team_launcher.h"
#include "base/failures.h"
#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "toolchain/testing/git_repository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using varnel::testing::runTask;
using varnel::toolchain::testing::runGit;

namespace {

class AgentTeamExecutorTest : public ::testing::Test {
protected:
    AgentTeamExecutorTest()
    {
        // The worktrees folder is a sibling of the repository, not inside it; otherwise prepared
        // worktrees would show up as untracked files there.
        repository = dir.path() + QStringLiteral("/repo");
        worktrees = dir.path() + QStringLiteral("/team/worktrees");
        QDir().mkpath(repository);
        // Naming the branch keeps the tests independent of git's configured default; a later test
        // checks out main by name.
        runGit(repository, {QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main")});
        // The repository's own identity: stash commits are made by the program's git, not the test's.
        runGit(repository, {QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("t")});
        runGit(repository, {QStringLiteral("config"), QStringLiteral("user.email"), QStringLiteral("t@example.com")});
        // These patterns separate two rules: ignored files do not stop inspect, but they do count
        // as content that an unforced removal would lose.
        write(repository, QStringLiteral(".gitignore"), "build/\n*.log\n");
        write(repository, QStringLiteral("src/main.txt"), "main\n");
        runGit(repository, {QStringLiteral("add"), QStringLiteral(".")});
        runGit(repository, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("first")});
        // The fixture keeps its own reference, because the options are moved into the executor
        // while tests still read and clear launcher->runs.
        launcher = std::make_shared<agent_team_app::testing::RecordingTeamLauncher>(agent_team_app::testing::bareTeamLauncher(QStringLiteral("/usr/bin:/bin")));
        AgentTeamExecutor::Options options;
        options.launcher = launcher;
        options.worktrees = worktrees;
        executor = std::make_unique<AgentTeamExecutor>(std::move(options));
    }

    // Missing parent folders are created first, so callers can name nested files such as
    // build/cache.bin directly.
    static void write(const QString& folder, const QString& relative, const QByteArray& bytes)
    {
        const QString path = folder + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        posix::writeFileSynced(path, bytes);
    }
    // The id is fixed so that branch names and paths are predictable. The base is whatever HEAD is
    // at the moment of the call, so a test that commits later must take its snapshot first.
    TeamRunSnapshot run() const
    {
        TeamRunSnapshot snapshot;
        snapshot.id = QStringLiteral("1700000000000000-1");
        snapshot.repositoryPath = repository;
        snapshot.baseSha = runGit(repository, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")});
        return snapshot;
    }
    // Completed, because removal refuses a running task. Without a worktree path or branch it
    // stands for a task that was never prepared.
    TeamTaskSnapshot task(const QString& id = QStringLiteral("task-1")) const
    {
        TeamTaskSnapshot snapshot;
        snapshot.id = id;
        snapshot.status = TeamTaskStatus::completed;
        return snapshot;
    }
    // A task whose worktree was prepared.
    TeamTaskSnapshot prepared(const QString& id = QStringLiteral("task-1"))
    {
        // prepare returns the path and branch instead of changing the snapshot, so they are copied
        // in here for the removal calls.
        const AgentTeamExecutor::TaskWorktree made = runTask(executor->prepare(run(), task(id)));
        return task(id).copyWith({.worktreePath = made.path, .branch = made.branch});
    }
    // Turns a refusal into text that EXPECT_EQ can compare. Only VarnelError is caught; any other
    // exception escapes and fails the test.
    template <class T>
    QString failureOf(QCoro::Task<T> work)
    {
        try {
            runTask(std::move(work));
        } catch (const VarnelError& error) {
            return error.text();
        }
        // An unexpected success gives this text, which then shows up as an ordinary mismatch
        // against the expected message.
        return QStringLiteral("no failure");
    }

    // Declared first and so destroyed last: the folder still exists while the executor and
    // launcher are torn down.
    QTemporaryDir dir;
    QString repository;
    QString worktrees;
    std::shared_ptr<agent_team_app::testing::RecordingTeamLauncher> launcher;
    std::unique_ptr<AgentTeamExecutor> executor;
};

TEST_F(AgentTeamExecutorTest, InspectGivesTheTopLevelAndRefusesChanges)
{
    const QString head = runGit(repository, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")});
    write(repository, QStringLiteral("build/out.bin"), "ignored");
    write(repository, QStringLiteral("debug.log"), "ignored");
    // Asked from the src subfolder, inspect must still answer with the repository's top level. The
    // two ignored files written above must not count as changes.
    const AgentTeamExecutor::RunBase base = runTask(executor->inspect(repository + QStringLiteral("/src")));
    EXPECT_EQ(base, (AgentTeamExecutor::RunBase{head, repository}));

    write(repository, QStringLiteral("src/new.txt"), "untracked");
    EXPECT_EQ(failureOf(executor->inspect(repository)), QStringLiteral("Bad state: 커밋하지 않은 변경이 있습니다. 커밋하거나 보관한 뒤 시작하세요."));
    // The untracked file goes first, so that the second refusal can only come from the modified
    // tracked file.
    QFile::remove(repository + QStringLiteral("/src/new.txt"));
    write(repository, QStringLiteral("src/main.txt"), "changed\n");
    EXPECT_EQ(failureOf(executor->inspect(repository)), QStringLiteral("Bad state: 커밋하지 않은 변경이 있습니다. 커밋하거나 보관한 뒤 시작하세요."));

    const QString empty = dir.path() + QStringLiteral("/empty");
    QDir().mkpath(empty);
    // A repository without commits has no HEAD to resolve, so rev-parse fails. Only the start and
    // the final newline are checked, as the words between are git's own.
    runGit(empty, {QStringLiteral("init"), QStringLiteral("-q")});
    const QString failure = failureOf(executor->inspect(empty));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Bad state: Git rev-parse: fatal: "))) << failure.toStdString();
    EXPECT_TRUE(failure.endsWith(QLatin1Char('\n'))) << "standard error as it came";
}

TEST_F(AgentTeamExecutorTest, PrepareAddsTheTaskBranchAndWorktreeAtTheBase)
{
    // Taken before the second commit: baseSha is the first commit while main has moved on to
    // "later". A worktree made from the current HEAD would fail the checks below.
    const TeamRunSnapshot base = run();
    write(repository, QStringLiteral("src/later.txt"), "later\n");
    runGit(repository, {QStringLiteral("add"), QStringLiteral(".")});
    runGit(repository, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("later")});

    const AgentTeamExecutor::TaskWorktree made = runTask(executor->prepare(base, task()));
    // Run id and task id appear in both the branch and the folder, which keeps equal task ids of
    // different runs apart.
    EXPECT_EQ(made.branch, QStringLiteral("varnel/team/1700000000000000-1/task-1"));
    EXPECT_EQ(made.path, worktrees + QStringLiteral("/1700000000000000-1/task-1"));
    EXPECT_EQ(runGit(made.path, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")}), base.baseSha);
    EXPECT_EQ(runGit(made.path, {QStringLiteral("branch"), QStringLiteral("--show-current")}), made.branch);
    EXPECT_FALSE(QFileInfo::exists(made.path + QStringLiteral("/src/later.txt")));
}

TEST_F(AgentTeamExecutorTest, PrepareRefusesAnythingAlreadyAtTheWorktreePlaceWithoutCallingGit)
{
    const QString place = worktrees + QStringLiteral("/1700000000000000-1/task-1");
    const QString elsewhere = dir.path() + QStringLiteral("/elsewhere");
    // The first round puts a real folder at the place, the second a link to nothing.
    // QFileInfo::exists follows links and reports false for a dangling one, so an existence check
    // built on it alone would miss the second round.
    for (const bool danglingLink : {false, true}) {
        QDir().mkpath(QFileInfo(place).path());
        if (danglingLink)
            ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(place).constData()), 0);
        else
            QDir().mkpath(place);
        // Cleared in each round so that only this prepare is counted. The run() call below also
        // uses git, but through runGit, which the launcher does not record.
        launcher->runs.clear();
        EXPECT_EQ(failureOf(executor->prepare(run(), task())), QStringLiteral("Bad state: 작업 폴더가 이미 있습니다: ") + place);
        EXPECT_TRUE(launcher->runs.isEmpty());
        // Creating a worktree through the link would have made its target appear.
        EXPECT_FALSE(QFileInfo::exists(elsewhere));
        // The place has to be empty again after the folder round, or symlink would fail in the
        // next one.
        if (danglingLink)
            posix::removeFile(place);
        else
            QDir(place).removeRecursively();
    }
}

TEST_F(AgentTeamExecutorTest, RemovalRefusesWhatItMustNotRemove)
{
    const TeamTaskSnapshot made = prepared();
    const QString path = *made.worktreePath;
    EXPECT_EQ(failureOf(executor->checkWorktreeRemoval(run(), made.copyWith({.status = TeamTaskStatus::running}))),
              QStringLiteral("Bad state: 실행 중인 작업을 먼저 중지해 주세요."));
    // A task without a worktree path is no error: the answer is simply that there is nothing to
    // remove.
    EXPECT_FALSE(runTask(executor->checkWorktreeRemoval(run(), task())));
    // The repository's main folder is itself in git's worktree list, so being listed there is not
    // enough to be removable.
    EXPECT_EQ(failureOf(executor->checkWorktreeRemoval(run(), made.copyWith({.worktreePath = repository}))),
              QStringLiteral("Bad state: 이 앱이 만든 워크트리만 정리할 수 있습니다."));

    runGit(repository, {QStringLiteral("worktree"), QStringLiteral("lock"), path});
    // The last two arguments are force and preserve. Force does not override a lock.
    EXPECT_EQ(failureOf(executor->removeWorktree(run(), made, true, false)),
              QStringLiteral("Bad state: 잠긴 워크트리는 정리할 수 없습니다. 잠금을 먼저 해제해 주세요."));
    // Unlocked again so that the next refusal has to come from the changed path and not from the
    // lock.
    runGit(repository, {QStringLiteral("worktree"), QStringLiteral("unlock"), path});

    // The folder replaced by a link to a copy elsewhere.
    const QString moved = dir.path() + QStringLiteral("/moved");
    // Git still has the old path registered, but that path now leads to another folder. Removal
    // must stop at the link and leave the files behind it alone.
    ASSERT_TRUE(QDir().rename(path, moved));
    ASSERT_EQ(::symlink(QFile::encodeName(moved).constData(), QFile::encodeName(path).constData()), 0);
    EXPECT_EQ(failureOf(executor->removeWorktree(run(), made, true, false)), QStringLiteral("Bad state: 워크트리 경로가 변경되어 정리할 수 없습니다."));
    EXPECT_TRUE(QFileInfo::exists(moved + QStringLiteral("/src/main.txt")));

    // Unregistered but present: kept. Unregistered and gone: nothing to do, git removes nothing.
    posix::removeFile(path);
    // With the folder gone, prune drops git's registration. Creating the folder again then gives a
    // place that exists but is unknown to git.
    runGit(repository, {QStringLiteral("worktree"), QStringLiteral("prune")});
    QDir().mkpath(path);
    write(path, QStringLiteral("keep.txt"), "mine");
    EXPECT_EQ(failureOf(executor->removeWorktree(run(), made, true, false)),
              QStringLiteral("Bad state: 등록된 워크트리가 아니므로 폴더를 삭제하지 않았습니다."));
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/keep.txt")));
    QDir(path).removeRecursively();
    // Clearing here limits the count to the next call. It may look at the worktree list, but must
    // not go on to start a removal command.
    launcher->runs.clear();
    EXPECT_EQ(runTask(executor->removeWorktree(run(), made, false, false)), std::nullopt);
    ASSERT_EQ(launcher->runs.size(), 1);
    EXPECT_TRUE(launcher->runs.first().arguments.contains(QStringLiteral("list"))) << "only the worktree list";
}

TEST_F(AgentTeamExecutorTest, ChangesAreRefusedBackedUpOrForcedAndTheBranchStays)
{
    struct Case {
        const char* name;
        bool force;
        bool preserve;
    };
    int index = 0;
    // The three cases use task-1, task-2 and task-3 in this order, so their branches and folders
    // do not collide. The backup check further down names task-2 for that reason, so reordering
    // the cases breaks it.
    for (const Case& c : {Case{"refused", false, false}, Case{"backed up", false, true}, Case{"forced", true, false}}) {
        SCOPED_TRACE(c.name);
        const TeamTaskSnapshot made = prepared(QStringLiteral("task-%1").arg(++index));
        const QString path = *made.worktreePath;
        // The agent's commit on its branch, then only an ignored file and an untracked one left.
        write(path, QStringLiteral("src/agent.txt"), "agent\n");
        runGit(path, {QStringLiteral("add"), QStringLiteral(".")});
        runGit(path, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("agent")});
        // The branch now holds a commit that main lacks, which makes its survival after the
        // removal worth checking.
        const QString agentCommit = runGit(path, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")});
        write(path, QStringLiteral("build/cache.bin"), "ignored");
        // The name has a space and non-ASCII letters, which git may quote in its listings. Only
        // the backup case writes it, so the refused case reports exactly one line.
        if (c.preserve)
            write(path, QStringLiteral("notes 한글.txt"), "untracked");

        // Caught by type rather than through failureOf, because the test also needs the list of
        // changed files that this exception carries.
        if (!c.force && !c.preserve) {
            try {
                runTask(executor->removeWorktree(run(), made, false, false));
                FAIL() << "removed a changed worktree";
            } catch (const WorktreeHasChanges& changes) {
                EXPECT_EQ(changes.text(), WorktreeHasChanges::message());
                // Git status marks ignored files with "!!". One ignored file is therefore enough
                // to refuse a removal that is neither forced nor backed up.
                EXPECT_EQ(changes.lines(), QList<QString>{QStringLiteral("!! build/cache.bin")});
            }
            EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/build/cache.bin")));
            continue;
        }
        const std::optional<QString> backup = runTask(executor->removeWorktree(run(), made, c.force, c.preserve));
        EXPECT_FALSE(QFileInfo::exists(path));
        // Removing the worktree must leave the branch at the agent's last commit, with or without
        // a backup.
        EXPECT_EQ(runGit(repository, {QStringLiteral("rev-parse"), *made.branch}), agentCommit);
        if (!c.preserve) {
            EXPECT_EQ(backup, std::nullopt);
            continue;
        }
        ASSERT_TRUE(backup);
        EXPECT_TRUE(backup->startsWith(QStringLiteral("refs/varnel/worktree-backups/1700000000000000-1/task-2/")));
        // The stash brings back the ignored and the untracked file.
        const QString check = dir.path() + QStringLiteral("/check");
        // The original folder is gone, so the backup is applied in a fresh worktree at the same
        // commit it was based on. That worktree is detached and does not touch the agent's branch.
        runGit(repository, {QStringLiteral("worktree"), QStringLiteral("add"), QStringLiteral("-q"), check, agentCommit});
        runGit(check, {QStringLiteral("stash"), QStringLiteral("apply"), QStringLiteral("--index"), *backup});
        // An ordinary stash leaves ignored files out, even when it includes untracked ones, so
        // this shows that the backup took in both kinds.
        EXPECT_EQ(posix::readFile(check + QStringLiteral("/build/cache.bin")), QByteArray("ignored"));
        EXPECT_EQ(posix::readFile(check + QStringLiteral("/notes 한글.txt")), QByteArray("untracked"));
        // The backup is also an ordinary stash entry. Worktrees share the stash list, so it can be
        // seen from the main repository after the worktree is gone.
        EXPECT_TRUE(runGit(repository, {QStringLiteral("stash"), QStringLiteral("list")}).contains(QStringLiteral("varnel-backup/")));
    }
}

TEST_F(AgentTeamExecutorTest, ADetachedHeadOnNoBranchIsNeverRemoved)
{
    const TeamTaskSnapshot made = prepared();
    const QString path = *made.worktreePath;
    // Once detached, the next commit is held by this worktree's HEAD and by no branch. Removing
    // the worktree would leave nothing pointing at it.
    runGit(path, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("--detach")});
    write(path, QStringLiteral("lost.txt"), "would be lost\n");
    runGit(path, {QStringLiteral("add"), QStringLiteral(".")});
    runGit(path, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("detached")});
    const QString lonely = runGit(path, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")});
    // Force gives up uncommitted files, but not commits that no branch holds.
    for (const bool force : {false, true}) {
        EXPECT_EQ(failureOf(executor->removeWorktree(run(), made, force, false)),
                  QStringLiteral("Bad state: 브랜치에 없는 커밋이 있어 워크트리를 정리하지 않았습니다. 커밋을 브랜치에 올린 뒤 다시 시도해 주세요."));
    }
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/lost.txt")));
    EXPECT_EQ(runGit(repository, {QStringLiteral("cat-file"), QStringLiteral("-t"), lonely}), QStringLiteral("commit"));

    // Detached at a commit a branch holds: removable.
    runGit(path, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("--detach"), QStringLiteral("main")});
    EXPECT_EQ(runTask(executor->removeWorktree(run(), made, false, false)), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(AgentTeamExecutorTest, WorktreeGitIgnoresARewrittenGitFile)
{
    const TeamTaskSnapshot made = prepared();
    const QString path = *made.worktreePath;
    write(path, QStringLiteral("untracked.txt"), "x");
    // The agent points its worktree at another repository of its own.
    const QString decoy = dir.path() + QStringLiteral("/decoy");
    QDir().mkpath(decoy);
    runGit(decoy, {QStringLiteral("init"), QStringLiteral("-q")});
    // In a linked worktree .git is a file naming the git directory. After this rewrite, git run in
    // the folder would by default find the decoy and answer for the wrong repository.
    posix::writeFileSynced(path + QStringLiteral("/.git"), "gitdir: " + QFile::encodeName(decoy) + "/.git\n");
    // Even a forced removal must fail here. The test fixes only the kind of error, not its
    // wording, and then checks that the untracked file is still there.
    const QString failure = failureOf(executor->removeWorktree(run(), made, true, false));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Bad state: "))) << failure.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/untracked.txt")));
}

} // namespace
