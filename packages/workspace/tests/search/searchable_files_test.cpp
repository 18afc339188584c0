/*
 * Checks the walk that collects the files a search should look at. A WorkspaceScanner lists the
 * folders and an IgnoreMatcher drops ignored paths; searchableFiles() returns the whole result as
 * one list, while feedSearchableFiles() hands it over folder by folder. The tests cover the
 * visiting order, repository folders that are left out, stopping early from the callback, and a
 * failure of the ignore check.
 */
#include "workspace/search/searchable_files.h"

#include "core/contract/process_start_error.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/tests/support/child_process_launcher.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

namespace varnel::workspace {
namespace {

using varnel::testing::runTask;

class SearchableFilesTest : public varnel::testing::WorkspaceTest {
protected:
    varnel::testing::FakeTime time;
};

TEST_F(SearchableFilesTest, VisitsTheFolderFoundLastFirstAndSkipsIgnored)
{
    // One pattern drops a file by its ending and the other a whole folder, so "b/skip.log" and
    // "out/gen.txt" are both missing from the expected list.
    workspace.write(QStringLiteral(".gitignore"), "*.log\nout/\n");
    workspace.write(QStringLiteral("top.txt"), "");
    workspace.write(QStringLiteral("a/one.txt"), "");
    workspace.write(QStringLiteral("a/deep/two.txt"), "");
    workspace.write(QStringLiteral("b/three.txt"), "");
    workspace.write(QStringLiteral("b/skip.log"), "");
    workspace.write(QStringLiteral("out/gen.txt"), "");
    workspace.write(QStringLiteral(".varnel/history/x"), "");
    ::symlink("a", workspace.path(QStringLiteral("link")).toLocal8Bit().constData());

    auto scanner = std::make_shared<WorkspaceScanner>(workspace.root());
    auto ignore = runTask(IgnoreMatcher::open(nullptr, workspace.root(), time));
    const auto files = runTask(searchableFiles(scanner, ignore));
    // The files of a folder come before those of its subfolders. The root yields "a" and then "b";
    // "b" was found last and goes first, then "a", then "a/deep", which was found in "a". The link
    // to "a" is listed as a file and not entered, so "a/one.txt" appears once.
    EXPECT_EQ(files, (QList<QString>{".gitignore", "link", "top.txt", "b/three.txt", "a/one.txt", "a/deep/two.txt"}));
}

// A repository's store is never walked: not the root's, not a nested repository's folder, not a
// linked worktree's ".git" file.
TEST_F(SearchableFilesTest, LeavesRepositoryStoresOut)
{
    workspace.write(QStringLiteral("top.txt"), "");
    workspace.write(QStringLiteral(".git/HEAD"), "ref: refs/heads/main\n");
    workspace.write(QStringLiteral(".git/objects/ab/cdef"), "x");
    workspace.write(QStringLiteral("vendor/lib/.git/config"), "");
    workspace.write(QStringLiteral("vendor/lib/a.txt"), "");
    // Here ".git" is a file and not a folder, and it must be left out all the same.
    workspace.write(QStringLiteral("tree/.git"), "gitdir: ../.git/worktrees/tree\n");
    workspace.write(QStringLiteral("tree/b.txt"), "");
    // The name merely starts with ".git", so a prefix test would wrongly drop this folder.
    workspace.write(QStringLiteral("notes/.github/x.yml"), "");

    auto scanner = std::make_shared<WorkspaceScanner>(workspace.root());
    auto ignore = runTask(IgnoreMatcher::open(nullptr, workspace.root(), time));
    QList<QString> files = runTask(searchableFiles(scanner, ignore));
    // Sorted because this test is about which files are found; the visiting order has its own
    // test.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (QList<QString>{"notes/.github/x.yml", "top.txt", "tree/b.txt", "vendor/lib/a.txt"}));
}

TEST_F(SearchableFilesTest, FeedsEachFolderAsItGoesAndStopsWhenTold)
{
    workspace.write(QStringLiteral("top.txt"), "");
    workspace.write(QStringLiteral("a/one.txt"), "");
    workspace.write(QStringLiteral("b/two.txt"), "");
    auto scanner = std::make_shared<WorkspaceScanner>(workspace.root());
    auto ignore = runTask(IgnoreMatcher::open(nullptr, workspace.root(), time));

    QList<QList<QString>> batches;
    // The callback gets one batch per folder, and its return value says whether the walk should go
    // on.
    runTask(feedSearchableFiles(scanner, ignore, [&](QList<QString> files) {
        batches.append(files);
        return true;
    }));
    EXPECT_EQ(batches, (QList<QList<QString>>{{"top.txt"}, {"b/two.txt"}, {"a/one.txt"}}));

    batches.clear();
    runTask(feedSearchableFiles(scanner, ignore, [&](QList<QString> files) {
        batches.append(files);
        // Refusing the first batch ends the walk before "b" and "a" are delivered.
        return false;
    }));
    EXPECT_EQ(batches, (QList<QList<QString>>{{"top.txt"}}));
}

// Stands in for a process launcher that can't start anything.
class RefusingSearchLauncher final : public testing::ChildProcessLauncher {
public:
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override
    {
        throw core::ProcessStartError(request.executable, request.arguments, QStringLiteral("refused"));
        // This line isn't reached, but it makes the function a coroutine. The exception is
        // therefore kept in the task and rethrown to whoever awaits it, instead of leaving the
        // call to start() directly.
        co_return std::shared_ptr<core::LaunchedProcess>();
    }
};

TEST_F(SearchableFilesTest, IgnoreFailureEndsTheWalk)
{
    workspace.write(QStringLiteral("a.txt"), "");
    auto scanner = std::make_shared<WorkspaceScanner>(workspace.root());
    // The matcher is built directly so that it gets the refusing launcher. The start failure has
    // to reach the caller of the walk; it must not be taken to mean that nothing is ignored.
    auto ignore = std::make_shared<IgnoreMatcher>(IgnoreMode::gitAuthoritative, QDir::cleanPath(workspace.root()),
                                                  std::make_shared<RefusingSearchLauncher>(), time);
    EXPECT_THROW(runTask(searchableFiles(scanner, ignore)), core::ProcessStartError);
}

} // namespace
} // namespace varnel::workspace
