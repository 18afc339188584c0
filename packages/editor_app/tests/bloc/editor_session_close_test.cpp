// The close disposition over the session: the dialog hosts save through `saveDocument` and close
// through the close event, as the workbench wires them.

#include "editor_app/tests/bloc/editor_session_fixture.h"
#include "editor_app/tests/disposition/scripted_disposition_presenter.h"

namespace varnel::editor_app {
namespace {

using varnel::testing::runTask;

// Compared word for word with the close outcome, the entry's saveFailure and the batch dialog's
// failure, so all three must carry the same text.
const QString kCloseRefusedChangedOnDisk =
    QStringLiteral("그동안 파일이 바뀌었어요. 편집 내용을 보존한 채 현재 파일을 다시 확인해 주세요.");

class EditorSessionClose : public EditorSessionTest {
protected:
    DispositionSave save()
    {
        return [this](QString pathKey) { return bloc->saveDocument(std::move(pathKey)); };
    }
    DispositionRelease release()
    {
        // The release only adds the event and returns nothing. Whether the tab really went is
        // therefore checked on the registry and the session state.
        return [this](const QString& pathKey, bool discardEdits) {
            bloc->add(CloseDocumentRequested{pathKey, discardEdits});
        };
    }
    // Asks with the document's own unsaved state, as the tab strip must.
    TabCloseOutcome closeTab(const QString& pathKey)
    {
        // The unsaved state is asked of the session at the moment of closing. The published
        // dirtyPathKeys would lag behind an edit that has not settled yet.
        return runTask(requestCloseTab(&presenter, bloc->hasUnsavedChanges(pathKey), pathKey, pathKey, release(), save()));
    }

