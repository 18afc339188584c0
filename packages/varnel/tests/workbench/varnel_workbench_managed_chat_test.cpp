// The selected managed conversation in the workbench window over a real editor session in a
// temporary workspace: its one view state moving between the chat area and the code side panel,
// and the code panel reading the editor's selection through the workbench's own capture and check
// as the person moves between tabs, selects, edits and sends.

#include "varnel/tests/workbench/workbench_view_fixture.h"

#include "base/async.h"
#include "editor_app/bloc/editor_session_event.h"
#include "editor_app/layout/editor_tab_id.h"
#include "project_builder_app/managed/managed_agent_chat_view.h"
#include "project_builder_app/managed/managed_editor_context.h"
#include "workspace/gate/workspace_gates.h"

namespace varnel::app::workbench_testing {
namespace {

using namespace std::chrono_literals;
using project_builder_app::ManagedAgentChatViewState;
using varnel::testing::runTask;

// Shared steps for the tests below. The usual order is to open the conversation, open documents
// and set selections, show the code panel, call show() and then settle. The scene exists from
// show() on, and settle uses it without a check, so it must come after.
class WorkbenchManagedChatTest : public WorkbenchManagedViewTest {
protected:
    // c1 selected for the root, the workbench in `mode` with the code side panel open.
    void openWithConversation(VarnelShellMode mode = VarnelShellMode::code)
    {
        // The conversation is created and selected before the workbench opens, so the window
        // starts with c1 already chosen.
        conversation(QStringLiteral("c1"));
        sessions->select(QStringLiteral("c1"));
        openWith(false, true, mode);
        opened();
    }
    void showCodePanel()
    {
        // The mode is settled first and the panel's visibility is read afterwards. Both steps are
        // conditional, which lets tests call this in any state; an unconditional toggle would
        // close a panel that is already open.
        if (bench->mode() != VarnelShellMode::code)
            bench->selectWorkspaceView(shell_app::VarnelWorkspaceView::code);
        if (!bench->rightPanelShown())
            bench->toggleRightPanel();
        // Tests may call this before show(), when there is no scene to draw yet.
        if (scene)
            scene->grab();
    }
    // Null when the model holds no chat of this type, which is why tests assert on it before using
    // it.
    ManagedAgentChatViewState* chat() const { return qobject_cast<ManagedAgentChatViewState*>(model->managedChat()); }
    // Draws frames, so that reads waiting for one start, and lets every read under way end.
    void settle()
    {
        // Events run first so that pending changes reach the scene, then the step and the grab
        // produce the frame that a waiting read needs. One round may just schedule the next, hence
        // several.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            scene->step(16ms);
            scene->grab();
        }
        // A failed assertion in this helper returns from the helper alone, and the calling test
        // goes on. Do not call it while the gate is held, because the read could not end.
        ASSERT_TRUE(pumpUntil([&] { return chat() && !chat()->reading(); }));
        scene->grab();
    }
    // Lines and columns 0-based, as the editor counts them.
    static void select(const std::shared_ptr<editor::EditorDocument>& document, int fromLine, int fromColumn, int toLine,
                       int toColumn)
    {
        document->controller().setSelection(editor::LineSelection{{fromLine, fromColumn}, {toLine, toColumn}});
    }
    void activate(const QString& path)
    {
        // The request is an event handled later, so the state is polled until the tab is really
        // active; code after this call can rely on it.
        bench->editorSession()->add(editor_app::ActivateTabRequested{editor_app::EditorFileTabId{path}, std::nullopt});
        ASSERT_TRUE(pumpUntil([&] {
            return bench->editorSession()->state().activeTab() == editor_app::EditorTabId{editor_app::EditorFileTabId{path}};
        }));
    }
    QString chip() const
    {
        QQuickItem* item = shown(QStringLiteral("managed.code.context"));
        // An empty string stands for a chip that is not shown, so comparing with the expected text
        // also checks that it is there.
        return item ? item->property("text").toString() : QString();
    }
    // Holds the root's gate queue, so that every capture waits in its review until released.
    Completer<> holdGate()
    {
        // The queue runs one task at a time, so a task that waits on the completer blocks whatever
        // is queued after it. The returned completer shares its state with the copy in the task;
        // the caller has to complete it, or later reads never finish.
        const std::shared_ptr<workspace::FileWorkspaceGate> gate = runTask(workspace::WorkspaceGates::gateFor(workspace.root()));
        Completer<> hold;
        varnel::detach(gate->runSerially<void>([hold]() -> QCoro::Task<void> { co_await hold.future(); }),
                       QStringLiteral("the held gate queue"));
        return hold;
    }
};

TEST_F(WorkbenchManagedChatTest, TheConversationsViewMovesBetweenTheChatAreaAndTheCodePanelWithItsState)
{
    // The code side panel was left open in code mode, so a switch shows the view there at once.
    openWithConversation();
    showCodePanel();
    bench->selectWorkspaceView(shell_app::VarnelWorkspaceView::chat);
    // The selection covers the third and fourth lines, which gives the 3~4 in the chip texts
    // below.
    const auto document = openDocument(QStringLiteral("lib/main.dart"), "void main() {\n  a();\n  b();\n  c();\n}\n");
    select(document, 2, 0, 3, 5);
    show();
    // The pointer is kept to compare identity after each switch. Equal text alone would not show
    // that the view state was moved and not rebuilt.
    ManagedAgentChatViewState* inChat = chat();
    ASSERT_NE(inChat, nullptr);
    EXPECT_FALSE(inChat->codePanel());
    EXPECT_TRUE(inChat->inputs().followsEditor);
    inChat->input()->setText(QStringLiteral("쓰던 요청"));
    // The capture is run directly and handed to the view state, bypassing its own read. That is
    // why the read counter is still 0 after the switch to the code panel.
    inChat->setCapturedContext(runTask(bench->_captureManagedEditorContext()));
    scene->grab();
    EXPECT_EQ(chip(), QStringLiteral("기준: main.dart · 3~4줄")) << "the chat panel shows the chip above its messages";

    bench->selectWorkspaceView(shell_app::VarnelWorkspaceView::code);
    settle();
    ASSERT_EQ(chat(), inChat) << "one view state per conversation";
    EXPECT_TRUE(inChat->codePanel());
    ASSERT_TRUE(visibleOnScreen(QStringLiteral("managed.code.panel")));
    EXPECT_FALSE(visibleOnScreen(QStringLiteral("varnel.managed.code.empty")));
    EXPECT_EQ(inChat->input()->text(), QStringLiteral("쓰던 요청"));
    EXPECT_EQ(chip(), QStringLiteral("기준: main.dart · 3~4줄"));
    EXPECT_EQ(inChat->readGeneration(), 0u) << "a captured selection is not read again";
    scene->saveScreenshots(QStringLiteral("workbench_managed_code_panel"), animations);

    // Going back checks the other direction: the same object leaves the code panel and still has
    // its context.
    bench->selectWorkspaceView(shell_app::VarnelWorkspaceView::chat);
    scene->grab();
    ASSERT_EQ(chat(), inChat);
    EXPECT_FALSE(inChat->codePanel());
    EXPECT_TRUE(visibleOnScreen(QStringLiteral("managed.chat.c1")));
    EXPECT_FALSE(visibleOnScreen(QStringLiteral("managed.code.panel")));
    EXPECT_EQ(chip(), QStringLiteral("기준: main.dart · 3~4줄"));
}

TEST_F(WorkbenchManagedChatTest, OnAFileTabThePanelReadsOnceAfterItsFirstFrameAndOnAToolTabTheButtonStays)
{
    openWithConversation();
    const auto document = openDocument(QStringLiteral("lib/main.dart"), "void main() {\n  a();\n  b();\n  c();\n}\n");
    select(document, 2, 0, 3, 5);
    showCodePanel();
    show();
    ASSERT_NE(chat(), nullptr);
    // show() alone draws nothing that would start a read, so the counter separates opening the
    // panel from its first frame.
    EXPECT_EQ(chat()->readGeneration(), 0u) << "nothing before the first frame";
    settle();
    EXPECT_EQ(chip(), QStringLiteral("기준: main.dart · 3~4줄"));
    EXPECT_EQ(chat()->readGeneration(), 1u);
    // A second round of frames gives a repeated read the chance to happen; the counter must not
    // move.
    settle();
    EXPECT_EQ(chat()->readGeneration(), 1u) << "once";

    // Another selection in the same tab keeps the chip until it is read again.
    select(document, 1, 0, 1, 3);
    settle();
    EXPECT_EQ(chip(), QStringLiteral("기준: main.dart · 3~4줄"));
    chat()->chooseRereadContext();
    settle();
    EXPECT_EQ(chip(), QStringLiteral("기준: main.dart · 2줄"));

    // Leaving the file tab drops the context. Finding no file to read is not an error, so the
    // button returns and the error text stays empty.
    bench->editorSession()->add(editor_app::OpenToolTabRequested{});
    ASSERT_TRUE(pumpUntil([&] { return bench->editorSession()->state().activeTab() == editor_app::previewToolTab(); }));
    settle();
    EXPECT_FALSE(chat()->hasContext());
    EXPECT_TRUE(visibleOnScreen(QStringLiteral("managed.code.capture")));
    EXPECT_EQ(chat()->errorText(), QString());
}

TEST_F(WorkbenchManagedChatTest, OpenedOnAToolTabThePanelKeepsItsReadButton)
{
    openWithConversation();
    openDocument(QStringLiteral("lib/main.dart"), "void main() {}\n");
    bench->editorSession()->add(editor_app::OpenToolTabRequested{});
    ASSERT_TRUE(pumpUntil([&] { return bench->editorSession()->state().activeTab() == editor_app::previewToolTab(); }));
    showCodePanel();
    show();
    settle();
    // The counter goes up for a read that finds nothing as well, so it counts attempts and not
    // captured contexts.
    EXPECT_EQ(chat()->readGeneration(), 1u) << "it read, and found no file tab";
    EXPECT_FALSE(chat()->hasContext());
    EXPECT_EQ(chat()->errorText(), QString());
    QQuickItem* capture = shown(QStringLiteral("managed.code.capture"));
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->property("text").toString(), QStringLiteral("선택 영역 읽기"));
}

