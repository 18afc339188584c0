/*
 * Checks how edits to a project's source files are recorded against the knowledge documents made
 * from them. Changes arrive by two routes, folder watch events and the scans of checkSources(),
 * and a test picks its route with watchFolders() or scanOnly(). The usual order is a first scan as
 * the baseline, organized() with the documents, then edits and a look at sourcesFor(); what was
 * scanned before organized() counts as already part of the documents. The last tests take the
 * folder watch and the elapsed-time text on their own.
 */
#include "renewal_app/knowledge/documents/knowledge_document_changes.h"
#include "renewal_app/knowledge/documents/knowledge_source_watch.h"

#include "base/failures.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/watch/inotify_watch_source.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace varnel::renewal_app {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// The system's watches, telling the test which folders are watched and which events were handed on,
// so it knows when the watch stands and when all earlier events have arrived.
class ObservedWatchSource final : public workspace::DirectoryWatchSource {
public:
    std::unique_ptr<workspace::DirectoryWatch> open(const QString& directory, Listener listener) override
    {
        // The wrapper keeps a pointer to this source, so the source must outlive the watches it
        // opened.
        auto watch = system_.open(directory, [this, listener](const workspace::RawFileEvent& event) {
            delivered.append(event.path);
            listener(event);
        });
        // Noted only after the system's watch has been made; if opening throws, the folder is not
        // listed.
        opened.append(directory);
        return watch;
    }

    QStringList opened;
    QStringList delivered;

private:
    workspace::InotifyWatchSource system_;
};

// A folder that cannot be watched: only the scans see changes.
class RefusingWatchSource final : public workspace::DirectoryWatchSource {
public:
    std::unique_ptr<workspace::DirectoryWatch> open(const QString& directory, Listener) override
    {
        // Refusal comes as an exception, and the scans are expected to go on working after it.
        throw FileSystemError(QStringLiteral("Failed to watch path"), directory);
    }
};

// Runs KnowledgeDocumentChanges on a temporary project with a clock that moves only when a test
// advances it. A test calls watchWith(), directly or through a helper, before anything that uses
// changes, which is null until then.
class KnowledgeDocumentChangesTest : public varnel::testing::WorkspaceTest {
protected:
    void watchWith(std::shared_ptr<workspace::DirectoryWatchSource> source)
    {
        // One fake clock fills both time parameters, so advance() moves the current time and the
        // timers together.
        changes = std::make_unique<KnowledgeDocumentChanges>(workspace.root(), time, time, std::move(source));
        QObject::connect(changes.get(), &KnowledgeDocumentChanges::changed, [this] { ++notifications; });
    }

    // The root counts as a folder, so a project with only src needs 2. Without the wait an edit
    // could come before its folder is watched and give no event.
    void watchFolders(int folders)
    {
        watchWith(observed);
        ASSERT_TRUE(pumpUntil([&] { return observed->opened.size() >= folders; }));
    }

    void scanOnly() { watchWith(std::make_shared<RefusingWatchSource>()); }

    // Events arrive in order, so once this file's event is handed on, every earlier one was too.
    void settle()
    {
        // The running number makes a new name for each call; a repeated name would be found in the
        // list at once and end the wait too early. A .txt file is not a source, so it never shows
        // up among the recorded changes.
        const QString path = workspace.write(QStringLiteral("settle-%1.txt").arg(++settles), "x");
        ASSERT_TRUE(pumpUntil([&] { return observed->delivered.contains(path); }));
    }

    void check() { runTask(changes->checkSources()); }

    // A set, for the tests in which the order of the sources does not matter.
    QSet<QString> changedFor(const char* document) const
    {
        const QStringList sources = changes->sourcesFor(QString::fromUtf8(document));
        return {sources.begin(), sources.end()};
    }

    void remove(const char* relative) { ASSERT_TRUE(QFile::remove(workspace.path(QString::fromUtf8(relative)))); }

