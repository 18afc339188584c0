/*
 * Tests revealProjectFolder, which checks a path, turns it into a file URL and passes it to a
 * FolderOpener. RecordingOpener plays the desktop: it notes each URL and gives a set answer, so a
 * test can tell a refusal before the desktop was asked from one after it.
 */
#include "projects_app/reveal/project_folder_reveal.h"

#include "base/failures.h"
#include "base/testing/run_task.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace varnel::projects_app {
namespace {

using varnel::testing::runTask;

// Remembers what it was asked to open and answers as told.
struct RecordingOpener {
    QList<QUrl> asked;
    bool answer = true;
    // The returned function points back at this object, which has to outlive it.
    FolderOpener opener()
    {
        return [this](const QUrl& url) {
            asked.append(url);
            return answer;
        };
    }
};

// Catches StateError alone, so another exception type still surfaces in the calling test.
QString stateErrorOf(QCoro::Task<void> task)
{
    try {
        runTask(std::move(task));
    } catch (const StateError& error) {
        return error.message();
    }
    return QStringLiteral("<no failure>");
}

TEST(RevealProjectFolder, ResolvesARelativePathAgainstTheWorkingDirectory)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("shop/app"));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.path() + QStringLiteral("/shop")));
    RecordingOpener desktop;
    runTask(revealProjectFolder(QStringLiteral("app/./../app/"), desktop.opener()));
    // Put back before the assertions, because a failed ASSERT leaves the test at once.
    QDir::setCurrent(before);
    ASSERT_EQ(desktop.asked.size(), 1);
    // The canonical path is used because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(desktop.asked.first(), QUrl::fromLocalFile(QDir(root.path()).canonicalPath() + QStringLiteral("/shop/app/")))
        << desktop.asked.first().toString().toStdString();
    EXPECT_TRUE(desktop.asked.first().isLocalFile());
}

TEST(RevealProjectFolder, RefusesWhatIsNoExistingFolderWithoutAskingTheDesktop)
{
    QTemporaryDir root;
    const QString gone = root.path() + QStringLiteral("/gone");
    QDir().mkpath(gone);
    QDir(gone).removeRecursively();
    QFile file(root.path() + QStringLiteral("/note.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // One path has nothing behind it, the other is an existing file.
    for (const QString& path : {gone, file.fileName()}) {
        RecordingOpener desktop;
        EXPECT_EQ(stateErrorOf(revealProjectFolder(path, desktop.opener())), QStringLiteral("폴더를 찾을 수 없습니다. 위치를 확인해 주세요."))
            << path.toStdString();
        EXPECT_TRUE(desktop.asked.isEmpty());
    }
}

TEST(RevealProjectFolder, ARefusalOfTheDesktopIsAStateErrorAndItsOwnFailurePassesThrough)
{
    QTemporaryDir root;
    RecordingOpener refusing{.answer = false};
    EXPECT_EQ(stateErrorOf(revealProjectFolder(root.path(), refusing.opener())),
              QStringLiteral("파일 관리자에서 폴더를 열지 못했습니다. 다시 시도해 주세요."));
    EXPECT_EQ(refusing.asked.size(), 1);

    const FolderOpener broken = [](const QUrl&) -> bool { throw std::runtime_error("no session bus"); };
    EXPECT_THROW(runTask(revealProjectFolder(root.path(), broken)), std::runtime_error);
}

} // namespace
} // namespace varnel::projects_app
