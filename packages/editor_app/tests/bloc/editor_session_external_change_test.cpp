// Outside changes end to end: the real watcher follows the open documents as the workbench keeps it
// (`watcherSyncPlan` on every registry notification) and its reports go to the session.

#include "editor_app/tests/bloc/editor_session_fixture.h"

#include "workspace/watch/file_change_watcher.h"

#include <QFile>

namespace varnel::editor_app {
namespace {

using core::DocumentExternalChange;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

class EditorSessionExternalChange : public EditorSessionTest {
protected:
    void SetUp() override
    {
        watcher = std::make_unique<workspace::FileChangeWatcher>(workspace.root(), time);
        // The writer announces its own saves to the watcher through this sink.
        expectedWrites = watcher.get();
        // The report is recorded and passed to the session in the same call, so once awaitReports
        // returns, the session has had the event. A reload it started may still be reading, which
        // is why tests go on to pump for its effect.
        QObject::connect(watcher.get(), &workspace::FileChangeWatcher::changes, bloc.get(),
                         [this](const workspace::FileChange& change) {
                             reports.append(change);
                             bloc->add(ExternalChangeDetected{change});
                         });
        // Each registry notification compares the open path keys with the watched ones and applies
        // the difference, so opening a document starts its watch and releasing it ends the watch.
        QObject::connect(&registry, &editor::DocumentBufferRegistry::changed, watcher.get(), [this] {
            const QList<QString> open = registry.openPathKeys();
            const WatcherSyncPlan plan = watcherSyncPlan(QSet<QString>(open.begin(), open.end()), watcher->watchedDocuments());
            // The watch calls run detached and nobody awaits them here, so a test that needs the
            // watch in place has to wait for it, as openWatched does.
            for (const QString& key : plan.toUnwatch)
                detach(watcher->unwatchDocument(key), QStringLiteral("unwatching in a test"));
            for (const QString& key : plan.toWatch)
                detach(watcher->watchDocument(key), QStringLiteral("watching in a test"));
        });
    }
    void TearDown() override
    {
        // Cleared before the watcher is disposed of, so that a late write cannot reach it through
        // the sink.
        expectedWrites = nullptr;
        runTask(watcher->dispose());
    }

    std::shared_ptr<editor::EditorDocument> openWatched(const QString& pathKey, const QByteArray& bytes)
    {
        auto document = openFile(pathKey, bytes);
        // A change made before the watch is in place might go unreported, so the document is
        // handed out only once the watcher lists it.
        EXPECT_TRUE(pumpUntil([&] { return watcher->watchedDocuments().contains(pathKey); }));
        return document;
    }
    // Until the watcher has made `count` reports in all. Its folder events alone: a poll could find a
    // moved file missing before the move event arrives and report a deletion.
    void awaitReports(qsizetype count)
    {
        ASSERT_TRUE(pumpUntil([&] { return reports.size() >= count; })) << reports.size();
    }
    QList<QString> pending() const { return bloc->state().externalChangePending(); }