TEST_F(WorkbenchManagedChatTest, SwitchingTabsDuringAReadDropsItAndClearingDuringAReadIsOverridden)
{
    openWithConversation();
    openDocument(QStringLiteral("a.txt"), "a\n");
    openDocument(QStringLiteral("b.txt"), "b\n");
    // Opening b.txt last may leave it in front, so a.txt is activated explicitly before the panel
    // makes its first read.
    activate(QStringLiteral("a.txt"));
    showCodePanel();
    show();
    settle();
    ASSERT_EQ(chip(), QStringLiteral("기준: a.txt · 1줄"));

    // The gate is held before the read starts, so the read is certain to be under way when the tab
    // changes and the outcome does not depend on timing.
    Completer<> hold = holdGate();
    chat()->chooseRereadContext();
    ASSERT_TRUE(chat()->reading());
    activate(QStringLiteral("b.txt"));
    EXPECT_FALSE(chat()->hasContext()) << "the chip goes with the tab";
    // Reading ends at once in the view state although the old capture is still waiting at the
    // gate. Its late result must not touch the new tab's chip or error.
    EXPECT_FALSE(chat()->reading());
    // Frames are stepped by hand because settle would wait for a read that cannot end while the
    // gate is held.
    for (int i = 0; i < 3; ++i)
        scene->step(16ms);
    EXPECT_TRUE(chat()->reading()) << "the new tab is read after the frame";
    // Releasing the gate lets both the abandoned capture and the new one run, so the checks below
    // see the effect of both.
    hold.complete();
    settle();
    EXPECT_EQ(chip(), QStringLiteral("기준: b.txt · 1줄"));
    EXPECT_EQ(chat()->errorText(), QString()) << "the dropped read's failure is not shown";

    hold = holdGate();
    chat()->chooseRereadContext();
    ASSERT_TRUE(chat()->reading());
    // Unlike a tab switch, clearing does not cancel the read under way. It removes the current
    // context, and the result that arrives later sets it again.
    chat()->chooseClearContext();
    EXPECT_FALSE(chat()->hasContext());
    hold.complete();
    settle();
    EXPECT_EQ(chip(), QStringLiteral("기준: b.txt · 1줄")) << "the read ends after the clearing and wins";
}

