/*
 * Checks how the folder to open is chosen from the program's arguments: first the picking of the
 * path argument alone, then its resolving against the real file system. Both tests run a table of
 * cases through one loop. The second needs a real folder, a file and a symbolic link, and it
 * changes the working folder of the whole process while it runs.
 */
#include "shell_app/history/launch_workspace.h"

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace varnel::shell_app;
using varnel::testing::runTask;

TEST(LaunchPathArgumentOf, TakesTheFirstArgumentThatIsNoOption)
{
    // Some options take the next argument as their value and some do not. `-AppleLanguages` takes
    // `/not/this`, while `-nsLower` and `-v` take nothing, so the path right after them is the
    // answer. A lone `-` is passed over as well.
    const struct {
        QStringList arguments;
        std::optional<QString> path;
    } cases[] = {
        {{"-NSDocumentRevisionsDebugMode", "YES", "/projects/app"}, "/projects/app"},
        {{"-v", "/projects/app"}, "/projects/app"},
        {{"-NSQuitAlwaysKeepsWindows"}, std::nullopt},
        {{}, std::nullopt},
        {{"--verbose", "-", "app", "other"}, "app"},
        // A setting's value is passed over even when it looks like a path.
        {{"-AppleLanguages", "/not/this", "-nsLower", "/this"}, "/this"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(launchPathArgumentOf(c.arguments), c.path) << c.arguments.join(u' ').toStdString();
}

TEST(ResolveLaunchWorkspace, OpensTheNamedFolderOrReportsItAndFallsBack)
{
    varnel::testing::TempWorkspace workspace;
    const QString root = workspace.root();
    QDir().mkpath(workspace.path("projects/app"));
    workspace.write("projects/notes.txt", "not a folder");
    ASSERT_TRUE(QFile::link(workspace.path("projects/app"), workspace.path("linked")));
    const QString app = workspace.path("projects/app");
    const QString remembered = QStringLiteral("/remembered/folder");

    // Relative paths start from `projects`, so `app` means `projects/app`. Dot segments are folded
    // even through a folder that does not exist: `projects/gone/../missing` is reported as
    // `projects/missing`. The link keeps its own path and is not replaced by its target.
    const struct {
        const char* name;
        QStringList arguments;
        std::optional<QString> expected;
        // The path reported as not a folder, if any.
        std::optional<QString> notAFolder;
    } cases[] = {
        {"after a setting and its value", {"-NSDocumentRevisionsDebugMode", "YES", app}, app, {}},
        {"after a lone option", {"-v", app}, app, {}},
        {"no folder argument", {"-NSQuitAlwaysKeepsWindows"}, remembered, {}},
        {"relative to the working folder", {"app"}, app, {}},
        {"dot segments", {root + "/projects/./app/../app"}, app, {}},
        {"doubled separators and a trailing one", {root + "//projects///app/"}, app, {}},
        {"symbolic links are kept", {root + "/linked/"}, root + "/linked", {}},
        {"a file", {"./notes.txt"}, remembered, root + "/projects/notes.txt"},
        {"nothing there", {root + "/projects/gone/../missing"}, remembered, root + "/projects/missing"},
    };
    // The working folder belongs to the process, so it is kept here and put back after the loop
    // for the tests that follow.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workspace.path("projects")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter and the list are fresh for each case, so one case cannot hide or add to
        // another's calls.
        int fallbacks = 0;
        QStringList reported;
        const auto answer = runTask(resolveLaunchWorkspace(
            c.arguments,
            [&]() -> QCoro::Task<std::optional<QString>> {
                ++fallbacks;
                co_return remembered;
            },
            [&](const QString& path) { reported.append(path); }));
        EXPECT_EQ(answer, c.expected);
        // A path is reported exactly once when it names no folder, and nothing is reported when no
        // path was given at all.
        EXPECT_EQ(reported, c.notAFolder ? QStringList{*c.notAFolder} : QStringList{});
        // The fallback must run once when its folder is the answer and not at all when the
        // argument named a usable folder.
        EXPECT_EQ(fallbacks, c.expected == remembered ? 1 : 0);
    }
    QDir::setCurrent(previous);
}
