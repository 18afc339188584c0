#include "workspace/git/git_status_service.h"

#include "base/failures.h"
#include "core/contract/process_start_error.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/tests/support/child_process_launcher.h"
#include "workspace/tests/support/test_git.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace varnel::workspace {
namespace {

using testing::ChildProcessLauncher;
using testing::commitAll;
using testing::initRepository;
using testing::PathPrefix;
using testing::runGit;
using testing::writeScript;
using varnel::testing::runTask;

GitStatusEntry file(GitChangeKind kind, const char* path) { return {false, kind, QString::fromUtf8(path)}; }
GitStatusEntry folder(GitChangeKind kind, const char* path) { return {true, kind, QString::fromUtf8(path)}; }

// A launcher whose every launch fails with one given failure.
class FailingLauncher final : public core::ProcessLauncher {
public:
    // fail is expected to throw; if it returned, the launcher would hand out an empty result or a
    // null pointer.
    explicit FailingLauncher(std::function<void()> fail) : fail_(std::move(fail)) {}
    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest) override
    {
        // Thrown inside a coroutine body, the exception is kept in the task and comes out where
        // the task is awaited, not at the call.
        fail_();
        // Not reached when fail_ throws, but the co_return is what makes this function a
        // coroutine.
        co_return core::RawProcessRunResult{};
    }
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest) override
    {
        fail_();
        co_return std::shared_ptr<core::LaunchedProcess>();
    }
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest) override
    {
        fail_();
        co_return std::shared_ptr<core::PtyHandle>();
    }

private:
    std::function<void()> fail_;
};

class GitStatusServiceTest : public varnel::testing::WorkspaceTest {
protected:
    // The temporary service lives until the full expression ends, and runTask finishes the
    // coroutine within it. Each call makes a new service, so the launcher is what carries over
    // from one read to the next.
    GitStatus read(const QString& root) { return runTask(GitStatusService(launcher, root).read()); }
    std::optional<QString> branch(const QString& root) { return runTask(GitStatusService(launcher, root).readBranch()); }
    QString root() const { return workspace.root(); }

    std::shared_ptr<ChildProcessLauncher> launcher = std::make_shared<ChildProcessLauncher>();
};

TEST_F(GitStatusServiceTest, ReadsAWorkingTreeWithItsUntrackedFolderAndAStagedRename)
{
    initRepository(root());
    workspace.write(QStringLiteral("kept.txt"), "one\n");
    workspace.write(QStringLiteral("old name.txt"), "moved\n");
    workspace.write(QStringLiteral("gone.txt"), "gone\n");
    // Everything after this commit is a change against it: an edit, a deletion, an untracked
    // folder, a staged file and a rename.
    commitAll(root());
    workspace.write(QStringLiteral("kept.txt"), "two\n");
    QFile::remove(workspace.path(QStringLiteral("gone.txt")));
    workspace.write(QStringLiteral("tmp/a.txt"), "a");
    // Git's default is to report a wholly untracked folder as one "tmp/" piece, so these two files
    // give a single folder entry.
    workspace.write(QStringLiteral("tmp/b.txt"), "b");
    workspace.write(QStringLiteral("staged.txt"), "s");
    runGit(root(), {"add", "staged.txt"});
    runGit(root(), {"mv", "old name.txt", "new name.txt"});

    // With --no-renames git reports the rename as the old path deleted and the new one added.
    const GitStatus status = read(root());
    ASSERT_TRUE(std::holds_alternative<GitStatusChanges>(status));
    QList<GitStatusEntry> entries = std::get<GitStatusChanges>(status).entries;
    // Git lists tracked changes before untracked ones; sorting by path keeps the comparison free
    // of that order.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    EXPECT_EQ(entries, (QList<GitStatusEntry>{file(GitChangeKind::deleted, "gone.txt"), file(GitChangeKind::modified, "kept.txt"),
                                              file(GitChangeKind::added, "new name.txt"), file(GitChangeKind::deleted, "old name.txt"),
                                              file(GitChangeKind::added, "staged.txt"), folder(GitChangeKind::untracked, "tmp")}));

    // Both commands carry this prefix. The setting overrides a monitor hook configured in the
    // repository, and --no-optional-locks keeps a mere status read from taking the index lock to
    // store refreshed data.
    const QList<QString> prefix{"-c", "core.fsmonitor=false", "--no-optional-locks"};
    // One read costs one git process.
    ASSERT_EQ(launcher->requests.size(), 1);
    const core::ProcessLaunchRequest& request = launcher->requests.first();
    EXPECT_EQ(request.executable, QStringLiteral("git"));
    const QList<QString> statusCommand{"status", "--porcelain=v1", "-z", "--no-renames"};
    EXPECT_EQ(request.arguments, prefix + statusCommand);
    EXPECT_EQ(request.workingDirectory, root());
    EXPECT_EQ(request.profile, core::SandboxProfile::humanTerminal);
    EXPECT_FALSE(request.terminal);
    EXPECT_TRUE(request.environment.isEmpty());

    EXPECT_EQ(branch(root()), QStringLiteral("main"));
    const QList<QString> symbolicRef{"symbolic-ref", "--quiet", "--short", "HEAD"};
    // The branch read came second, so its request is the last one.
    EXPECT_EQ(launcher->requests.last().arguments, prefix + symbolicRef);
}

