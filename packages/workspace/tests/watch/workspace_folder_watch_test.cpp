#include "workspace/watch/workspace_folder_watch.h"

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

// The system's folder watches on a real folder; only the settle time is driven by hand.
class FolderWatchTest : public varnel::testing::WorkspaceTest {
protected:
    FolderWatchTest()
    {
        QObject::connect(&watch, &WorkspaceFolderWatch::entriesChanged, &watch, [this](const QSet<QString>& folders, bool rules) {
            reports.append(folders);
            rulesChanged.append(rules);
        });
    }
    ~FolderWatchTest() override { watch.dispose(); }

    // Lets the system's events arrive (they come on their own time), then lets the settle time pass
    // twice: the first wait started with the first event and sees that more came after it.
    void settle()
    {
        pumpUntil([] { return false; }, 100ms);
        for (int i = 0; i < 2; ++i) {
            time.advance(WorkspaceFolderWatch::kSettle);
            pumpUntil([] { return false; }, 20ms);
        }
    }

    varnel::testing::FakeTime time;
    WorkspaceFolderWatch watch{workspace.root(), std::make_shared<InotifyWatchSource>(), time};
    QList<QSet<QString>> reports;
    QList<bool> rulesChanged;
};

TEST_F(FolderWatchTest, ReportsEntriesMadeRemovedAndMovedOnceTheFoldersAreQuiet)
{
    workspace.write("lib/old.txt", "x");
    workspace.write("src/keep.txt", "x");
    workspace.write(".git/objects/ab/cd", "x");
    watch.watch(QString());
    watch.watch(QStringLiteral("lib"));
    watch.watch(QStringLiteral("src"));
    watch.watch(QStringLiteral("missing"));
    watch.watch(QStringLiteral(".git"));
    watch.watch(QStringLiteral(".git/objects"));
    EXPECT_EQ(watch.watchedFolders(), (QSet<QString>{QString(), QStringLiteral("lib"), QStringLiteral("src")}));

    // Made outside, and moved across two watched folders: one report once all is quiet.
    workspace.write("new.txt", "x");
    ASSERT_TRUE(QDir(workspace.root()).mkdir(QStringLiteral("made")));
    ASSERT_TRUE(QFile::rename(workspace.path("lib/old.txt"), workspace.path("src/old.txt")));
    pumpUntil([] { return false; }, 100ms);
    EXPECT_TRUE(reports.isEmpty()) << "reported before the settle time";
    settle();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], (QSet<QString>{QString(), QStringLiteral("lib"), QStringLiteral("src")}));
    EXPECT_FALSE(rulesChanged[0]);

    // New contents change no listing; a .gitignore's contents do.
    workspace.write("src/keep.txt", "changed");
    settle();
    EXPECT_EQ(reports.size(), 1);
    workspace.write(".gitignore", "*.log\n");
    settle();
    ASSERT_EQ(reports.size(), 2);
    EXPECT_TRUE(rulesChanged[1]);
}

TEST_F(FolderWatchTest, AFolderRemovedAndMadeAgainIsWatchedAnewAndADisposedWatchIsSilent)
{
    workspace.write("lib/a.txt", "x");
    watch.watch(QString());
    watch.watch(QStringLiteral("lib"));
    ASSERT_TRUE(QDir(workspace.path("lib")).removeRecursively());
    settle();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("lib")));
    EXPECT_TRUE(reports[0].contains(QString()));
    EXPECT_EQ(watch.watchedFolders(), QSet<QString>{QString()});

    workspace.write("lib/b.txt", "x");
    settle();
    watch.watch(QStringLiteral("lib"));
    workspace.write("lib/c.txt", "x");
    settle();
    ASSERT_EQ(reports.size(), 3);
    EXPECT_EQ(reports[2], QSet<QString>{QStringLiteral("lib")});

    watch.dispose();
    workspace.write("lib/d.txt", "x");
    settle();
    EXPECT_EQ(reports.size(), 3);
}

} // namespace
} // namespace varnel::workspace
