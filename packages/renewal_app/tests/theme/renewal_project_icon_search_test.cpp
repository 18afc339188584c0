/*
 * Checks which file is chosen as a project's icon. Each case builds a temporary project from paths
 * and sizes, runs the search on it and compares the path found. The rules seen here are a fixed
 * order of names, size limits, and an order of folders: the app folder named like the project,
 * then the root, then another app folder if it is the one with an icon.
 */
#include "renewal_app/theme/renewal_project_icon_search.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

// A project folder named "shop" with the given files (relative path → size in bytes).
class ProjectFolder {
public:
    // The files get a size but no picture data, so the search has to judge by name and size alone.
    // With an empty list not even the project folder is created.
    explicit ProjectFolder(const QList<std::pair<QString, qint64>>& files)
    {
        for (const auto& [path, size] : files) {
            const QString full = root() + u'/' + path;
            QDir().mkpath(QFileInfo(full).path());
            QFile file(full);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            EXPECT_TRUE(file.resize(size));
        }
    }
    QString root() const { return dir_.path() + QStringLiteral("/shop"); }
    // Turns the result into a path below the project, or "none", so the table can hold both
    // outcomes as plain strings.
    QString relative(const std::optional<QString>& found) const
    {
        return found ? QDir(root()).relativeFilePath(*found) : QStringLiteral("none");
    }

private:
    // Removes the files when the case ends. The project sits in a "shop" folder below it because
    // the temporary folder's own name is random and could not match app/shop.
    QTemporaryDir dir_;
};

struct IconCase {
    const char* name;
    QList<std::pair<QString, qint64>> files;
    QString expected;
};

TEST(FindProjectIcon, PicksTheFirstUsableNameOfTheFirstFolderThatHasOne)
{
    // One MiB over the limit: 9,437,184 bytes against 8,388,608.
    const qint64 nineMiB = 9 * 1024 * 1024;
    const QList<IconCase> cases = {
        {"the table's order, not the file system's", {{"assets/icons/logo.svg", 10}, {"assets/icons/icon.png", 10}},
         "assets/icons/icon.png"},
        {"an empty file is skipped", {{"assets/icons/ic_logo_macos.png", 0}, {"assets/icons/icon.png", 10}},
         "assets/icons/icon.png"},
        {"a file over 8 MiB is skipped", {{"assets/icons/ic_logo_macos.png", nineMiB}, {"assets/icons/logo.png", 10}},
         "assets/icons/logo.png"},
        {"exactly 8 MiB is allowed", {{"assets/icons/ic_logo_macos.png", kProjectIconMaxBytes}},
         "assets/icons/ic_logo_macos.png"},
        {"a folder with an icon's name is no icon", {{"assets/icons/icon.png/x", 10}, {"assets/icons/icon.svg", 10}},
         "assets/icons/icon.svg"},
        {"the nested app folder beats the root", {{"app/shop/assets/icons/icon.png", 10}, {"assets/icons/logo.png", 10}},
         "app/shop/assets/icons/icon.png"},
        {"the root beats another app folder", {{"app/admin/assets/icons/icon.png", 10}, {"assets/icons/logo.svg", 10}},
         "assets/icons/logo.svg"},
        {"the one other app folder with an icon", {{"app/admin/assets/icons/app_icon.webp", 10}, {"app/web/readme", 1}},
         "app/admin/assets/icons/app_icon.webp"},
        {"two other app folders with icons give none",
         {{"app/admin/assets/icons/icon.png", 10}, {"app/web/assets/icons/logo.svg", 10}}, "none"},
        {"the nested folder is not counted among the others",
         {{"app/shop/assets/icons/ic_launcher.png", 0}, {"app/admin/assets/icons/icon.png", 10}},
         "app/admin/assets/icons/icon.png"},
        {"a file named app is no listing", {{"app", 10}}, "none"},
        {"nothing at all", {}, "none"},
    };
    for (const IconCase& c : cases) {
        // Lives for one round of the loop, so no case sees the files of another.
        const ProjectFolder project(c.files);
        EXPECT_EQ(project.relative(findProjectIconNow(project.root())), c.expected) << c.name;
    }
}

TEST(FindProjectIcon, AMissingRootGivesNoneThroughThePendingResult)
{
    QTemporaryDir dir;
    // Runs the asynchronous form to its end. The folder was never created, and that has to give an
    // empty result and not an error.
    EXPECT_EQ(QCoro::waitFor(findProjectIcon(dir.path() + QStringLiteral("/gone"))), std::nullopt);
}

} // namespace
} // namespace varnel::renewal_app
