/*
 * Runs captureAgentFiles over a real git worktree and checks which paths it records, where its
 * limits lie and which paths it refuses. The fixture commits a small repository, adds a linked
 * worktree and passes that to the capture together with a history store in the same temporary
 * folder. Each test then changes the worktree's files and calls capture() for the map of path to
 * content hash, or failure() for the error text. A refused path fails the whole capture, so one
 * bad state is undone before the next is made.
 */
#include "agent_team_app/history/capture_agent_files.h"

#include "agent_team_app/testing/bare_team_launcher.h"
#include "base/failures.h"
#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "core/domain/content_hash.h"
#include "toolchain/testing/git_repository.h"
#include "workspace/history/blob_store.h"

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

// The commit leaves four files in the worktree: .gitignore, tracked.txt, gone.txt and dir/a.txt.
// The expected lists and counts in the tests are worked out from these four.
class CaptureAgentFilesTest : public ::testing::Test {
protected:
    CaptureAgentFilesTest() : store(dir.path() + QStringLiteral("/history"))
    {
        repository = dir.path() + QStringLiteral("/repo");
        worktree = dir.path() + QStringLiteral("/wt");
        QDir().mkpath(repository);
        runGit(repository, {QStringLiteral("init"), QStringLiteral("-q")});
        write(repository, QStringLiteral(".gitignore"), "*.log\n");
        write(repository, QStringLiteral("tracked.txt"), "tracked\n");
        write(repository, QStringLiteral("gone.txt"), "deleted before the capture\n");
        write(repository, QStringLiteral("dir/a.txt"), "in a folder\n");
        runGit(repository, {QStringLiteral("add"), QStringLiteral(".")});
        runGit(repository, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("first")});
        // The worktree is checked out from the commit above, so the commit has to exist first;
        // this is also how the four files reach the worktree.
        runGit(repository, {QStringLiteral("worktree"), QStringLiteral("add"), QStringLiteral("-q"), worktree});
        // Git keeps a linked worktree's own data inside the main .git folder under the worktree's
        // folder name, here wt. The repository path is resolved first, since a temporary folder
        // may itself lie behind a link.
        facts = toolchain::AgentWorktree{posix::realPath(repository) + QStringLiteral("/.git"), QStringLiteral("wt")};

        launcher = agent_team_app::testing::bareTeamLauncher(QStringLiteral("/usr/bin:/bin"));
    }

    static void write(const QString& folder, const QString& relative, const QByteArray& bytes)
    {
        const QString path = folder + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        posix::writeFileSynced(path, bytes);
    }
    // Only a hung capture uses the budget up: one of 2,000 files, each copied and synced, takes half a
    // minute on a machine whose every core is busy.
    QMap<QString, QString> capture() { return runTask(captureAgentFiles(store, launcher, worktree, facts), std::chrono::minutes(5)); }
    // Gives the error's text, or a fixed phrase when the capture succeeds, so that a missing
    // refusal shows up as a readable mismatch. Exceptions of other types pass through and fail the
    // test.
    QString failure()
    {
        try {
            capture();
        } catch (const VarnelError& error) {
            return error.text();
        }
        return QStringLiteral("no failure");
    }

    // Has to stay ahead of store: members are built in declaration order, and the store's
    // initialiser reads dir.path().
    QTemporaryDir dir;
    QString repository;
    QString worktree;
    toolchain::AgentWorktree facts;
    AgentHistoryStore store;
    std::shared_ptr<core::ProcessLauncher> launcher;
};

TEST_F(CaptureAgentFilesTest, CapturesTrackedAndUntrackedFilesButNotIgnoredOnes)
{
    // Still in git's index but no longer on disk; the capture has to skip it rather than fail.
    QFile::remove(worktree + QStringLiteral("/gone.txt"));
    write(worktree, QStringLiteral("new 한글.txt"), "untracked\n");
    write(worktree, QStringLiteral("debug.log"), "ignored\n");
    // No .gitignore pattern covers this folder, so its absence from the result comes from the
    // capture itself.
    write(worktree, QStringLiteral(".varnel/state"), "the program's own\n");
    const QMap<QString, QString> files = capture();
    EXPECT_EQ(files.keys(), (QList<QString>{QStringLiteral(".gitignore"), QStringLiteral("dir/a.txt"), QStringLiteral("new 한글.txt"),
                                            QStringLiteral("tracked.txt")}));
    EXPECT_EQ(files.value(QStringLiteral("tracked.txt")), QStringLiteral("sha256:") + core::contentHashOf("tracked\n"));
    // A second store opened on the same folder returns the bytes by hash, which shows that the
    // capture copied the content and did not merely hash it.
    workspace::BlobStore blobs{workspace::VarnelLayout(store.folder())};
    const core::ContentHash hash = *core::ContentHash::tryParse(files.value(QStringLiteral("new 한글.txt")));
    EXPECT_EQ(runTask(blobs.read(hash)), QByteArray("untracked\n"));
}