    // Empty files, made without Qt's overhead: a tree past the entry limit needs ten thousand.
    void manyFiles(const QString& folder, int count, const QString& prefix) const
    {
        ASSERT_TRUE(QDir().mkpath(workspace.path(folder)));
        for (int i = 0; i < count; ++i) {
            const QByteArray path = QFile::encodeName(workspace.path(QStringLiteral("%1/%2%3.txt").arg(folder, prefix).arg(i)));
            const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0644);
            ASSERT_GE(fd, 0);
            ::close(fd);
        }
    }

    static KnowledgeDocument document(const char* path, const char* text = "본문")
    {
        // The title stays empty, as these tests tell documents apart by path and text only.
        return {QString::fromUtf8(path), QString(), QString::fromUtf8(text)};
    }

    varnel::testing::FakeTime time;
    // Declared before changes and so destroyed after it, which keeps the source alive while its
    // watches close.
    std::shared_ptr<ObservedWatchSource> observed = std::make_shared<ObservedWatchSource>();
    std::unique_ptr<KnowledgeDocumentChanges> changes;
    int notifications = 0;
    int settles = 0;
};

TEST_F(KnowledgeDocumentChangesTest, AnEditIsRecordedForEveryDocumentOnlyOnceOrganised)
{
    workspace.write(QStringLiteral("src/a.ts"), "a");
    workspace.write(QStringLiteral("src/b.ts"), "b");
    // The root and src.
    watchFolders(2);
    check();
    workspace.write(QStringLiteral("src/a.ts"), "a changed");
    settle();
    // The page's load rescans before it organises: the edit is part of what the documents were made from.
    check();
    // Until documents are organised there is nothing to record the edit against, so nobody is
    // told.
    EXPECT_EQ(notifications, 0);

    changes->organized({document("README.md"), document("docs/x.md")});
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(changes->organizedAt(), time.now());
    // The scan before organized() already took in the new a.ts, so this one finds no difference.
    check();
    EXPECT_TRUE(changes->sourcesFor(QStringLiteral("README.md")).isEmpty());

    workspace.write(QStringLiteral("src/b.ts"), "b changed");
    settle();
    check();
    EXPECT_EQ(changes->sourcesFor(QStringLiteral("README.md")), QStringList{QStringLiteral("src/b.ts")});
    EXPECT_EQ(changes->sourcesFor(QStringLiteral("docs/x.md")), QStringList{QStringLiteral("src/b.ts")});
    // Several events of one save, two documents and a rescan: the sets grew once.
    EXPECT_EQ(notifications, 2);
    // A path that was never organised gives an empty list, not an error.
    EXPECT_TRUE(changes->sourcesFor(QStringLiteral("never-organised.md")).isEmpty());
}

TEST_F(KnowledgeDocumentChangesTest, AMoveRecordsBothPathsAndADeletionItsPath)
{
    workspace.write(QStringLiteral("src/a.ts"), "a");
    workspace.write(QStringLiteral("src/c.ts"), "c");
    watchFolders(2);
    check();
    changes->organized({document("README.md")});
    ASSERT_TRUE(QFile::rename(workspace.path(QStringLiteral("src/a.ts")), workspace.path(QStringLiteral("src/b.ts"))));
    remove("src/c.ts");
    // No scan follows, so the three paths below come from watch events alone. They are compared as
    // a list, which fixes their path order too.
    settle();
    EXPECT_EQ(changes->sourcesFor(QStringLiteral("README.md")),
              (QStringList{QStringLiteral("src/a.ts"), QStringLiteral("src/b.ts"), QStringLiteral("src/c.ts")}));
}

TEST_F(KnowledgeDocumentChangesTest, IgnoredFoldersAndOtherFilesAreNeverRecordedAndNewFoldersAreWatched)
{
    for (const char* file : {"node_modules/pkg/i.ts", "build/o.ts", "coverage/c.ts", "docs/guide.md", "Build/kept.ts", "src/x.ts"})
        workspace.write(QString::fromUtf8(file), "0");
    // The root, docs, Build and src. The lower-case build, node_modules and coverage are left out,
    // while Build with a capital is an ordinary folder.
    watchFolders(4);
    check();
    changes->organized({document("README.md")});
    for (const char* file : {"node_modules/pkg/i.ts", "node_modules/new.ts", "build/o.ts", "coverage/c.ts", "docs/guide.md",
                             "Build/kept.ts", "Main.PY", "src/notes.txt"})
        workspace.write(QString::fromUtf8(file), "changed");
    ASSERT_TRUE(QDir().mkpath(workspace.path(QStringLiteral("later/deeper"))));
    // Waits for the inner folder, not just for "later", so that the file written next lies in a
    // watched place.
    ASSERT_TRUE(pumpUntil([&] { return observed->opened.contains(workspace.path(QStringLiteral("later/deeper"))); }));
    workspace.write(QStringLiteral("later/deeper/new.go"), "package x");
    settle();
    check();
    EXPECT_EQ(changedFor("README.md"), (QSet<QString>{QStringLiteral("Build/kept.ts"), QStringLiteral("Main.PY"),
                                                      QStringLiteral("later/deeper/new.go")}));
    // Looks at the folders handed to the source, because leaving out the events alone would still
    // spend a watch on each ignored folder. The comparison is case-sensitive, so Build passes.
    for (const QString& folder : std::as_const(observed->opened))
        for (const char* ignored : {"/node_modules", "/build", "/coverage"})
            EXPECT_FALSE(folder.contains(QString::fromUtf8(ignored))) << folder.toStdString();
}

