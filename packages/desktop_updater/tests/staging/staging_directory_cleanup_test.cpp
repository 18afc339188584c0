#include "desktop_updater/staging/staging_directory_cleanup.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "desktop_updater/staging/owned_staging_directory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace varnel;
using namespace varnel::desktop_updater;
using namespace std::chrono_literals;
using varnel::testing::runTask;

namespace {

class StagingCleanup : public ::testing::Test {
protected:
    // A sealed stage of this parent, last modified `age` before the fake clock's now.
    QString stage(std::chrono::hours age, bool sealed = true)
    {
        const QString root = runTask(createOwnedStagingDirectory(parent.path()));
        QFile file(root + "/app.bin");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("app");
        file.close();
        if (sealed) {
            const QString nonce = QFileInfo(root).fileName().mid(ownedStagePrefix.size());
            runTask(writeStagedUpdateProvenance(QString(64, u'a'), QString(64, u'd'), nonce, QStringLiteral("p"), root));
        }
        age_(root, age);
        return root;
    }
    void age_(const QString& path, std::chrono::hours age)
    {
        const qint64 seconds = epochMicros(time.now() - age) / 1000000;
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    StagingDirectoryCleanupReport clean(QSet<QString> protectedPaths = {})
    {
        return runTask(cleanupStaleDesktopUpdaterStagingDirectories(parent.path(), time, protectedPaths));
    }

    QTemporaryDir parent;
    varnel::testing::FakeTime time;
};

} // namespace

TEST_F(StagingCleanup, DeletesOnlyOldStagesItProvesItsOwn)
{
    const QString old = stage(8 * 24h);
    const QString young = stage(6 * 24h);
    const QString unsealed = stage(8 * 24h, false);
    const QString protectedOld = stage(9 * 24h);
    // An old stage whose marker names another stage's nonce.
    const QString foreign = parent.filePath(ownedStagePrefix + QStringLiteral("00000000-0000-4000-8000-000000000000"));
    ASSERT_TRUE(QDir().rename(stage(8 * 24h), foreign));
    age_(foreign, 8 * 24h);
    // A link named like a stage, to an old stage of somewhere else.
    QTemporaryDir elsewhere;
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.path()).constData(),
                        QFile::encodeName(parent.filePath(ownedStagePrefix + QStringLiteral("11111111-1111-4111-8111-111111111111"))).constData()),
              0);

    EXPECT_EQ(clean({protectedOld}), (StagingDirectoryCleanupReport{2, {}}));
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_FALSE(QFileInfo::exists(unsealed));
    for (const QString& kept : {young, protectedOld, foreign})
        EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
    EXPECT_TRUE(QFileInfo::exists(elsewhere.path()));
}

TEST_F(StagingCleanup, AMissingRootIsAnEmptyReport)
{
    EXPECT_EQ(runTask(cleanupStaleDesktopUpdaterStagingDirectories(parent.filePath("missing"), time)), StagingDirectoryCleanupReport{});
}

TEST_F(StagingCleanup, AFileSystemFailureIsReportedAndTheScanGoesOn)
{
    // Root ignores permissions, so the failure comes from the stage itself: a FIFO in it cannot be
    // taken into an inventory, which is a file-system error.
    const QString broken = stage(8 * 24h);
    ASSERT_EQ(::mkfifo(QFile::encodeName(broken + "/pipe").constData(), 0600), 0);
    age_(broken, 8 * 24h);
    const QString old = stage(8 * 24h);
    const StagingDirectoryCleanupReport report = clean();
    EXPECT_EQ(report.deletedCount, 1);
    EXPECT_EQ(report.failedPaths, QStringList{broken});
    EXPECT_TRUE(QFileInfo::exists(broken));
    EXPECT_FALSE(QFileInfo::exists(old));
}