TEST_F(CaptureAgentFilesTest, LimitsAreInclusive)
{
    const QString limit = QStringLiteral("Bad state: 체크포인트는 8 MiB / 2,000개 파일까지 지원합니다.");
    // Three files are there already: 2,000 in all, then one more. Written without a sync each, as
    // nothing here outlives a crash.
    QDir().mkpath(worktree + QStringLiteral("/many"));
    for (int i = 0; i < 1996; ++i) {
        QFile file(worktree + QStringLiteral("/many/%1").arg(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(i));
    }
    // Tracked but now missing, so it drops out of the count: 1,996 numbered files, tracked.txt,
    // gone.txt, dir/a.txt and many/last make 2,000.
    QFile::remove(worktree + QStringLiteral("/.gitignore"));
    write(worktree, QStringLiteral("many/last"), "x");
    EXPECT_EQ(capture().size(), 2000);
    write(worktree, QStringLiteral("many/one-more"), "x");
    EXPECT_EQ(failure(), limit);
    QDir(worktree + QStringLiteral("/many")).removeRecursively();

    // The three remaining files hold 8 + 27 + 12 = 47 bytes, so big.bin is maxBytes - 47 and the
    // total lands exactly on the limit. One more byte in one.bin then goes over it.
    const qint64 present = QFileInfo(worktree + QStringLiteral("/tracked.txt")).size() + QFileInfo(worktree + QStringLiteral("/gone.txt")).size() +
                           QFileInfo(worktree + QStringLiteral("/dir/a.txt")).size();
    write(worktree, QStringLiteral("big.bin"), QByteArray(AgentHistoryStore::maxBytes - present, 'b'));
    EXPECT_EQ(capture().size(), 4);
    write(worktree, QStringLiteral("one.bin"), "1");
    EXPECT_EQ(failure(), limit);
}

TEST_F(CaptureAgentFilesTest, RefusesLinksAndUnsafePaths)
{
    // A tracked link.
    ASSERT_EQ(::symlink("tracked.txt", QFile::encodeName(worktree + QStringLiteral("/link")).constData()), 0);
    runGit(worktree, {QStringLiteral("add"), QStringLiteral("link")});
    EXPECT_EQ(failure(), QStringLiteral("Bad state: 일반 파일만 기록할 수 있습니다: link"));
    // With --cached only the index entry goes, so the link on disk is removed separately.
    runGit(worktree, {QStringLiteral("rm"), QStringLiteral("-q"), QStringLiteral("--cached"), QStringLiteral("link")});
    QFile::remove(worktree + QStringLiteral("/link"));

    // A listed file whose folder became a link to another place (the link itself ignored, so that
    // only the file is listed).
    write(worktree, QStringLiteral(".gitignore"), "*.log\n/dir\n");
    const QString elsewhere = dir.path() + QStringLiteral("/elsewhere");
    write(elsewhere, QStringLiteral("a.txt"), "secret\n");
    // Deleting the folder leaves dir/a.txt in the index, and through the new link that path leads
    // to a real file outside the worktree.
    QDir(worktree + QStringLiteral("/dir")).removeRecursively();
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(worktree + QStringLiteral("/dir")).constData()), 0);
    EXPECT_EQ(failure(), QStringLiteral("Bad state: 링크를 통한 파일은 기록할 수 없습니다: dir/a.txt"));
    QFile::remove(worktree + QStringLiteral("/dir"));

    // A .git component in any letter case, a name ending in a dot and a name ending in a space.
    for (const char* path : {"a/.GIT/x", "b/file.", "c/x "}) {
        const QString name = QString::fromUtf8(path);
        write(worktree, name, "x");
        EXPECT_EQ(failure(), QStringLiteral("FormatException: 복원할 수 없는 경로: ") + name);
        // Section 0 is the top folder, for example a of a/.GIT/x. Removing it leaves the next
        // round with its own bad path alone.
        QDir(worktree + QLatin1Char('/') + name.section(QLatin1Char('/'), 0, 0)).removeRecursively();
    }
    // The folder and its file are gone now: skipped.
    EXPECT_EQ(capture().keys(), (QList<QString>{QStringLiteral(".gitignore"), QStringLiteral("gone.txt"), QStringLiteral("tracked.txt")}));
}

} // namespace