TEST_F(KnowledgeDocumentChangesTest, WithoutAWatchTheNextCompleteScanFindsEditsAdditionsAndDeletions)
{
    for (const char* file : {"src/a.ts", "src/c.ts", "node_modules/n.ts", "Build/k.ts"})
        workspace.write(QString::fromUtf8(file), "0");
    scanOnly();
    check();
    changes->organized({document("README.md")});
    remove("src/c.ts");
    // The new text is longer than "0", so an edit shows in the file's size as well as in its time.
    // Main.PY is an addition and src/c.ts above the deletion; the files in ignored folders and the
    // .md file must leave no trace.
    for (const char* file : {"src/a.ts", "node_modules/n.ts", "build/b.ts", "coverage/x.ts", "docs/g.md", "Build/k.ts", "Main.PY"})
        workspace.write(QString::fromUtf8(file), "changed");
    // The link points to a changed source but is expected to go unrecorded under its own name.
    ASSERT_EQ(::symlink(QFile::encodeName(workspace.path(QStringLiteral("src/a.ts"))).constData(),
                        QFile::encodeName(workspace.path(QStringLiteral("src/link.ts"))).constData()),
              0);
    // Without a watch the edits stay unknown until the scan below.
    EXPECT_TRUE(changes->sourcesFor(QStringLiteral("README.md")).isEmpty());
    check();
    EXPECT_EQ(changedFor("README.md"), (QSet<QString>{QStringLiteral("src/a.ts"), QStringLiteral("src/c.ts"),
                                                      QStringLiteral("Build/k.ts"), QStringLiteral("Main.PY")}));
}