// A download killed before it sealed its stage leaves no marker: the stage still goes once stale,
// without following its links, while look-alikes that this user did not make stay.
TEST_F(StagingCleanup, RemovesAStageItsKilledDownloadNeverSealedButNothingPlanted)
{
    QTemporaryDir outside;
    const QString kept = outside.filePath("kept.txt");
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::WriteOnly));
    keptFile.close();
    const QString killed = stage(8 * 24h, false);
    ASSERT_TRUE(QDir().mkpath(killed + "/app/lib"));
    ASSERT_EQ(::symlink(QFile::encodeName(kept).constData(), QFile::encodeName(killed + "/app/lib/link").constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(), QFile::encodeName(killed + "/folder-link").constData()), 0);
    age_(killed, 8 * 24h);

    // Named like stages of ours, but another user's; opened to others; or holding another user's file.
    const QString othersStage = stage(8 * 24h, false);
    ASSERT_EQ(::chown(QFile::encodeName(othersStage).constData(), 65534, 65534), 0);
    const QString openStage = stage(8 * 24h, false);
    ASSERT_EQ(::chmod(QFile::encodeName(openStage).constData(), 0755), 0);
    age_(openStage, 8 * 24h);
    const QString holdsOthers = stage(8 * 24h, false);
    ASSERT_EQ(::lchown(QFile::encodeName(holdsOthers + "/app.bin").constData(), 65534, 65534), 0);
    age_(holdsOthers, 8 * 24h);
    const QString youngKilled = stage(6 * 24h, false);

    EXPECT_EQ(clean(), (StagingDirectoryCleanupReport{1, {}}));
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo::exists(kept));
    for (const QString& left : {othersStage, openStage, holdsOthers, youngKilled})
        EXPECT_TRUE(QFileInfo::exists(left + "/app.bin")) << left.toStdString();
}

// A check or an extraction killed part-way leaves its work folder beside the stages, where nothing
// else would ever remove it: once stale it goes by the same proof of creation as an unsealed stage,
// and look-alikes stay.
TEST_F(StagingCleanup, RemovesTheWorkFoldersOfAKilledCheckOrExtractionButNothingPlanted)
{
    // As the killed process left it: QTemporaryDir's folder with a partial download in it.
    const auto leftover = [&](const QString& prefix, std::chrono::hours age) {
        QTemporaryDir folder(parent.filePath(prefix + "XXXXXX"));
        folder.setAutoRemove(false);
        QFile part(folder.filePath("app-archive.json.part"));
        EXPECT_TRUE(part.open(QIODevice::WriteOnly));
        part.write("{\"items\":[");
        part.close();
        age_(folder.path(), age);
        return folder.path();
    };
    const QString check = leftover(checkWorkFolderPrefix, 8 * 24h);
    const QString extraction = leftover(extractionWorkFolderPrefix, 8 * 24h);
    ASSERT_TRUE(QDir().mkpath(extraction + "/app/lib"));
    age_(extraction, 8 * 24h);

    const QString young = leftover(extractionWorkFolderPrefix, 6 * 24h);
    const QString othersFolder = leftover(checkWorkFolderPrefix, 8 * 24h);
    ASSERT_EQ(::chown(QFile::encodeName(othersFolder).constData(), 65534, 65534), 0);
    const QString openFolder = leftover(checkWorkFolderPrefix, 8 * 24h);
    ASSERT_EQ(::chmod(QFile::encodeName(openFolder).constData(), 0755), 0);
    age_(openFolder, 8 * 24h);
    const QString holdsOthers = leftover(extractionWorkFolderPrefix, 8 * 24h);
    ASSERT_EQ(::lchown(QFile::encodeName(holdsOthers + "/app-archive.json.part").constData(), 65534, 65534), 0);
    age_(holdsOthers, 8 * 24h);
    // Another name than the makers give: a longer suffix.
    const QString otherName = parent.filePath(checkWorkFolderPrefix + "1234567");
    ASSERT_TRUE(QDir().rename(leftover(checkWorkFolderPrefix, 8 * 24h), otherName));
    age_(otherName, 8 * 24h);
    // A link named like a work folder, to an old folder elsewhere.
    QTemporaryDir elsewhere;
    age_(elsewhere.path(), 8 * 24h);
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.path()).constData(),
                        QFile::encodeName(parent.filePath(extractionWorkFolderPrefix + "abcdef")).constData()),
              0);

    EXPECT_EQ(clean(), (StagingDirectoryCleanupReport{2, {}}));
    EXPECT_FALSE(QFileInfo::exists(check));
    EXPECT_FALSE(QFileInfo::exists(extraction));
    for (const QString& left : {young, othersFolder, openFolder, holdsOthers, otherName})
        EXPECT_TRUE(QFileInfo::exists(left + "/app-archive.json.part")) << left.toStdString();
    EXPECT_TRUE(QFileInfo::exists(elsewhere.path()));
}