    ScriptedDispositionPresenter presenter;
};

TEST_F(EditorSessionClose, EachAnswerClosesReleasesOrKeepsTheTabWithItsEdits)
{
    using Choice = VarnelDispositionChoice;
    // One row per answer. `answer` stays empty for the clean document, which must close without a
    // dialog, and `outcome.closed` also decides what is expected of the registry and the tab.
    struct Case {
        const char* name;
        bool edited;
        std::function<void(SingleDispositionHost&)> answer;
        bool changeDiskFirst;
        TabCloseOutcome outcome;
        QByteArray onDisk;
    };
    const auto choose = [](Choice choice) { return [choice](SingleDispositionHost& host) { host.choose(choice); }; };
    // Every file starts as "old\n", an edit makes it "mine\n" and an outside write makes it
    // "theirs\n", so the `onDisk` column tells whose content survived.
    const QList<Case> cases = {
        {"clean", false, {}, false, TabCloseOutcome::wasClosed(), "old\n"},
        {"save", true, choose(Choice::save), false, TabCloseOutcome::wasClosed(), "mine\n"},
        {"save over a change", true, choose(Choice::save), true, {.closed = false, .message = kCloseRefusedChangedOnDisk},
         "theirs\n"},
        {"discard", true, choose(Choice::discard), false, TabCloseOutcome::wasClosed(), "old\n"},
        {"cancel", true, choose(Choice::cancel), false, TabCloseOutcome::notClosed(), "old\n"},
        {"dismissed", true, [](SingleDispositionHost& host) { host.dismiss(); }, false, TabCloseOutcome::notClosed(), "old\n"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The registry outlives a row, so its documents are dropped before a new session is built
        // over it. Otherwise the edits kept by a cancelled row would carry over into the next one.
        registry.releaseAll();
        bloc = std::make_unique<EditorSessionBloc>(&registry, port);
        presenter.shown = 0;
        presenter.onSingle = testCase.answer;
        const auto document = openFile(QStringLiteral("a.txt"), "old\n");
        if (testCase.edited)
            type(*document, QStringLiteral("mine\n"));
        settle();
        // The outside write comes after the open, so the disk no longer holds what the edits were
        // based on and the save is refused.
        if (testCase.changeDiskFirst)
            workspace.write(QStringLiteral("a.txt"), "theirs\n");

        EXPECT_EQ(closeTab(QStringLiteral("a.txt")), testCase.outcome);
        // One dialog for an edited document, none for a clean one.
        EXPECT_EQ(presenter.shown, testCase.edited ? 1 : 0);
        EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), testCase.onDisk);
        // The document and its tab go together: a close releases both and a refusal keeps both.
        EXPECT_EQ(registry.isOpen(QStringLiteral("a.txt")), !testCase.outcome.closed);
        EXPECT_EQ(bloc->state().isTabOpen(file(QStringLiteral("a.txt"))), !testCase.outcome.closed);
        if (!testCase.outcome.closed) {
            // The rows that stay open are all edited ones, so the typed text must still be there.
            // A refused save leaves its message on the entry as well as in the outcome.
            EXPECT_EQ(document->text(), QStringLiteral("mine\n"));
            EXPECT_EQ(entry(QStringLiteral("a.txt")).saveFailure, testCase.outcome.message);
        }
    }
}

TEST_F(EditorSessionClose, ClosingRightAfterTypingAsksFirst)
{
    // There is no settle() between typing and closing, which is the situation under test.
    const auto document = openFile(QStringLiteral("a.txt"), "old\n");
    type(*document, QStringLiteral("mine\n"));
    // The settled dirty set does not know of the edit yet; the document does.
    ASSERT_TRUE(bloc->state().dirtyPathKeys().isEmpty());
    presenter.onSingle = [](SingleDispositionHost& host) { host.choose(VarnelDispositionChoice::cancel); };

    EXPECT_EQ(closeTab(QStringLiteral("a.txt")), TabCloseOutcome::notClosed());
    EXPECT_EQ(presenter.shown, 1);
    EXPECT_EQ(document->text(), QStringLiteral("mine\n"));
    EXPECT_TRUE(bloc->state().isTabOpen(file(QStringLiteral("a.txt"))));
}

TEST_F(EditorSessionClose, AWorkspaceCloseSavesThroughTheSessionAndAsksAgainForTheFileThatFailed)
{
    QStringList keys = {"a.txt", "b.txt", "c.txt"};
    // Each file gets text containing its own name, such as "a.txt edited\n", so the final reads
    // would reveal a save written to the wrong path.
    for (const QString& key : keys)
        type(*openFile(key, "old\n"), key + QStringLiteral(" edited\n"));
    settle();
    // Only b.txt changes behind the session, so of the three saves only this one is refused.
    workspace.write(QStringLiteral("b.txt"), "theirs\n");

    QList<VarnelBatchDisposition> asked;
    presenter.onBatch = [&](BatchDispositionHost& host) {
        // Connected before the first choice is made, so no change of the request that the choice
        // sets off is missed.
        QObject::connect(&host, &BatchDispositionHost::requestChanged, &host, [&] {
            // Other phases need no answer. A return to asking means that the save round left
            // something undecided.
            if (host.request().phase != VarnelDispositionPhase::asking)
                return;
            asked.append(host.request());
            // Someone put the file back; the retry saves it alone.
            workspace.write(QStringLiteral("b.txt"), "old\n");
            // With "old\n" back on disk the file again matches what the edits were based on, so
            // the retried save goes through.
            host.choose(VarnelDispositionChoice::retry);
        });
        host.choose(VarnelDispositionChoice::saveAllAndContinue);
    };
    const auto decision = runTask(askWorkspaceDisposition(
        &presenter, {.dirtyPathKeys = bloc->state().dirtyPathKeys(), .label = [](const QString& key) { return key; }},
        save()));

    EXPECT_EQ(decision, WorkspaceDispositionDecision::proceed);
    // One further question naming b.txt alone shows that a.txt and c.txt were saved in the first
    // round and are not asked about again.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().dirtyFiles, QList<QString>{"b.txt"});
    EXPECT_EQ(asked.first().failures, (QList<VarnelDispositionFailure>{{"b.txt", kCloseRefusedChangedOnDisk}}));
    for (const QString& key : keys)
        EXPECT_EQ(workspace.read(key), (key + QStringLiteral(" edited\n")).toUtf8());
    EXPECT_TRUE(bloc->state().dirtyPathKeys().isEmpty());
    // The successful retry must also clear the failure that the first round left on the entry.
    EXPECT_EQ(entry(QStringLiteral("b.txt")).saveFailure, std::nullopt);
}

} // namespace
} // namespace varnel::editor_app