TEST_F(KnowledgeDocumentChangesTest, PastTheEntryLimitScansTakeNewFilesInSilentlyAndReportNoDeletions)
{
    // The root is listed first and whole; the limit is reached inside "bulk".
    workspace.write(QStringLiteral("a.ts"), "a");
    workspace.write(QStringLiteral("d.ts"), "d");
    // Together with a.ts and d.ts this goes past the limit, so the baseline scan is cut short and
    // does not know the whole tree.
    manyFiles(QStringLiteral("bulk"), 10'000, QStringLiteral("f"));
    scanOnly();
    check();
    changes->organized({document("README.md")});
    workspace.write(QStringLiteral("n.ts"), "new");
    remove("d.ts");
    // After an incomplete baseline a file seen for the first time may have been there all along,
    // and a missing one may just not have been reached. So neither n.ts nor d.ts is recorded.
    check();
    EXPECT_TRUE(changes->sourcesFor(QStringLiteral("README.md")).isEmpty());
    workspace.write(QStringLiteral("a.ts"), "a, longer now");
    workspace.write(QStringLiteral("n.ts"), "new, longer now");
    // The scan before this one took n.ts in, so now its edit can be told from a first sight, just
    // like that of a.ts.
    check();
    EXPECT_EQ(changedFor("README.md"), (QSet<QString>{QStringLiteral("a.ts"), QStringLiteral("n.ts")}));
}

TEST_F(KnowledgeDocumentChangesTest, GrowingPastTheLimitAfterACompleteBaselineStillReportsNewFiles)
{
    workspace.write(QStringLiteral("a.ts"), "a");
    // With a.ts this stays under ten thousand entries, so the baseline is complete.
    manyFiles(QStringLiteral("bulk"), 9'990, QStringLiteral("f"));
    scanOnly();
    check();
    changes->organized({document("README.md")});
    // 9,990 and 20 make 10,010 files, so the next scan is cut short.
    manyFiles(QStringLiteral("bulk"), 20, QStringLiteral("g"));
    workspace.write(QStringLiteral("n.ts"), "new");
    remove("a.ts");
    check();
    // The complete baseline lacked n.ts, which proves it new. The deleted a.ts is not reported,
    // because a scan that was cut short cannot prove a file gone. The added g files are .txt and
    // do not count.
    EXPECT_EQ(changes->sourcesFor(QStringLiteral("README.md")), QStringList{QStringLiteral("n.ts")});
}

TEST_F(KnowledgeDocumentChangesTest, OrganisingAgainKeepsTheChangesOfUnchangedDocumentsOnly)
{
    workspace.write(QStringLiteral("src/a.ts"), "a");
    scanOnly();
    check();
    changes->organized({document("A.md", "a"), document("B.md", "b"), document("C.md", "c"), document("D.md", "d")});
    workspace.write(QStringLiteral("src/a.ts"), "a changed");
    check();
    for (const char* path : {"A.md", "B.md", "C.md", "D.md"})
        ASSERT_EQ(changes->sourcesFor(QString::fromUtf8(path)), QStringList{QStringLiteral("src/a.ts")}) << path;
    // Moves the clock so that the second organisation has a time of its own to check.
    time.advance(5min);
    // A later document of the same path wins: C's text is as before.
    changes->organized({document("A.md", "a"), document("B.md", "b changed"), document("C.md", "other"), document("C.md", "c")});
    // A kept its text and so its recorded change. B was rewritten from the current sources and
    // starts empty, and D is missing from the new set and loses its record.
    EXPECT_EQ(changes->sourcesFor(QStringLiteral("A.md")), QStringList{QStringLiteral("src/a.ts")});
    EXPECT_TRUE(changes->sourcesFor(QStringLiteral("B.md")).isEmpty());
    EXPECT_EQ(changes->sourcesFor(QStringLiteral("C.md")), QStringList{QStringLiteral("src/a.ts")});
    EXPECT_TRUE(changes->sourcesFor(QStringLiteral("D.md")).isEmpty());
    EXPECT_EQ(changes->organizedAt(), time.now());
    // D is no longer organised: a new change is not recorded for it.
    workspace.write(QStringLiteral("src/a.ts"), "a changed again");
    check();
    EXPECT_TRUE(changes->sourcesFor(QStringLiteral("D.md")).isEmpty());
    // B's record was emptied but B is still followed, so the new edit appears for it.
    EXPECT_EQ(changes->sourcesFor(QStringLiteral("B.md")), QStringList{QStringLiteral("src/a.ts")});
}

// The clock is fake, but a due rescan still reads real files, so its result is waited for with
// pumpUntil() rather than checked right after advance().
TEST_F(KnowledgeDocumentChangesTest, RescansEveryTwoSecondsOnlyWhileActive)
{
    workspace.write(QStringLiteral("src/a.ts"), "a");
    scanOnly();
    check();
    changes->organized({document("README.md")});
    changes->setActive(true);
    workspace.write(QStringLiteral("src/a.ts"), "a changed");
    time.advance(2s);
    ASSERT_TRUE(pumpUntil([&] { return changedFor("README.md").contains(QStringLiteral("src/a.ts")); }));
    // A second round shows that the rescan repeats and did not just run once on activation.
    workspace.write(QStringLiteral("src/b.ts"), "b");
    time.advance(2s);
    ASSERT_TRUE(pumpUntil([&] { return changedFor("README.md").contains(QStringLiteral("src/b.ts")); }));
    changes->setActive(false);
    workspace.write(QStringLiteral("src/c.ts"), "c");
    // Two rescan periods pass, so a timer still running would have come due.
    time.advance(4s);
    // The minute timer alone still waits; no rescan was started.
    EXPECT_EQ(time.sleepers(), 1);
    EXPECT_FALSE(changedFor("README.md").contains(QStringLiteral("src/c.ts")));
}

TEST_F(KnowledgeDocumentChangesTest, TheMinuteTimerOnlyRefreshesAnOrganisationAndNothingSpeaksAfterDisposal)
{
    workspace.write(QStringLiteral("src/a.ts"), "a");
    scanOnly();
    // A whole minute passes before anything is organised, and there is no elapsed time to refresh
    // yet.
    time.advance(60s);
    EXPECT_EQ(notifications, 0);
    check();
    changes->organized({document("README.md")});
    EXPECT_EQ(notifications, 1);
    // 59 s bring nothing and the 60th second brings the refresh, though no file has changed.
    time.advance(59s);
    EXPECT_EQ(notifications, 1);
    time.advance(1s);
    EXPECT_EQ(notifications, 2);

    workspace.write(QStringLiteral("src/a.ts"), "a changed");
    // The scan is started but not awaited, so dispose() falls between its start and its end. What
    // it finds after that must be neither recorded nor announced.
    QCoro::Task<void> late = changes->checkSources();
    changes->dispose();
    runTask(std::move(late));
    // The minute timer, a new activation and a fresh scan are tried in turn after disposal; the
    // count has to stay at 2.
    time.advance(3min);
    changes->setActive(true);
    time.advance(2s);
    runTask(changes->checkSources());
    EXPECT_EQ(notifications, 2);
    EXPECT_TRUE(changes->sourcesFor(QStringLiteral("README.md")).isEmpty());
}

TEST(KnowledgeSourceWatch, FollowsFoldersMovedInAndRenamedAndNamesEventsByTheirNewPlace)
{
    const varnel::testing::TempWorkspace project;
    const varnel::testing::TempWorkspace outside;
    project.write(QStringLiteral("a/b/one.ts"), "1");
    project.write(QStringLiteral("node_modules/x/two.ts"), "2");
    outside.write(QStringLiteral("moved/inner/three.ts"), "3");
    QStringList events;
    KnowledgeSourceWatch watch(project.root(), std::make_shared<workspace::InotifyWatchSource>(),
                               [&events](const workspace::RawFileEvent& event) { events.append(event.path); });
    // The root, a and a/b; node_modules and the folder inside it are not counted.
    ASSERT_TRUE(pumpUntil([&] { return watch.watchedFolderCount() == 3; }));

    ASSERT_TRUE(QFile::rename(outside.path(QStringLiteral("moved")), project.path(QStringLiteral("moved"))));
    // The folder arrives in one rename, so moved and moved/inner have to be found by looking
    // inside it: 3 and 2 make 5.
    ASSERT_TRUE(pumpUntil([&] { return watch.watchedFolderCount() == 5; }));
    // What is written in a renamed folder before its new watch stands is the rescans' to find.
    ASSERT_TRUE(QFile::rename(project.path(QStringLiteral("a")), project.path(QStringLiteral("c"))));
    // The rename leaves the number of folders at 5, so the count alone would be satisfied before
    // anything happened; the event for the old name shows that the rename was seen.
    ASSERT_TRUE(pumpUntil([&] { return events.contains(project.path(QStringLiteral("a"))) && watch.watchedFolderCount() == 5; }));
    const QString renamed = project.write(QStringLiteral("c/b/four.ts"), "4");
    const QString movedIn = project.write(QStringLiteral("moved/inner/three.ts"), "33");
    ASSERT_TRUE(pumpUntil([&] { return events.contains(renamed) && events.contains(movedIn); }));
    EXPECT_EQ(watch.watchedFolderCount(), 5);
    // The slash in "a/" lets the rename event of the folder "a" itself pass and rejects only files
    // still named by the old place.
    for (const QString& path : std::as_const(events))
        EXPECT_FALSE(path.startsWith(project.path(QStringLiteral("a/"))) || path.contains(QStringLiteral("node_modules/")))
            << path.toStdString();
}

TEST(KnowledgeOrganizedAgo, TruncatesToWholeMinutesHoursAndDays)
{
    // Parts of a unit are dropped, not rounded: 59 min 59 s stay 59 minutes, and 49 h are 2 days
    // with an hour left over. A negative span, as after the clock was set back, reads as just now.
    const Timestamp at = timestampFromEpochMicros(1'700'000'000'000'000);
    const struct {
        std::chrono::microseconds since;
        const char* text;
    } cases[] = {
            {0s, "방금"},      {59s, "방금"},          {60s, "1분 전"},       {59min + 59s, "59분 전"}, {1h, "1시간 전"},
            {23h + 59min, "23시간 전"}, {24h, "1일 전"}, {49h, "2일 전"}, {-1s, "방금"},            {-3h, "방금"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(knowledgeOrganizedAgo(at, at + c.since), QString::fromUtf8(c.text)) << c.since.count();
}

} // namespace
} // namespace varnel::renewal_app