    // Set up anew for each test and reached by the writer only through the raw `expectedWrites`
    // pointer.
    std::unique_ptr<workspace::FileChangeWatcher> watcher;
    QList<workspace::FileChange> reports;
};

TEST_F(EditorSessionExternalChange, ACleanDocumentTakesTheNewContentUndoablyAndAnEqualWriteChangesNothing)
{
    const auto document = openWatched(QStringLiteral("a.txt"), "one\n");
    workspace.write(QStringLiteral("a.txt"), "two\n");
    awaitReports(1);
    // The report only starts the reload, so the new text is pumped for rather than expected at
    // once.
    ASSERT_TRUE(pumpUntil([&] { return document->text() == QStringLiteral("two\n"); }));
    EXPECT_TRUE(pending().isEmpty());
    EXPECT_FALSE(document->hasUnsavedChanges());
    // The buffer's base moves to the new disk content, so a later save is compared with "two\n"
    // and not with "one\n".
    EXPECT_EQ(document->buffer().diskHash, core::contentHashOf("two\n"));

    // Counting starts after the first reload, so only the equal write could add a publication.
    const SessionPublications publications(bloc.get());
    workspace.write(QStringLiteral("a.txt"), "two\n");
    awaitReports(2);
    EXPECT_EQ(reports.last(), (workspace::FileChange{QStringLiteral("a.txt"), workspace::FileChangeKind::modified}));
    EXPECT_EQ(publications.count(), 0);
    // The equal write must leave the undo history alone: one undo goes straight from "two\n" to
    // "one\n".
    EXPECT_TRUE(document->controller().canUndo());

    document->controller().undo();
    EXPECT_EQ(document->text(), QStringLiteral("one\n"));
}

TEST_F(EditorSessionExternalChange, ADirtyDocumentIsMarkedUntilReloadOrKeepMyEditsAndKeptEditsSaveOverTheChange)
{
    const auto document = openWatched(QStringLiteral("a.txt"), "base\n");
    type(*document, QStringLiteral("mine\n"));
    settle();

    // Restored to what the edits were based on: nothing shows.
    workspace.write(QStringLiteral("a.txt"), "base\n");
    awaitReports(1);
    workspace.write(QStringLiteral("a.txt"), "theirs\n");
    // Both writes are awaited separately, so the harmless one is known to have been reported
    // before the real conflict arrives.
    awaitReports(2);
    ASSERT_TRUE(pumpUntil([&] { return !pending().isEmpty(); }));
    EXPECT_EQ(pending(), (QList<QString>{"a.txt"}));
    EXPECT_EQ(document->buffer().externalChange, DocumentExternalChange::modified);
    // The edits stay in the buffer; the conflict shows only as a mark until the person decides.
    EXPECT_EQ(document->text(), QStringLiteral("mine\n"));

    bloc->add(ReloadDocumentRequested{QStringLiteral("a.txt")});
    // Expected right after add without pumping, so the reload has to finish within that call.
    EXPECT_EQ(document->text(), QStringLiteral("theirs\n"));
    EXPECT_TRUE(pending().isEmpty());
    EXPECT_TRUE(bloc->state().dirtyPathKeys().isEmpty());
    // The reload is a single undo step. Undoing it brings back "mine\n" over a base of "theirs\n",
    // so the document is dirty again for the second conflict, and settle() publishes that.
    document->controller().undo();
    EXPECT_EQ(document->text(), QStringLiteral("mine\n"));
    settle();

    workspace.write(QStringLiteral("a.txt"), "theirs again\n");
    awaitReports(3);
    ASSERT_TRUE(pumpUntil([&] { return !pending().isEmpty(); }));
    // Keeping the edits clears the mark without touching the text, and the document stays dirty
    // because it still differs from the disk.
    bloc->add(KeepMyEditsRequested{QStringLiteral("a.txt")});
    EXPECT_TRUE(pending().isEmpty());
    EXPECT_EQ(document->text(), QStringLiteral("mine\n"));
    EXPECT_EQ(bloc->state().dirtyPathKeys(), (QList<QString>{"a.txt"}));

    // The kept edits are based on what the disk held then, so they save.
    EXPECT_EQ(save(QStringLiteral("a.txt")), core::HumanWriteResult(core::HumanWriteApplied{core::contentHashOf("mine\n")}));
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), "mine\n");
    EXPECT_TRUE(bloc->state().dirtyPathKeys().isEmpty());
}

