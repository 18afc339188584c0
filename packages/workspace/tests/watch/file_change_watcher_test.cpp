/*
 * Tests the watcher that turns raw folder events into changes of single watched documents. One
 * group delivers events by hand through a fake source, which makes the translation rules exact and
 * immediate; the other uses the system's watches on a real folder and moves only the poll's clock
 * by hand. In both, the fixture collects what the watcher reports in one list, and a test compares
 * that list with what it expects. The recording has to be connected before the first event, which
 * the fixtures do in SetUp.
 */
#include "workspace/watch/file_change_watcher.h"

#include "base/posix_file.h"
#include "core/domain/content_hash.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::workspace {
namespace {

using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// Folder watches driven by hand: records what is open and lets a test deliver events.
class ManualWatchSource final : public DirectoryWatchSource {
public:
    // Shared by the source and the watch it handed out, so a test can still look at a watch, or
    // call its listener, after it was closed.
    struct Opened {
        QString directory;
        Listener listener;
        bool closed = false;
    };

    std::unique_ptr<DirectoryWatch> open(const QString& directory, Listener listener) override
    {
        opened.append(std::make_shared<Opened>(Opened{directory, std::move(listener)}));
        return std::make_unique<Watch>(opened.last());
    }

    int openCount() const
    {
        // Closed watches stay in the list and are only left out of the count, so opened keeps the
        // full history.
        return int(std::count_if(opened.begin(), opened.end(), [](const auto& o) { return !o->closed; }));
    }

    void send(const RawFileEvent& event)
    {
        // Loops over a copy, because a listener may open another watch and append to opened. The
        // added slash keeps "/w/src" from matching "/w/src2/a.c".
        for (const auto& o : QList(opened))
            if (!o->closed && event.path.startsWith(o->directory + u'/'))
                o->listener(event);
    }

    QList<std::shared_ptr<Opened>> opened;

private:
    class Watch final : public DirectoryWatch {
    public:
        explicit Watch(std::shared_ptr<Opened> opened) : opened_(std::move(opened)) {}
        QCoro::Task<void> close() override
        {
            opened_->closed = true;
            co_return;
        }

    private:
        std::shared_ptr<Opened> opened_;
    };
};

class WatcherTest : public varnel::testing::WorkspaceTest {
protected:
    void record(FileChangeWatcher& watcher)
    {
        // The list belongs to the base fixture, so it outlives a watcher held by a derived fixture
        // or by a test body.
        QObject::connect(&watcher, &FileChangeWatcher::changes, &watcher, [this](const FileChange& change) { seen.append(change); });
    }
    void watch(FileChangeWatcher& watcher, const char* path) { runTask(watcher.watchDocument(QString::fromUtf8(path))); }
    void unwatch(FileChangeWatcher& watcher, const char* path) { runTask(watcher.unwatchDocument(QString::fromUtf8(path))); }
    QString root() const { return QDir::cleanPath(workspace.root()); }
    RawFileEvent event(const QString& key, RawFileEventKind kind, std::optional<QString> newPath = std::nullopt, bool dir = false)
    {
        return {root() + u'/' + key, kind, std::move(newPath), dir};
    }
    // The condition is never true, so this keeps the event loop going for the whole 150 ms. Tests
    // use it to give unwanted reports time to show up.
    void settle() { pumpUntil([] { return false; }, std::chrono::milliseconds(150)); }

