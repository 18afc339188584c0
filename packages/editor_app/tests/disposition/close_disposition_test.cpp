/*
 * Checks the questions asked before a tab or the whole workspace is closed, with a scripted
 * presenter in place of a dialog and real saves to a temporary workspace. The presenter's
 * callbacks receive a host, read its request and answer it, and that answer decides whether files
 * are saved, whether the tab is released and what the caller gets back. The fixture records save
 * attempts and releases in lists, which stay filled until a test clears them. Callbacks have to be
 * set before the close is started, because the helpers run it to its end.
 */
#include "editor_app/disposition/close_disposition.h"

#include "base/completer.h"
#include "base/testing/run_task.h"
#include "core/domain/content_hash.h"
#include "core/testing/temp_workspace.h"
#include "core/usecase/save_document_use_case.h"
#include "editor_app/tests/disposition/scripted_disposition_presenter.h"
#include "workspace/human_edit/human_edit_writer.h"

#include <QCoreApplication>
#include <QHash>
#include <gtest/gtest.h>

namespace varnel::editor_app {
namespace {

// Compared word for word: the text of a refused save has to arrive unchanged in the tab's outcome
// and in the failures of the workspace dialog.
const QString kChangedOnDisk =
    QStringLiteral("그동안 파일이 바뀌었어요. 편집 내용을 보존한 채 현재 파일을 다시 확인해 주세요.");

// Files opened at "old\n" and edited to "<key> edited\n"; a save writes the edits over the content
// the edits were based on, so a file changed on disk meanwhile refuses it.
class CloseDisposition : public varnel::testing::WorkspaceTest {
protected:
    // Sets file and base hash together, so calling it again takes a key back to a state in which
    // its save succeeds.
    void openFiles(const QStringList& keys)
    {
        for (const auto& key : keys) {
            workspace.write(key, "old\n");
            baseHashes.insert(key, core::contentHashOf("old\n"));
        }
    }
    DispositionSave save()
    {
        return [this](QString pathKey) -> QCoro::Task<core::HumanWriteResult> {
            // Noted before the write is tried, so the list counts attempts, refused ones included.
            saved.append(pathKey);
            const QByteArray bytes = (pathKey + QStringLiteral(" edited\n")).toUtf8();
            // A key missing from baseHashes would give an optional that holds a null string, not
            // an empty optional, so openFiles has to run first for each key that gets saved.
            const std::optional<QString> expected = baseHashes.value(pathKey);
            return useCase.call(pathKey, bytes, expected);
        };
    }
    DispositionRelease release()
    {
        // Only records the call. No tab or document exists here, so a test reads from this list
        // whether a tab would have been released and whether its edits were to be discarded.
        return [this](const QString& pathKey, bool discardEdits) { released.append({pathKey, discardEdits}); };
    }
    TabCloseOutcome closeTab(bool dirty)
    {
        return varnel::testing::runTask(
            requestCloseTab(&presenter, dirty, QStringLiteral("a.txt"), QStringLiteral("a.txt"), release(), save()));
    }
    // The label function turns "b.txt" into "~/demo/b.txt", which lets a test tell the labels
    // shown in a request from the keys that are saved.
    WorkspaceDispositionDecision closeWorkspace(const QStringList& dirty, const QStringList& running)
    {
        return varnel::testing::runTask(askWorkspaceDisposition(
            &presenter,
            {.dirtyPathKeys = dirty,
             .runningSessionNames = running,
             .purpose = VarnelClosePurpose::quitApp,
             .currentProjectName = QStringLiteral("demo"),
             .label = [](const QString& key) { return QStringLiteral("~/demo/") + key; }},
            save()));
    }

