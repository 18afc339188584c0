/*
 * Tests two ways of following a whole folder tree: one that holds a system watch on each folder,
 * and one that compares the tree at intervals. Both are started with a callback for changes and
 * one for errors, which the fixture turns into two lists. The native test has to wait in real time
 * for events, while the polling test moves a fake clock and gives the event loop a moment to
 * deliver. Each ends by closing the watch and checking that a later write goes unreported.
 */
#include "workspace/watch/folder_tree_watch.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/watch/inotify_watch_source.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace varnel::workspace {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;

class FolderTreeWatchTest : public varnel::testing::WorkspaceTest {
protected:
    void listen(FolderTreeWatch& watch)
    {
        watch.start([this](const TreeChange& change) { changes.append(change); }, [this](const QString& message) { errors.append(message); });
    }
    bool saw(const QString& relative, TreeChangeKind kind) const
    {
        // Changes carry absolute paths, so the relative name is resolved in the workspace first.
        return changes.contains(TreeChange{workspace.path(relative), kind});
    }
    void waitFor(const QString& relative, TreeChangeKind kind)
    {
        EXPECT_TRUE(pumpUntil([&] { return saw(relative, kind); }, 3s)) << relative.toStdString();
    }

    QList<TreeChange> changes;
    QList<QString> errors;
};

TEST_F(FolderTreeWatchTest, NativeWatchFollowsTheWholeTreeAsFoldersComeAndGo)
{
    workspace.write("root/a.txt", "x");
    workspace.write("root/deep/er/b.txt", "x");
    NativeFolderTreeWatch watch(workspace.path("root"), std::make_shared<InotifyWatchSource>());
    listen(watch);
    // The folders are root, root/deep and root/deep/er.
    EXPECT_EQ(watch.watchedFolderCount(), 3);

    workspace.write("root/deep/er/b.txt", "changed");
    waitFor("root/deep/er/b.txt", TreeChangeKind::modified);
    ASSERT_TRUE(QFile::remove(workspace.path("root/a.txt")));
    waitFor("root/a.txt", TreeChangeKind::removed);

    // A folder made after the start is watched, and what was written into it before its watch
    // opened is reported too.
    workspace.write("root/new/inner/c.dart", "x");
    waitFor("root/new/inner/c.dart", TreeChangeKind::added);
    // The three from the start plus root/new and root/new/inner.
    EXPECT_TRUE(pumpUntil([&] { return watch.watchedFolderCount() == 5; }, 3s));
    workspace.write("root/new/inner/d.dart", "x");
    waitFor("root/new/inner/d.dart", TreeChangeKind::added);

    // A folder moved in arrives with its files; a folder removed is no longer watched.
    workspace.write("outside/moved/e.txt", "x");
    // Renaming the folder causes no event for e.txt itself, so the watch has to look inside the
    // folder that arrived.
    ASSERT_TRUE(QDir().rename(workspace.path("outside/moved"), workspace.path("root/moved")));
    waitFor("root/moved/e.txt", TreeChangeKind::added);
    ASSERT_TRUE(QDir(workspace.path("root/new")).removeRecursively());
    // Five, plus root/moved, minus root/new and root/new/inner, makes four.
    EXPECT_TRUE(pumpUntil([&] { return watch.watchedFolderCount() == 4; }, 3s));
    EXPECT_TRUE(errors.isEmpty());

    varnel::testing::runTask(watch.close());
    changes.clear();
    workspace.write("root/after.txt", "x");
    pumpUntil([] { return false; }, 100ms);
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(FolderTreeWatchTest, PollingWatchComparesTheTreeAtEachInterval)
{
    workspace.write("root/keep.txt", "x");
    workspace.write("root/gone.txt", "x");
    varnel::testing::FakeTime time;
    PollingFolderTreeWatch watch(workspace.path("root"), time);
    listen(watch);

    // The new text also has another length, so there is a difference to find even if both writes
    // carry the same time.
    workspace.write("root/keep.txt", "longer");
    workspace.write("root/sub/new.txt", "x");
    ASSERT_TRUE(QFile::remove(workspace.path("root/gone.txt")));
    pumpUntil([] { return false; }, 20ms);
    EXPECT_TRUE(changes.isEmpty()) << "reported before the interval";
    time.advance(PollingFolderTreeWatch::kInterval);
    pumpUntil([] { return false; }, 20ms);
    // Compared as sets, because the order within one comparison does not matter here. The new
    // folder root/sub gets no entry of its own, only the file in it.
    EXPECT_EQ(QSet<TreeChange>(changes.begin(), changes.end()),
              (QSet<TreeChange>{{workspace.path("root/keep.txt"), TreeChangeKind::modified},
                                {workspace.path("root/sub/new.txt"), TreeChangeKind::added},
                                {workspace.path("root/gone.txt"), TreeChangeKind::removed}}));

    // Nothing new, nothing reported; the folder gone is an error, its files removals.
    changes.clear();
    time.advance(PollingFolderTreeWatch::kInterval);
    pumpUntil([] { return false; }, 20ms);
    EXPECT_TRUE(changes.isEmpty());
    ASSERT_TRUE(QDir(workspace.path("root")).removeRecursively());
    time.advance(PollingFolderTreeWatch::kInterval);
    pumpUntil([] { return false; }, 20ms);
    // The two files left were keep.txt and sub/new.txt; gone.txt was already reported and must not
    // come again.
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(errors.size(), 1);

    varnel::testing::runTask(watch.close());
    changes.clear();
    // Makes the root folder anew, so a watch still running after close would have something to
    // report at the next interval.
    workspace.write("root/late.txt", "x");
    time.advance(PollingFolderTreeWatch::kInterval);
    pumpUntil([] { return false; }, 20ms);
    EXPECT_TRUE(changes.isEmpty());
}

} // namespace
} // namespace varnel::workspace
