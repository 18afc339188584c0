/*
 * Follows open documents through the workbench: being watched, edited, saved, closed and guarded
 * against a managed edit. A test usually opens a document with known text, changes it through its
 * controller, runs one workbench task to its end and then compares the disk, the status text, the
 * buffers and the number of dialogs shown. What the file watcher or the session learns later is
 * polled for. Cases without a workspace build a second state of their own from inputs(false).
 */
#include "varnel/tests/workbench/workbench_fixture.h"

#include "base/failures.h"
#include "editor_app/layout/editor_tab_id.h"

#include <QFile>

namespace varnel::app::workbench_testing {
namespace {

using varnel::testing::runTask;

// Opens the workspace in SetUp(), so the inputs can no longer be changed by a test. One that needs
// different inputs uses WorkbenchTest and calls open() itself.
class WorkbenchDocumentsTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        open();
        opened();
    }
    bool watched(const QString& key) const { return bench->watcher()->watchedDocuments().contains(key); }
    bool pendingOutsideChange(const QString& key) const
    {
        return bench->editorSession()->state().externalChangePending().contains(key);
    }
    // Replaces the whole text and settles the edit at once, so that a save or a close right after
    // it meets the new text.
    void type(const std::shared_ptr<editor::EditorDocument>& document, const QString& text)
    {
        document->controller().setText(text);
        document->settleNow();
    }
};

// The set of watched files follows the open documents with some delay, so both the start and the
// end of the watch are polled for.
TEST_F(WorkbenchDocumentsTest, OpenDocumentsAreWatchedUntilTheyClose)
{
    openDocument(QStringLiteral("lib/a.txt"), "a\n");
    ASSERT_TRUE(pumpUntil([&] { return watched(QStringLiteral("lib/a.txt")); }));
    bench->release(QStringLiteral("lib/a.txt"), false);
    EXPECT_TRUE(pumpUntil([&] { return !watched(QStringLiteral("lib/a.txt")); }));
}

// Built on the plain fixture, because the fake time has to be in the inputs before the workbench
// is made. The save and the foreign write touch the same file, and only the second may be
// reported.
TEST_F(WorkbenchTest, AnOwnSaveIsNotAnOutsideChangeButAnotherProgramsEditIs)
{
    varnel::testing::FakeTime time;
    open([&](VarnelWorkbenchStateInputs& made) { made.timers = &time; });
    opened();
    const auto pending = [this] { return bench->editorSession()->state().externalChangePending().contains(QStringLiteral("a.txt")); };
    // Waits in real time for folder events, moves the fake time on by one poll interval so that
    // the status comparison runs, then waits again for what it found.
    const auto poll = [&] {
        // Folder events arrive on their own; the 2-second status comparison runs when the fake time says.
        varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(200));
        time.advance(workspace::FileChangeWatcher::kPollInterval);
        varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(100));
    };
    const auto document = openDocument(QStringLiteral("a.txt"), "one\n");
    ASSERT_TRUE(pumpUntil([&] { return bench->watcher()->watchedDocuments().contains(QStringLiteral("a.txt")); }));
    // Counts the watcher's reports themselves, since a report of the own save could otherwise be
    // dropped later on and leave no trace in the pending set.
    int reported = 0;
    QObject::connect(bench->watcher(), &workspace::FileChangeWatcher::changes, bench.get(),
                     [&](const workspace::FileChange&) { ++reported; });
    document->controller().setText(QStringLiteral("two\n"));
    document->settleNow();
    ASSERT_TRUE(std::holds_alternative<core::HumanWriteApplied>(runTask(bench->save(QStringLiteral("a.txt")))));
    // Typing on at once: a save reported back now would meet unsaved edits and ask.
    document->controller().setText(QStringLiteral("three\n"));
    document->settleNow();
    poll();
    EXPECT_EQ(reported, 0);
    EXPECT_FALSE(pending());

    // The buffer still holds the unsaved "three", so the foreign text is expected to be kept as a
    // pending change.
    workspace.write(QStringLiteral("a.txt"), "theirs\n");
    poll();
    EXPECT_TRUE(pumpUntil(pending));
}