    QList<FileChange> seen;
};

class ManualWatcherTest : public WatcherTest {
protected:
    std::shared_ptr<ManualWatchSource> source = std::make_shared<ManualWatchSource>();
    // Without an interval a modified event is reported even if the file on disk is the same as
    // before, which the translation test relies on. UnchangedStatusIsNotReported passes two
    // seconds and expects silence for the same event.
    FileChangeWatcher watcher{workspace.root(), source, std::nullopt};
    void SetUp() override { record(watcher); }
};

TEST_F(ManualWatcherTest, DocumentsOfOneFolderShareOneWatch)
{
    workspace.write(QStringLiteral("src/a.c"), "a");
    workspace.write(QStringLiteral("src/b.c"), "b");
    watch(watcher, "src/a.c");
    watch(watcher, "src/b.c");
    // Watching the same document again is not counted: the single unwatch of b.c below is enough
    // to close the folder.
    watch(watcher, "src/b.c");
    EXPECT_EQ(source->openCount(), 1);
    EXPECT_EQ(source->opened.first()->directory, root() + QStringLiteral("/src"));
    unwatch(watcher, "src/a.c");
    EXPECT_EQ(source->openCount(), 1);
    unwatch(watcher, "src/b.c");
    EXPECT_EQ(source->openCount(), 0);
    // A folder that does not exist gets no watch.
    watch(watcher, "nowhere/x.c");
    EXPECT_EQ(source->openCount(), 0);
    // The document itself is still remembered, although no folder could be opened for it.
    EXPECT_EQ(watcher.watchedDocuments(), QSet<QString>{"nowhere/x.c"});
}

TEST_F(ManualWatcherTest, TranslatesEventsOfWatchedDocumentsOnly)
{
    for (const char* key : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", ".gitignore", "pubspec.yaml"})
        workspace.write(QString::fromUtf8(key), "x");
    workspace.write(QStringLiteral(".varnel/editor/run_configurations.json"), "{}");
    for (const char* key : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", ".gitignore", "pubspec.yaml",
                            ".varnel/editor/run_configurations.json"})
        watch(watcher, key);

    source->send(event(QStringLiteral("a.txt"), RawFileEventKind::modified));
    // Same path as the event before, but marked as a folder, so it must add nothing: expected
    // holds a.txt once.
    source->send(event(QStringLiteral("a.txt"), RawFileEventKind::modified, std::nullopt, true));
    source->send(event(QStringLiteral("other.txt"), RawFileEventKind::modified));
    source->send(event(QStringLiteral("b.txt"), RawFileEventKind::deleted));
    // The destination is cleaned and made relative to the root: "sub/../c2.txt" becomes "c2.txt".
    // In the next event it lies outside the root and stays absolute.
    source->send(event(QStringLiteral("c.txt"), RawFileEventKind::moved, root() + QStringLiteral("/sub/../c2.txt")));
    source->send(event(QStringLiteral("d.txt"), RawFileEventKind::moved, QStringLiteral("/elsewhere/d.txt")));
    // A move without a known destination counts as a deletion.
    source->send(event(QStringLiteral("e.txt"), RawFileEventKind::moved));
    // These files and the run configurations below are watched as well, yet expected has no entry
    // for them: their events must not come out as document changes.
    for (const char* key : {".gitignore", "pubspec.yaml"})
        source->send(event(QString::fromUtf8(key), RawFileEventKind::modified));
    source->send(event(QStringLiteral(".varnel/editor/run_configurations.json"), RawFileEventKind::modified));

    const QList<FileChange> expected{
        {"a.txt", FileChangeKind::modified, std::nullopt},
        {"b.txt", FileChangeKind::deleted, std::nullopt},
        {"c.txt", FileChangeKind::moved, QStringLiteral("c2.txt")},
        {"d.txt", FileChangeKind::moved, QStringLiteral("/elsewhere/d.txt")},
        {"e.txt", FileChangeKind::deleted, std::nullopt},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(expected[2].toString(), QStringLiteral("FileChange(c.txt, moved → c2.txt)"));
    EXPECT_EQ(expected[1].toString(), QStringLiteral("FileChange(b.txt, deleted)"));
}

// Three events, two reports. The first finds "old", whose hash does not match, and is reported;
// the second finds "new", is swallowed and uses up the expectation; the third finds "new" again
// and is reported, since nothing is expected any more.
TEST_F(ManualWatcherTest, OwnWriteIsSwallowedOnce)
{
    workspace.write(QStringLiteral("a.txt"), "old");
    watch(watcher, "a.txt");
    const QString hash = core::contentHashOf("new");
    EXPECT_EQ(watcher.expectHashAfterWrite(QStringLiteral("a.txt"), hash), hash);

    // Content that is not the announced one does not use up the expectation.
    source->send(event(QStringLiteral("a.txt"), RawFileEventKind::modified));
    workspace.write(QStringLiteral("a.txt"), "new");
    source->send(event(QStringLiteral("a.txt"), RawFileEventKind::modified));
    source->send(event(QStringLiteral("a.txt"), RawFileEventKind::modified));
    EXPECT_EQ(seen, (QList<FileChange>{{"a.txt", FileChangeKind::modified, std::nullopt},
                                        {"a.txt", FileChangeKind::modified, std::nullopt}}));
}

TEST_F(ManualWatcherTest, NothingAfterDispose)
{
    workspace.write(QStringLiteral("a.txt"), "x");
    watch(watcher, "a.txt");
    runTask(watcher.dispose());
    EXPECT_EQ(source->openCount(), 0);
    // Calls the listener directly, because send() skips closed watches. This stands for an event
    // that was already on its way when the watcher was disposed.
    source->opened.first()->listener(event(QStringLiteral("a.txt"), RawFileEventKind::modified));
    // Watching after dispose must have no effect either, so the set of documents stays empty.
    watch(watcher, "a.txt");
    EXPECT_TRUE(watcher.watchedDocuments().isEmpty());
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(WatcherTest, UnchangedStatusIsNotReported)
{
    auto source = std::make_shared<ManualWatchSource>();
    varnel::testing::FakeTime time;
    // The clock is declared first, so it outlives the watcher that was given it.
    FileChangeWatcher watcher(workspace.root(), source, std::chrono::seconds(2), time);
    record(watcher);
    workspace.write(QStringLiteral("a.txt"), "x");
    watch(watcher, "a.txt");
    // The file was written before the watch began and not touched since, so the event brings no
    // news.
    source->send(event(QStringLiteral("a.txt"), RawFileEventKind::modified));
    EXPECT_TRUE(seen.isEmpty());
    // A deletion is reported whatever the status says.
    source->send(event(QStringLiteral("a.txt"), RawFileEventKind::deleted));
    EXPECT_EQ(seen, (QList<FileChange>{{"a.txt", FileChangeKind::deleted, std::nullopt}}));
}

// The system's folder watches with the poll driven by a fake clock.
class SystemWatcherTest : public WatcherTest {
protected:
    varnel::testing::FakeTime time;
    FileChangeWatcher watcher{workspace.root(), time};
    void SetUp() override { record(watcher); }

    void replaceAtomically(const QString& key, const QByteArray& bytes)
    {
        // The temporary file lies in the same folder, so the rename replaces the target in one
        // step and no reader sees half a file.
        workspace.write(key + QStringLiteral(".tmp~"), bytes);
        varnel::posix::renamePath(workspace.path(key + QStringLiteral(".tmp~")), workspace.path(key));
    }
    void poll()
    {
        // Lets the poll's wait run out, then runs the event loop so that the poll can do its work
        // and report.
        time.advance(FileChangeWatcher::kPollInterval);
        settle();
    }
};

TEST_F(SystemWatcherTest, OwnSaveIsQuietAndOutsideWriteIsReported)
{
    workspace.write(QStringLiteral("src/a.txt"), "one");
    watch(watcher, "src/a.txt");
    // Announced before the write; afterwards an event or a poll could meet the new content first
    // and report it as foreign.
    watcher.expectHashAfterWrite(QStringLiteral("src/a.txt"), core::contentHashOf("two"));
    replaceAtomically(QStringLiteral("src/a.txt"), "two");
    settle();
    // The save also changed what the poll sees on disk, so the poll has to stay quiet too.
    poll();
    EXPECT_TRUE(seen.isEmpty());

    workspace.write(QStringLiteral("src/a.txt"), "three, from another program");
    ASSERT_TRUE(pumpUntil([&] { return !seen.isEmpty(); }, std::chrono::seconds(3)));
    // The event has already reported this write; the poll must not report it a second time.
    poll();
    EXPECT_EQ(seen, (QList<FileChange>{{"src/a.txt", FileChangeKind::modified, std::nullopt}}));

    // Another program's atomic save is a move from a temporary name: the poll catches it.
    seen.clear();
    replaceAtomically(QStringLiteral("src/a.txt"), "four");
    settle();
    EXPECT_TRUE(seen.isEmpty());
    poll();
    EXPECT_EQ(seen, (QList<FileChange>{{"src/a.txt", FileChangeKind::modified, std::nullopt}}));
}

TEST_F(SystemWatcherTest, DeleteAndMovesAreReported)
{
    for (const char* key : {"a.txt", "b.txt", "c.txt", "sub/d.txt"})
        workspace.write(QString::fromUtf8(key), "x");
    QDir().mkpath(workspace.path(QStringLiteral("other")));
    QTemporaryDir outside;
    // other/z.txt never exists. Watching it opens a watch on "other", so the move of sub/d.txt is
    // seen at both ends and keeps its destination.
    for (const char* key : {"a.txt", "b.txt", "c.txt", "sub/d.txt", "other/z.txt"})
        watch(watcher, key);

    QFile::remove(workspace.path(QStringLiteral("a.txt")));
    QFile::rename(workspace.path(QStringLiteral("b.txt")), workspace.path(QStringLiteral("b2.txt")));
    // If the temporary folder is on another file system, QFile::rename copies and removes instead;
    // the watched side sees the file go either way.
    QFile::rename(workspace.path(QStringLiteral("c.txt")), outside.path() + QStringLiteral("/c.txt"));
    QFile::rename(workspace.path(QStringLiteral("sub/d.txt")), workspace.path(QStringLiteral("other/d.txt")));
    ASSERT_TRUE(pumpUntil([&] { return seen.size() >= 4; }, std::chrono::seconds(3)));
    settle();
    // A move whose destination is not watched is known only once the batch of events ends.
    std::sort(seen.begin(), seen.end(), [](const FileChange& a, const FileChange& b) { return a.path < b.path; });
    const QList<FileChange> expected{
        {"a.txt", FileChangeKind::deleted, std::nullopt},
        {"b.txt", FileChangeKind::moved, QStringLiteral("b2.txt")},
        {"c.txt", FileChangeKind::deleted, std::nullopt},
        {"sub/d.txt", FileChangeKind::moved, QStringLiteral("other/d.txt")},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(SystemWatcherTest, AnOverflowedEventQueueMakesTheWatchedFolderRescan)
{
    workspace.write(QStringLiteral("src/a.txt"), "one");
    workspace.write(QStringLiteral("src/b.txt"), "b");
    watch(watcher, "src/a.txt");
    watch(watcher, "src/b.txt");
    // More events than the system queues for one watcher, with nothing read meanwhile: the queue
    // overflows and every later event is lost, the change to a.txt among them.
    const int limit = QString::fromLatin1(varnel::posix::readFile(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"))).trimmed().toInt();
    ASSERT_GT(limit, 0);
    // Two files written in turn, so that no event repeats the one before it (those merge).
    QFile noise[2]{QFile(workspace.path(QStringLiteral("src/noise0"))), QFile(workspace.path(QStringLiteral("src/noise1")))};
    // Unbuffered, so that each one-byte write reaches the system and makes its own event instead
    // of being gathered into a few large ones.
    for (QFile& file : noise)
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // Runs from 0 up to and including limit, one write more than the queue holds: a limit of 16384
    // gives 16385 writes.
    for (int i = 0; i <= limit; ++i)
        noise[i % 2].write("n");
    workspace.write(QStringLiteral("src/a.txt"), "two");
    ASSERT_TRUE(pumpUntil([&] { return !seen.isEmpty(); }, std::chrono::seconds(5)));
    settle();
    // The rescan must name only what really changed: b.txt is watched but the same as before, and
    // the noise files are not watched.
    EXPECT_EQ(seen, (QList<FileChange>{{"src/a.txt", FileChangeKind::modified, std::nullopt}}));
}

TEST_F(SystemWatcherTest, PollRunsOnlyWhileDocumentsAreWatchedAndStopsAtDispose)
{
    workspace.write(QStringLiteral("a.txt"), "x");
    EXPECT_EQ(time.sleepers(), 0);
    watch(watcher, "a.txt");
    EXPECT_EQ(time.sleepers(), 1);
    unwatch(watcher, "a.txt");
    // The wait that is already pending may run out first; the test asks only that no new one
    // follows it.
    poll();
    EXPECT_EQ(time.sleepers(), 0);

    watch(watcher, "missing.txt");
    EXPECT_EQ(time.sleepers(), 1);
    // The folder exists and only the file was missing, so its appearance is reported, as modified,
    // and just once.
    workspace.write(QStringLiteral("missing.txt"), "now here");
    poll();
    EXPECT_EQ(seen, (QList<FileChange>{{"missing.txt", FileChangeKind::modified, std::nullopt}}));

    runTask(watcher.dispose());
    // A removal that would be reported if anything were still running; the count below stays at
    // the one earlier change.
    QFile::remove(workspace.path(QStringLiteral("missing.txt")));
    poll();
    settle();
    EXPECT_EQ(time.sleepers(), 0);
    EXPECT_EQ(seen.size(), 1);
}

} // namespace
} // namespace varnel::workspace