TEST_F(WorkbenchManagedChatTest, ASelectionOneOverTheLimitFailsToReadAndOneAtTheLimitReads)
{
    openWithConversation();
    const int largest = project_builder_app::ManagedEditorContext::kMaxTextLength;
    // The line is one character longer than the limit, so the same document serves both cases by
    // changing the end column. The line break lies outside both selections.
    const auto document = openDocument(QStringLiteral("long.txt"), QByteArray(largest + 1, 'x') + "\n");
    select(document, 0, 0, 0, largest + 1);
    showCodePanel();
    show();
    settle();
    EXPECT_FALSE(chat()->hasContext());
    EXPECT_EQ(chat()->errorText(), ManagedAgentChatViewState::readFailedText);
    EXPECT_TRUE(visibleOnScreen(QStringLiteral("managed.code.error")));

    select(document, 0, 0, 0, largest);
    // A selection of exactly the limit is accepted, and the successful read also removes the error
    // left by the failed one.
    chat()->readContext();
    settle();
    ASSERT_TRUE(chat()->hasContext());
    EXPECT_EQ(chat()->capturedContext()->text.size(), largest);
    EXPECT_EQ(chat()->errorText(), QString());
}

TEST_F(WorkbenchManagedChatTest, AnEditAfterTheReadStopsTheSendUntilTheSelectionIsReadAgainOrCleared)
{
    // Set before the conversation opens, so the host takes turns for the whole test and an empty
    // list of sent turns means the panel held them back.
    host->acceptsTurns = true;
    openWithConversation();
    const auto document = openDocument(QStringLiteral("lib/main.dart"), "void main() {}\n");
    select(document, 0, 0, 0, 4);
    showCodePanel();
    show();
    settle();
    ASSERT_TRUE(chat()->hasContext());

    // An empty field sends nothing while no screen feedback waits.
    QQuickItem* send = shown(QStringLiteral("managed.code.send"));
    ASSERT_NE(send, nullptr);
    // The button stays interactive with an empty field, so the click really reaches the send path
    // and is stopped there.
    EXPECT_TRUE(send->property("interactive").toBool());
    click(send);
    settle();
    EXPECT_TRUE(host->sent.isEmpty());

    // Sending first checks the context and ends later, so the helper waits before the host is
    // inspected. The text is set anew on each call and does not depend on what the previous send
    // left in the field.
    const auto sendText = [&](const QString& text) {
        chat()->input()->setText(text);
        chat()->send();
        ASSERT_TRUE(pumpUntil([&] { return !chat()->sending(); }));
        scene->grab();
    };
    // The first four characters are still "void" after this edit, yet the send is refused. An edit
    // elsewhere in the document is enough to make the captured context stale.
    document->controller().setText(QStringLiteral("void main() { run(); }\n"));
    sendText(QStringLiteral("설명해 줘"));
    EXPECT_TRUE(host->sent.isEmpty());
    EXPECT_EQ(chat()->errorText(), ManagedAgentChatViewState::sendFailedText);
    // A refused send keeps the draft and the chip, so the person can read again or clear and then
    // send the same text.
    EXPECT_EQ(chat()->input()->text(), QStringLiteral("설명해 줘"));
    EXPECT_TRUE(chat()->hasContext()) << "the chip stays";

    chat()->chooseRereadContext();
    settle();
    sendText(QStringLiteral("설명해 줘"));
    ASSERT_EQ(host->sent.size(), 1);
    ASSERT_TRUE(host->sent[0].editorContext);
    EXPECT_EQ(host->sent[0].editorContext->text, QStringLiteral("void"));
    EXPECT_EQ(chat()->errorText(), QString());

    // No read happens after the first successful send, so this refusal shows that the context
    // stays attached from one turn to the next.
    document->controller().setText(QStringLiteral("void main() { run(2); }\n"));
    sendText(QStringLiteral("다시"));
    EXPECT_EQ(host->sent.size(), 1);
    // With the context cleared there is nothing to compare with the document, so the turn goes out
    // despite the edit and carries no editor context.
    chat()->chooseClearContext();
    sendText(QStringLiteral("다시"));
    ASSERT_EQ(host->sent.size(), 2);
    EXPECT_EQ(host->sent[1].text, QStringLiteral("다시"));
    EXPECT_FALSE(host->sent[1].editorContext);
}

} // namespace
} // namespace varnel::app::workbench_testing