// both.txt is changed on both branches and added.txt is created on both, which gives the pairs UU
// and AA.
TEST_F(GitStatusServiceTest, MergeConflictsAreConflicted)
{
    initRepository(root());
    workspace.write(QStringLiteral("both.txt"), "base\n");
    commitAll(root());
    runGit(root(), {"checkout", "-q", "-b", "other"});
    workspace.write(QStringLiteral("both.txt"), "other\n");
    workspace.write(QStringLiteral("added.txt"), "other\n");
    commitAll(root());
    runGit(root(), {"checkout", "-q", "main"});
    workspace.write(QStringLiteral("both.txt"), "main\n");
    workspace.write(QStringLiteral("added.txt"), "main\n");
    commitAll(root());
    // A merge that stops on conflicts exits non-zero, so runGit throws; the repository stays in
    // the middle of the merge, which is the state to be read.
    EXPECT_THROW(runGit(root(), {"merge", "-q", "other"}), std::runtime_error);

    const GitStatus status = read(root());
    ASSERT_TRUE(std::holds_alternative<GitStatusChanges>(status));
    // No sort is needed: git prints tracked paths in index order, and "added.txt" comes before
    // "both.txt".
    EXPECT_EQ(std::get<GitStatusChanges>(status).entries,
              (QList<GitStatusEntry>{file(GitChangeKind::conflicted, "added.txt"), file(GitChangeKind::conflicted, "both.txt")}));
}

TEST_F(GitStatusServiceTest, ADetachedHeadHasNoBranchAndALinkedWorktreeReadsLikeARepository)
{
    const QString main = workspace.path(QStringLiteral("main"));
    initRepository(main);
    workspace.write(QStringLiteral("main/a.txt"), "a");
    commitAll(main);
    const QString linked = workspace.path(QStringLiteral("linked"));
    // In a linked worktree .git is a file pointing to the main repository, not a folder, so the
    // test for a .git entry must accept both kinds.
    runGit(main, {"worktree", "add", "-q", "-b", "feature", linked});
    workspace.write(QStringLiteral("linked/fresh.txt"), "f");

    EXPECT_EQ(read(linked), GitStatus(GitStatusChanges{{file(GitChangeKind::untracked, "fresh.txt")}}));
    EXPECT_EQ(branch(linked), QStringLiteral("feature"));

    runGit(main, {"checkout", "-q", "--detach"});
    // HEAD now holds a commit instead of a branch reference, so symbolic-ref fails and there is no
    // name to give.
    EXPECT_EQ(branch(main), std::nullopt);
    // A clean repository is an empty list of changes, distinct from not being a repository. The
    // linked worktree lies beside main, so it does not show up as untracked.
    EXPECT_EQ(read(main), GitStatus(GitStatusChanges{}));
}

TEST_F(GitStatusServiceTest, WithoutGitEntryNothingRuns)
{
    workspace.write(QStringLiteral("a.txt"), "a");
    EXPECT_EQ(read(root()), GitStatus(GitStatusNotRepository{}));
    EXPECT_EQ(branch(root()), std::nullopt);
    // The missing .git entry is noticed before any launch, so neither read starts a process.
    EXPECT_TRUE(launcher->requests.isEmpty());
}