    // Members are built in the order they are declared, so writer has to stand before useCase,
    // which is constructed from it.
    workspace::HumanEditWriter writer{workspace.root()};
    core::SaveDocumentUseCase useCase{writer};
    QHash<QString, QString> baseHashes;
    QStringList saved;
    QList<std::pair<QString, bool>> released;
    ScriptedDispositionPresenter presenter;
};

// Even without a question the tab goes through release, with discardEdits false.
TEST_F(CloseDisposition, ACleanTabClosesWithoutAsking)
{
    EXPECT_EQ(closeTab(false), TabCloseOutcome::wasClosed());
    EXPECT_EQ(presenter.shown, 0);
    EXPECT_EQ(released, (QList<std::pair<QString, bool>>{{"a.txt", false}}));
}

TEST_F(CloseDisposition, EachAnswerOfTheSingleDialogClosesReleasesOrKeepsTheTab)
{
    using Choice = VarnelDispositionChoice;
    // changeDiskFirst makes the save fail. In that row the tab stays open, the outcome carries the
    // refusal message and nothing is released.
    struct Case {
        const char* name;
        std::function<void(SingleDispositionHost&)> answer;
        bool changeDiskFirst;
        TabCloseOutcome outcome;
        QList<std::pair<QString, bool>> released;
    };
    const auto choose = [](Choice choice) { return [choice](SingleDispositionHost& host) { host.choose(choice); }; };
    const QList<Case> cases = {
        {"save", choose(Choice::save), false, TabCloseOutcome::wasClosed(), {{"a.txt", false}}},
        {"save over a change", choose(Choice::save), true, {.closed = false, .message = kChangedOnDisk}, {}},
        {"discard", choose(Choice::discard), false, TabCloseOutcome::wasClosed(), {{"a.txt", true}}},
        {"cancel", choose(Choice::cancel), false, TabCloseOutcome::notClosed(), {}},
        {"dismissed", [](SingleDispositionHost& host) { host.dismiss(); }, false, TabCloseOutcome::notClosed(), {}},
        {"not offered, then cancel",
         [](SingleDispositionHost& host) {
             // These two answers belong to the workspace dialog. The single-file host ignores them
             // and stays open for a valid one.
             host.choose(Choice::retry);
             host.choose(Choice::saveAllAndContinue);
             EXPECT_TRUE(host.isShown());
             host.choose(Choice::cancel);
         },
         false, TabCloseOutcome::notClosed(), {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // One fixture serves all rows, so the releases of the previous row have to go.
        released.clear();
        // Also undoes the row before: after "save" the file holds "a.txt edited\n", which would no
        // longer match the base hash of "old\n".
        openFiles({QStringLiteral("a.txt")});
        if (testCase.changeDiskFirst)
            workspace.write(QStringLiteral("a.txt"), "someone else\n");
        presenter.onSingle = [&](SingleDispositionHost& host) {
            EXPECT_EQ(host.request(), (VarnelSingleDisposition{"a.txt", VarnelDispositionPhase::asking}));
            testCase.answer(host);
        };
        EXPECT_EQ(closeTab(true), testCase.outcome);
        EXPECT_EQ(released, testCase.released);
    }
}

TEST_F(CloseDisposition, WhileSavingChoicesAreIgnoredAndASaveThatOutlivesTheDialogReleasesNothing)
{
    openFiles({QStringLiteral("a.txt")});
    // The save waits for the gate, so the dialog goes away while it runs.
    Completer<> gate;
    const DispositionSave realSave = save();
    const DispositionSave gatedSave = [&](QString pathKey) -> QCoro::Task<core::HumanWriteResult> {
        co_await gate.future();
        core::HumanWriteResult result;
        result = co_await realSave(pathKey);
        co_return result;
    };
    // Runs through the whole dialog in one go while the save is stuck at the gate: save moves the
    // phase to saving, discard is then ignored, and dismiss still ends the question.
    presenter.onSingle = [](SingleDispositionHost& host) {
        host.choose(VarnelDispositionChoice::save);
        EXPECT_EQ(host.request().phase, VarnelDispositionPhase::saving);
        // Were this accepted, the tab would be released with its edits discarded while the same
        // edits are being written.
        host.choose(VarnelDispositionChoice::discard);
        EXPECT_TRUE(host.isShown());
        host.dismiss();
    };
    const auto outcome = varnel::testing::runTask(requestCloseTab(
        &presenter, true, QStringLiteral("a.txt"), QStringLiteral("a.txt"), release(), gatedSave));
    EXPECT_EQ(outcome, TabCloseOutcome::notClosed());
    // Let the host be deleted before the save ends: its end must touch nothing and close nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gate.complete();
    // The key is recorded as the real save begins, so a size of 1 shows that the save went on
    // after the dialog had gone.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return saved.size() == 1; }));
    // Gives whatever follows the save a turn, so a late release would show up in the check below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(released.isEmpty());
}

TEST_F(CloseDisposition, AWorkspaceSaveThatFailsAsksAgainForTheFailedFileAloneAndRetrySavesOnlyIt)
{
    openFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
    workspace.write(QStringLiteral("b.txt"), "someone else\n");
    QList<VarnelBatchDisposition> requests;
    // Called once, for the first question. Later phases of the same host arrive through
    // requestChanged, so the handler has to be connected before the first choice is made.
    presenter.onBatch = [&](BatchDispositionHost& host) {
        requests.append(host.request());
        QObject::connect(&host, &BatchDispositionHost::requestChanged, &host, [&] {
            requests.append(host.request());
            if (host.request().phase == VarnelDispositionPhase::saving) {
                host.choose(VarnelDispositionChoice::cancel); // the dialog reports nothing while saving
                EXPECT_TRUE(host.isShown());
                return;
            }
            // The targets are keys, not the labels shown in the request.
            EXPECT_EQ(host.targets(), QStringList{"b.txt"});
            // Takes the foreign content as the new base, so the retry may overwrite it. With the
            // old hash the save would be refused again.
            baseHashes.insert(QStringLiteral("b.txt"), core::contentHashOf("someone else\n"));
            // Holds a, b and c from the first round. Once cleared, it shows at the end that the
            // retry saved b alone.
            saved.clear();
            host.choose(VarnelDispositionChoice::retry);
        });
        host.choose(VarnelDispositionChoice::saveAllAndContinue);
    };

    EXPECT_EQ(closeWorkspace({"a.txt", "b.txt", "c.txt"}, {"zsh"}), WorkspaceDispositionDecision::proceed);

    // One entry for each phase: asking about three files, saving them, asking about b alone,
    // saving b. The third request also carries the failure message and no project name.
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[0], (VarnelBatchDisposition{.dirtyFiles = {"~/demo/a.txt", "~/demo/b.txt", "~/demo/c.txt"},
                                                    .runningSessions = {{"zsh"}},
                                                    .purpose = VarnelClosePurpose::quitApp,
                                                    .projectName = QStringLiteral("demo"),
                                                    .phase = VarnelDispositionPhase::asking}));
    // Apart from the phase, the request stays the same while the files are saved.
    auto saving = requests[0];
    saving.phase = VarnelDispositionPhase::saving;
    EXPECT_EQ(requests[1], saving);
    // The failed file keeps the label it was first listed under.
    EXPECT_EQ(requests[2], (VarnelBatchDisposition{.dirtyFiles = {"~/demo/b.txt"},
                                                    .runningSessions = {{"zsh"}},
                                                    .failures = {{"~/demo/b.txt", kChangedOnDisk}},
                                                    .purpose = VarnelClosePurpose::quitApp,
                                                    .phase = VarnelDispositionPhase::asking}));
    EXPECT_EQ(requests[3].phase, VarnelDispositionPhase::saving);
    EXPECT_EQ(saved, QStringList{"b.txt"});
    // a and c were written in the first round although b failed, and b by the retry.
    for (const char* key : {"a.txt", "b.txt", "c.txt"})
        EXPECT_EQ(workspace.read(QString::fromUtf8(key)), QByteArray(key) + " edited\n");
}

TEST_F(CloseDisposition, WorkspaceAnswersWithoutSavingWhenNothingNeedsIt)
{
    using Choice = VarnelDispositionChoice;
    // shown counts the dialogs. With neither dirty files nor running sessions the answer is
    // proceed and the callback never runs, so the choice in that row is not used.
    struct Case {
        const char* name;
        QStringList dirty;
        QStringList running;
        std::optional<Choice> choice; // none: the dialog is dismissed
        WorkspaceDispositionDecision decision;
        int shown;
    };
    const QList<Case> cases = {
        {"nothing to ask", {}, {}, Choice::cancel, WorkspaceDispositionDecision::proceed, 0},
        {"only running: stop", {}, {"zsh"}, Choice::stopAndContinue, WorkspaceDispositionDecision::proceed, 1},
        {"only running: cancel", {}, {"zsh"}, Choice::cancel, WorkspaceDispositionDecision::cancel, 1},
        {"discard all", {"a.txt"}, {}, Choice::discardAllAndContinue, WorkspaceDispositionDecision::proceed, 1},
        {"dismissed", {"a.txt"}, {}, std::nullopt, WorkspaceDispositionDecision::cancel, 1},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The presenter counts across rows, so each row starts again from zero.
        presenter.shown = 0;
        presenter.onBatch = [&](BatchDispositionHost& host) {
            host.choose(Choice::save); // offered for one file only
            host.choose(Choice::discard);
            EXPECT_TRUE(host.isShown());
            if (testCase.choice)
                host.choose(*testCase.choice);
            else
                host.dismiss();
        };
        EXPECT_EQ(closeWorkspace(testCase.dirty, testCase.running), testCase.decision);
        EXPECT_EQ(presenter.shown, testCase.shown);
        // Never cleared between rows, so a save made in one row would fail the later ones too.
        EXPECT_TRUE(saved.isEmpty());
    }
}

} // namespace
} // namespace varnel::editor_app