TEST_F(WorkbenchDocumentsTest, SavingSetsTheStatusTextFromTheResult)
{
    const auto document = openDocument(QStringLiteral("a.txt"), "one\n");
    type(document, QStringLiteral("two\n"));
    EXPECT_TRUE(std::holds_alternative<core::HumanWriteApplied>(runTask(bench->save(QStringLiteral("a.txt")))));
    EXPECT_EQ(bench->saveStatus(), QStringLiteral("저장됨"));
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), "two\n");

    // Changed on disk behind the editor's back: the save is refused.
    type(document, QStringLiteral("three\n"));
    // Written past the editor, so the file no longer has the text that the last save left there.
    // The save must then refuse and leave the foreign text as it is.
    workspace.write(QStringLiteral("a.txt"), "elsewhere\n");
    const core::HumanWriteResult refused = runTask(bench->save(QStringLiteral("a.txt")));
    ASSERT_TRUE(std::holds_alternative<core::HumanWriteFailed>(refused));
    EXPECT_EQ(std::get<core::HumanWriteFailed>(refused).refusal, core::HumanWriteRefusal::changedOnDisk);
    EXPECT_EQ(bench->saveStatus(), QStringLiteral("저장 실패"));
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), "elsewhere\n");
}

TEST_F(WorkbenchDocumentsTest, SaveAllGoesOnPastAFailure)
{
    const auto a = openDocument(QStringLiteral("a.txt"), "a\n");
    const auto b = openDocument(QStringLiteral("b.txt"), "b\n");
    type(a, QStringLiteral("a2\n"));
    type(b, QStringLiteral("b2\n"));
    // Saving all depends on what the session knows to be unsaved, so both edits must have reached
    // it first.
    ASSERT_TRUE(pumpUntil([&] { return bench->editorSession()->state().dirtyPathKeys().size() == 2; }));
    // Makes the save of a.txt fail while b.txt can still be written. The foreign text must stay
    // and the second file must be saved all the same.
    workspace.write(QStringLiteral("a.txt"), "changed\n");
    runTask(bench->saveAll());
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), "changed\n");
    EXPECT_EQ(workspace.read(QStringLiteral("b.txt")), "b2\n");
}

TEST_F(WorkbenchDocumentsTest, SaveActiveWithThePreviewTabActiveDoesNothing)
{
    const auto a = openDocument(QStringLiteral("a.txt"), "a\n");
    type(a, QStringLiteral("a2\n"));
    // The preview tab becomes the active one, so there is no active file although a.txt is still
    // open and unsaved.
    bench->editorSession()->add(editor_app::OpenToolTabRequested{});
    ASSERT_TRUE(bench->editorSession()->state().activeTab() == editor_app::previewToolTab());
    runTask(bench->saveActive());
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), "a\n");
    EXPECT_TRUE(bench->saveStatus().isEmpty());

    // The same edit is saved as soon as its tab is active again, which shows that it was the
    // active tab that held the save back.
    bench->editorSession()->add(editor_app::ActivateTabRequested{editor_app::EditorFileTabId{QStringLiteral("a.txt")}, std::nullopt});
    runTask(bench->saveActive());
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), "a2\n");
}

// The answer is an ordinary failure value and not an exception, so callers can treat it like any
// other refused save.
TEST_F(WorkbenchDocumentsTest, SaveWithoutAnEditorSessionAnswersThatNoWorkspaceIsOpen)
{
    VarnelWorkbenchState empty(inputs(false));
    empty.start();
    EXPECT_EQ(runTask(empty.save(QStringLiteral("a.txt"))),
              core::HumanWriteResult(core::HumanWriteFailed{core::HumanWriteRefusal::invalidPath,
                                                            QStringLiteral("워크스페이스가 열려 있지 않습니다")}));
    // Neither has anything to answer, so running through to the end is what is checked.
    runTask(empty.saveAll());
    runTask(empty.saveActive());
}