TEST_F(EditorSessionExternalChange, AFileGoneFromItsPathIsMarkedItsReloadFailsAndKeptEditsRecreateIt)
{
    // `remove` makes the file vanish from a.txt in one of two ways, and `mark` is what the buffer
    // must then show.
    struct Case {
        const char* name;
        std::function<void(testing::TempWorkspace&)> remove;
        DocumentExternalChange mark;
    };
    const QList<Case> cases = {
        {"deleted", [](testing::TempWorkspace& w) { QFile::remove(w.path(QStringLiteral("a.txt"))); },
         DocumentExternalChange::deleted},
        {"moved",
         [](testing::TempWorkspace& w) { QFile::rename(w.path(QStringLiteral("a.txt")), w.path(QStringLiteral("b.txt"))); },
         DocumentExternalChange::renamed},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        registry.releaseAll();
        // QFile::rename does not overwrite an existing file, so a leftover b.txt would make the
        // move fail.
        QFile::remove(workspace.path(QStringLiteral("b.txt")));
        const auto document = openWatched(QStringLiteral("a.txt"), "text\n");
        // Reports pile up over the rows, so each row waits for one more than it has already seen.
        const qsizetype seen = reports.size();
        testCase.remove(workspace);
        awaitReports(seen + 1);
        ASSERT_TRUE(pumpUntil([&] { return !pending().isEmpty(); }));
        // The watcher's last report is printed on a mismatch, to show which kind of change it saw.
        EXPECT_EQ(document->buffer().externalChange, testCase.mark) << reports.last().toString().toStdString();
        EXPECT_EQ(document->text(), QStringLiteral("text\n"));

        bloc->add(ReloadDocumentRequested{QStringLiteral("a.txt")});
        // The failed reload replaces the deleted or renamed mark with modified and puts its
        // message on the entry. The text is untouched, so nothing is lost by trying.
        EXPECT_EQ(document->buffer().externalChange, DocumentExternalChange::modified);
        EXPECT_EQ(entry(QStringLiteral("a.txt")).reloadFailure, QStringLiteral("a.txt 가 없습니다"));
        EXPECT_EQ(document->text(), QStringLiteral("text\n"));

        bloc->add(KeepMyEditsRequested{QStringLiteral("a.txt")});
        // Keeping the edits settles both the mark and the failure message.
        EXPECT_EQ(entry(QStringLiteral("a.txt")).reloadFailure, std::nullopt);
        EXPECT_TRUE(pending().isEmpty());
        // Not on disk any more, so unsaved; the save writes the file anew.
        EXPECT_EQ(bloc->state().dirtyPathKeys(), (QList<QString>{"a.txt"}));
        // The text was never edited, yet the save must write it: the result carries the hash of
        // "text\n" and the file exists again.
        EXPECT_EQ(save(QStringLiteral("a.txt")), core::HumanWriteResult(core::HumanWriteApplied{core::contentHashOf("text\n")}));
        EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), "text\n");
        EXPECT_TRUE(bloc->state().dirtyPathKeys().isEmpty());
    }
}

TEST_F(EditorSessionExternalChange, TypingWhileACleanDocumentIsReloadedKeepsTheTypingAndMarksIt)
{
    const auto document = openWatched(QStringLiteral("a.txt"), "one\n");
    workspace.write(QStringLiteral("a.txt"), "two\n");
    // Set after the document is open, so the hold catches the reload's read and not the read of
    // the open.
    port.hold(HoldingDocumentPort::Kind::read, QStringLiteral("a.txt"));
    // The event is added by hand, so the reload starts at once and reaches the hold without
    // waiting for the watcher.
    bloc->add(ExternalChangeDetected{{QStringLiteral("a.txt"), workspace::FileChangeKind::modified}});
    ASSERT_TRUE(port.isWaiting());
    // The document was clean when its reload began and is dirty by the time the content arrives.
    // The reload has to check again after its read, or it would overwrite the typing.
    type(*document, QStringLiteral("typed\n"));
    port.letGo();
    EXPECT_EQ(document->text(), QStringLiteral("typed\n"));
    // The change that was not applied is kept as a mark, so the person can still choose between
    // the two versions.
    EXPECT_EQ(document->buffer().externalChange, DocumentExternalChange::modified);
    EXPECT_EQ(pending(), (QList<QString>{"a.txt"}));
}

} // namespace
} // namespace varnel::editor_app