TEST_F(GitStatusServiceTest, ARepositoryCannotStartItsFileSystemMonitorHook)
{
    initRepository(root());
    const QString marker = workspace.path(QStringLiteral("hook-ran"));
    // The script sits inside .git so that it does not appear as an untracked file itself.
    const QString hook = workspace.path(QStringLiteral(".git/monitor.sh"));
    writeScript(hook, "touch '" + marker.toUtf8() + "'\n");
    // From here on, a plain git status would run the script and create the marker.
    runGit(root(), {"config", "core.fsmonitor", hook});
    workspace.write(QStringLiteral("a.txt"), "a");

    EXPECT_EQ(read(root()), GitStatus(GitStatusChanges{{file(GitChangeKind::untracked, "a.txt")}}));
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(GitStatusServiceTest, AFileNameThatIsNotUtf8DoesNotHideTheOthers)
{
    initRepository(root());
    workspace.write(QStringLiteral("good.txt"), "g");
    // Qt would turn the byte into U+FFFD on the way, so the name is made with the bytes as they are.
    const QByteArray badName = QFile::encodeName(root()) + "/bad\xff.txt";
    // O_EXCL demands a new file, so an existing one of that name cannot be reused by mistake.
    const int fd = ::open(badName.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    // On a file system that refuses names outside UTF-8 the test stops here.
    ASSERT_GE(fd, 0);
    ::close(fd);

    EXPECT_EQ(read(root()), GitStatus(GitStatusChanges{{file(GitChangeKind::untracked, "good.txt")}}));
    // The temporary folder's clean-up goes through Qt's names too and would not find this one.
    ::unlink(badName.constData());
}

// Runs the service against a script named git. An empty .git folder is enough to pass the entry
// check, since the real git is not asked.
class GitStatusStandInTest : public GitStatusServiceTest {
protected:
    void SetUp() override { QDir().mkpath(workspace.path(QStringLiteral(".git"))); }
    // Writing the script again replaces it, so one test can change git's answer between reads.
    void standIn(const QByteArray& body) { writeScript(bin.path() + QStringLiteral("/git"), body); }

    // Has to be declared before path: members are built in this order, and path takes its value
    // from bin. In the reverse order of destruction, path goes first.
    QTemporaryDir bin;
    PathPrefix path{bin.path()};
};

TEST_F(GitStatusStandInTest, ANonZeroExitGivesTheComplaintOrTheExitStatus)
{
    // With nothing on the error stream, the reason is built from the exit status.
    standIn("exit 128\n");
    EXPECT_EQ(read(root()), GitStatus(GitStatusUnavailable{QStringLiteral("git status 가 128 로 끝났습니다")}));
    EXPECT_EQ(branch(root()), std::nullopt);

    // The complaint is used instead of the exit status, with its leading blanks and trailing line
    // feeds trimmed off.
    standIn("printf '  fatal: not a git repository\\n\\n' >&2\nexit 128\n");
    EXPECT_EQ(read(root()), GitStatus(GitStatusUnavailable{QStringLiteral("fatal: not a git repository")}));
}

TEST_F(GitStatusStandInTest, IgnoredPiecesAndRenameSourcesThatRealGitDoesNotPrintHereAreHandled)
{
    // The doubled backslash leaves \000 in the script, which printf turns into a NUL. "old" and
    // "src" are the sources of the rename and the copy and must not become entries; "!! build/" is
    // dropped as ignored.
    standIn("printf '!! build/\\000?? tmp/\\000R  new\\000old\\000C  copy\\000src\\000 M kept\\000'\n");
    EXPECT_EQ(read(root()), GitStatus(GitStatusChanges{{folder(GitChangeKind::untracked, "tmp"), file(GitChangeKind::added, "new"),
                                                        file(GitChangeKind::added, "copy"), file(GitChangeKind::modified, "kept")}}));
}

TEST_F(GitStatusStandInTest, BranchNamesWithBlanksOrControlsAreNone)
{
    struct Case {
        QByteArray printed;
        std::optional<QString> branch;
    };
    // Outer blanks are trimmed first, so "  feature/x " is a name and a bare line feed is none. A
    // blank or tab inside, the DEL character (octal 177) or a byte that is not UTF-8 (octal 377)
    // rules the name out.
    const Case cases[] = {
        {"  feature/x \\n", QStringLiteral("feature/x")},
        {"two words\\n", std::nullopt},
        {"tab\\tname\\n", std::nullopt},
        {"del\\177\\n", std::nullopt},
        {"\\n", std::nullopt},
        {"bad\\377\\n", std::nullopt},
    };
    for (const Case& c : cases) {
        standIn("printf '" + c.printed + "'\n");
        EXPECT_EQ(branch(root()), c.branch) << c.printed.toStdString();
    }
}

TEST_F(GitStatusServiceTest, FailuresToRunAreUnavailable)
{
    // Without this folder the service would answer "not a repository" before it reached the
    // launcher.
    QDir().mkpath(workspace.path(QStringLiteral(".git")));
    const auto readWith = [&](std::function<void()> fail) {
        return runTask(GitStatusService(std::make_shared<FailingLauncher>(std::move(fail)), root()).read());
    };
    // An empty system message falls back to a fixed text; the next case has a message, which is
    // passed on as it is.
    EXPECT_EQ(readWith([] { throw core::ProcessStartError("git", {}, QString()); }),
              GitStatus(GitStatusUnavailable{QStringLiteral("git 을 실행하지 못했습니다")}));
    EXPECT_EQ(readWith([] { throw core::ProcessStartError("git", {}, QStringLiteral("No such file or directory")); }),
              GitStatus(GitStatusUnavailable{QStringLiteral("No such file or directory")}));
    // Failures other than a failed start are turned into a reason as well, with the "Bad state: "
    // prefix of the error's own text.
    EXPECT_EQ(readWith([] { throw varnel::StateError(QStringLiteral("closed")); }), GitStatus(GitStatusUnavailable{QStringLiteral("Bad state: closed")}));
    EXPECT_EQ(runTask(GitStatusService(std::make_shared<FailingLauncher>([] { throw varnel::StateError("x"); }), root()).readBranch()),
              std::nullopt);
}

} // namespace
} // namespace varnel::workspace