// What decides whether to ask is the number of groups that hold the tab. With two, closing one
// loses nothing. With one left, the unsaved text would be lost.
TEST_F(WorkbenchDocumentsTest, ClosingADirtyTabOpenInTwoGroupsAsksNothingAndClosesOnlyThatGroup)
{
    const auto a = openDocument(QStringLiteral("a.txt"), "a\n");
    type(a, QStringLiteral("unsaved\n"));
    const editor_app::EditorTabId tab = editor_app::EditorFileTabId{QStringLiteral("a.txt")};
    const qint64 first = bench->editorSession()->state().layout().activeGroupId();
    bench->editorSession()->add(editor_app::SplitTabRequested{tab, first, editor_app::EditorSplitDirection::right, first, true});
    // A copy, since the session's layout changes with the close below. After the split both groups
    // hold the tab and the new one is active.
    const editor_app::EditorLayout split = bench->editorSession()->state().layout();
    ASSERT_EQ(split.groupsOf(editor_app::EditorFileTabId{QStringLiteral("a.txt")}).size(), 2);
    const qint64 second = split.activeGroupId();
    ASSERT_NE(second, first);

    runTask(bench->closeTab(tab, second));
    EXPECT_EQ(dialogs.shown, 0);
    const editor_app::EditorLayout after = bench->editorSession()->state().layout();
    EXPECT_EQ(after.groupsOf(editor_app::EditorFileTabId{QStringLiteral("a.txt")}).size(), 1);
    // The buffer has to outlive the closed tab, because the first group still shows the same
    // unsaved document.
    EXPECT_NE(bench->buffers()->find(QStringLiteral("a.txt")), nullptr);

    // Now in one group only: the dirty tab asks, and a cancel keeps it.
    dialogs.onSingle = [](editor_app::SingleDispositionHost& host) { host.choose(ui::VarnelDispositionChoice::cancel); };
    runTask(bench->closeActiveTab());
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_NE(bench->buffers()->find(QStringLiteral("a.txt")), nullptr);
}

TEST_F(WorkbenchDocumentsTest, ClosingThePreviewTabWhilePlacedAsATabHidesThePreview)
{
    bench->setPreviewPlacement(PreviewPlacement::tab);
    bench->editorSession()->add(editor_app::OpenToolTabRequested{});
    const qint64 group = bench->editorSession()->state().layout().activeGroupId();
    // Closing the tab has to change the placement as well, or it would still say tab with no tab
    // left to show the preview in.
    runTask(bench->closeTab(editor_app::previewToolTab(), group));
    EXPECT_EQ(bench->previewPlacement(), PreviewPlacement::hidden);
    EXPECT_FALSE(bench->showsPreview());
    EXPECT_FALSE(bench->editorSession()->state().isTabOpen(editor_app::previewToolTab()));
}

// The counterpart of the unsaved case: with no edits there is no question, and the buffer is gone
// by the time the close has ended.
TEST_F(WorkbenchDocumentsTest, AClosedCleanTabIsReleasedAtOnce)
{
    openDocument(QStringLiteral("a.txt"), "a\n");
    runTask(bench->closeActiveTab());
    EXPECT_EQ(dialogs.shown, 0);
    EXPECT_EQ(bench->buffers()->find(QStringLiteral("a.txt")), nullptr);
}

TEST_F(WorkbenchDocumentsTest, AManagedEditIsRefusedWhileADocumentIsUnsaved)
{
    const auto a = openDocument(QStringLiteral("a.txt"), "a\n");
    // With a clean document the task simply ends, so the failure further down comes from the edit
    // alone.
    runTask(bench->_requireManagedEditable());
    // Deliberately not settled: text that was typed a moment ago must be enough for the refusal.
    a->controller().setText(QStringLiteral("typing\n"));
    const StateError unsaved = varnel::testing::expectFailure<StateError>(bench->_requireManagedEditable());
    EXPECT_EQ(unsaved.message(), QStringLiteral("편집 중인 내용을 저장하거나 정리한 뒤 다시 검토해 주세요."));

    // Without an editor session the refusal carries a different message, which asks to get the
    // editor ready instead of saving.
    VarnelWorkbenchState empty(inputs(false));
    empty.start();
    const StateError notReady = varnel::testing::expectFailure<StateError>(empty._requireManagedEditable());
    EXPECT_EQ(notReady.message(), QStringLiteral("편집기를 준비한 뒤 다시 요청해 주세요."));
}

} // namespace
} // namespace varnel::app::workbench_testing
