// The workspace chat panel over a real chat (real git, the model answering from a script), driven
// offscreen by clicks and keys: the greeting's suggestions, sending pending feedback, the oversized
// block, what each turn shows, the running and failed states, and the jump to the end.

#include "project_builder_app/session/workspace_chat_view.h"
#include "project_builder_app/tests/session/scene_clicks.h"

#include "core/contract/ide_ai_failure.h"
#include "project_builder/tests/support/editor_fixture.h"
#include "vexa_kit/testing/kit_scene.h"

#include "project_builder/tests/qstring_printer.h"

#include <gtest/gtest.h>

namespace varnel::project_builder_app::panel_test {
namespace {

using core::IdeAiFailure;
using core::IdeAiFailureKind;
using project_builder::BuilderRequest;
using varnel::testing::runTask;

// Always edits lib/main.dart, the one file the fixture commits. The old text must match what the
// file holds at that moment.
QString editReply(const QString& reply, const QString& old, const QString& replacement)
{
    const Json edits = Json::array({Json{{"path", "lib/main.dart"}, {"old", toStd(old)}, {"replacement", toStd(replacement)}}});
    return QString::fromUtf8(dumpJson(Json{{"reply", toStd(reply)}, {"edits", edits}}));
}

// An empty edits list makes the reply a pure answer, so the turn gets no change card.
QString plainReply(const QString& reply)
{
    return QString::fromUtf8(dumpJson(Json{{"reply", toStd(reply)}, {"edits", Json::array()}}));
}

// The request text is what the feedback card and the size limit work on, so tests vary only that.
std::shared_ptr<const project_builder::BuilderSelection> picked(const QString& request)
{
    project_builder::BuilderSelection selection = project_builder::testing::pickAt(QStringLiteral("lib/main.dart"), 1);
    selection.request = request;
    return std::make_shared<const project_builder::BuilderSelection>(selection);
}

// Ties three objects together: the QML scene shows the view, and the view points at the chat. Chat
// and view are null until a test calls open().
class ChatPanel : public project_builder::testing::EditorTest {
protected:
    ChatPanel()
    {
        project_builder::testing::initRepository(workspace.root());
        put(QStringLiteral("lib/main.dart"), QStringLiteral("void main() { run(1); }\n"));
        project_builder::testing::git(workspace.root(), {QStringLiteral("add"), QStringLiteral("-A")});
        project_builder::testing::git(workspace.root(), {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("c")});
    }

    // Builds the chat, then the view on top of it, and hands the view to the scene. Passing a
    // snapshot imitates a restart. When a chat is already open, the caller must detach and reset
    // the view first, because assigning the new chat destroys the one the view points at.
    void open(const std::optional<Json>& snapshot = std::nullopt)
    {
        chat = std::make_unique<WorkspaceChatController>(&editor, snapshot, workspace.root(), QStringLiteral("s1"));
        view = std::make_unique<WorkspaceChatView>(chat.get(), workspace.root(), [] { return true; });
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // The QML property holds a QObject pointer, so the view is wrapped as that type. Setting
        // it is what makes the panel show this chat.
        scene.item(QStringLiteral("host"))->setProperty("chat", QVariant::fromValue<QObject*>(view.get()));
        settle();
    }
    // Takes things down from the outside in: the scene lets go of the view, one more frame is
    // drawn without it, the view is deleted, and the chat is disposed last.
    ~ChatPanel() override
    {
        if (scene.ok())
            scene.item(QStringLiteral("host"))->setProperty("chat", QVariant::fromValue<QObject*>(nullptr));
        scene.grab();
        view.reset();
        // The chat is null if the test ended before open() created it.
        if (chat)
            chat->dispose();
    }
    // Goes round twice because drawing a frame can queue further events, and their effect only
    // shows in the next frame.
    void settle()
    {
        QCoreApplication::processEvents();
        scene.grab();
        QCoreApplication::processEvents();
        scene.grab();
    }
    QQuickItem* key(const QString& name) { return scene.item(name); }
    QQuickItem* input() { return key(QStringLiteral("varnel.workspace_chat.input")); }
    // Reads the text from the view's input object, while input() returns the drawn item.
    QString inputText() { return view->input()->text(); }
    // Asks the drawn button, so it tests what the user could press and not what the chat would
    // accept.
    bool sendEnabled() { return key(QStringLiteral("varnel.workspace_chat.send"))->property("pressable").toBool(); }
    // An item can be missing altogether or exist but be hidden; both count as not shown.
    bool shown(const QString& name)
    {
        QQuickItem* item = key(name);
        return item && item->isVisible();
    }
    int calls() const { return int(transport.calls().size()); }
    // Runs `check` over the drawn panel once, the first time the chat reaches `phase` while its
    // request runs.
    void during(WorkspaceChatPhase phase, std::function<void()> check)
    {
        // Shared because the handler outlives this call and has to remember between signals that
        // it already ran.
        auto done = std::make_shared<bool>(false);
        // The view is the context object, so the connection ends with it, while the chat used
        // inside is still alive.
        QObject::connect(chat.get(), &WorkspaceChatController::changed, view.get(), [this, phase, done, check] {
            if (*done || chat->phase() != phase)
                return;
            *done = true;
            // Draws first so that check sees the items of this phase. The flag is already set, so
            // a change made by check itself cannot run it a second time.
            scene.grab();
            check();
        });
    }
    // Waits for the chat to leave its busy phases (a script answer finishes on the next turns of the loop).
    void finish()
    {
        // Sending through the view or a click does not wait for the answer, so tests call this
        // afterwards. Running past the 60 seconds counts as a failure.
        EXPECT_TRUE(varnel::testing::pumpUntil([this] { return !isBusy(chat->phase()); }, std::chrono::seconds(60)));
        settle();
    }

    // The inner view binds to the host's chat property, so setting that one property attaches or
    // detaches the whole panel. The scene is declared before chat and view and is therefore
    // destroyed after them.
    vexa_kit::KitScene scene{QStringLiteral(R"(Item {
        objectName: "host"; anchors.fill: parent
        property QtObject chat: null
        WorkspaceChatView { anchors.fill: parent; chat: parent.chat }
    })"), {QStringLiteral("varnel.ui"), QStringLiteral("varnel.project_builder_app")}, {720, 640}, QStringLiteral("VarnelTheme.dark")};
    std::unique_ptr<WorkspaceChatController> chat;
    // Declared after chat, so it is destroyed first and its pointer never outlasts the chat.
    std::unique_ptr<WorkspaceChatView> view;
};

TEST_F(ChatPanel, ASuggestionFillsAndFocusesTheInputAndSendsNothing)
{
    open();
    EXPECT_TRUE(shown(QStringLiteral("varnel.workspace_chat.greeting")));
    scene.saveScreenshots(QStringLiteral("workspace-chat-empty"));
    QQuickItem* suggestion = key(QStringLiteral("varnel.workspace_chat.suggestion.1"));
    ASSERT_NE(suggestion, nullptr);
    EXPECT_EQ(suggestion->property("label").toString(), u"예약 버튼을 초록색으로 바꿔줘");
    testing::click(scene, suggestion);
    settle();
    EXPECT_EQ(inputText(), u"예약 버튼을 초록색으로 바꿔줘");
    // The text has to arrive in the controller's draft as well, since the draft is what a snapshot
    // stores.
    EXPECT_EQ(chat->draft(), u"예약 버튼을 초록색으로 바꿔줘");
    // Focus may rest on the input item itself or on an item inside it.
    EXPECT_TRUE(input()->hasActiveFocus() || input()->isAncestorOf(scene.window().activeFocusItem()));
    EXPECT_EQ(calls(), 0);
    EXPECT_TRUE(chat->turns().isEmpty());
}

// With feedback pending, an empty input is enough for the send button but not for the Enter key.
TEST_F(ChatPanel, PendingFeedbackIsSentByTheButtonFromAnEmptyInputButNotByEnter)
{
    open();
    chat->addFeedback({picked(QStringLiteral("버튼을 초록색으로"))}, std::nullopt);
    settle();
    EXPECT_TRUE(shown(QStringLiteral("varnel.workspace_chat.tray")));
    EXPECT_EQ(input()->property("hintText").toString(), u"추가로 알려 줄 내용이 있나요? (선택)");
    EXPECT_TRUE(sendEnabled());
    // The key press goes to the focused item, so without this the input would never see it and the
    // check would prove nothing.
    input()->forceActiveFocus();
    scene.key(Qt::Key_Return, QStringLiteral("\r"));
    settle();
    EXPECT_EQ(calls(), 0);
    EXPECT_TRUE(chat->pendingFeedback());

    // The answer is queued only now, after the Enter key was shown to send nothing.
    answer(plainReply(QStringLiteral("초록색으로 바꿀 곳을 찾았어요")));
    testing::click(scene, key(QStringLiteral("varnel.workspace_chat.send")));
    finish();
    EXPECT_EQ(calls(), 1);
    EXPECT_FALSE(chat->pendingFeedback());
    EXPECT_FALSE(shown(QStringLiteral("varnel.workspace_chat.tray")));
}

TEST_F(ChatPanel, AnOversizedPendingSetDisablesTheComposer)
{
    open();
    chat->addFeedback({picked(QString(40000, u'x'))}, std::nullopt);
    settle();
    EXPECT_TRUE(shown(QStringLiteral("varnel.workspace_chat.tray.too_large")));
    // With text in the input, the disabled button can only be due to the oversized feedback.
    view->input()->setText(QStringLiteral("보내 줘"));
    settle();
    EXPECT_FALSE(sendEnabled());
    // Calls the view directly, past the disabled button, to show that the refusal does not depend
    // on the button alone.
    view->send(QStringLiteral("보내 줘"));
    settle();
    EXPECT_EQ(calls(), 0);
}

TEST_F(ChatPanel, AFeedbackOnlyTurnShowsItsCardAloneAndANoteShowsCardThenBubble)
{
    open();
    chat->addFeedback({picked(QStringLiteral("버튼을 초록색으로"))}, std::nullopt);
    answer(plainReply(QStringLiteral("확인했어요")));
    // Submits on the chat itself and runs to the end, so settle() is enough later and finish() is
    // not needed.
    runTask(chat->submit(BuilderRequest{QString(), workspace.root(), {}, std::nullopt, false}, [] { return true; }));
    chat->addFeedback({picked(QStringLiteral("여백도 줄여 줘"))}, std::nullopt);
    answer(plainReply(QStringLiteral("**여백**을 봤어요")));
    runTask(chat->submit(BuilderRequest{QStringLiteral("제목도 키워 줘"), workspace.root(), {}, std::nullopt, false}, [] { return true; }));
    settle();
    QQuickItem* first = key(QStringLiteral("varnel.workspace_chat.turn.0"));
    QQuickItem* second = key(QStringLiteral("varnel.workspace_chat.turn.1"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Feedback cards in different turns share one object name, so the search has to stay inside
    // the given turn.
    auto inTurn = [](QQuickItem* turn, const QString& name) -> QQuickItem* {
        const QList<QQuickItem*> found = testing::visibleItemsIn(turn, name);
        return found.isEmpty() ? nullptr : found.first();
    };
    EXPECT_NE(inTurn(first, QStringLiteral("varnel.workspace_chat.feedback")), nullptr);
    // The user typed nothing, so no prompt bubble is drawn for this turn.
    EXPECT_EQ(inTurn(first, QStringLiteral("varnel.workspace_chat.turn.0.prompt")), nullptr);
    QQuickItem* card = inTurn(second, QStringLiteral("varnel.workspace_chat.feedback"));
    QQuickItem* bubble = inTurn(second, QStringLiteral("varnel.workspace_chat.turn.1.prompt"));
    ASSERT_NE(card, nullptr);
    ASSERT_NE(bubble, nullptr);
    // Compares scene coordinates because card and bubble need not share a parent. A smaller y
    // means higher up.
    EXPECT_LT(card->mapToScene({0, 0}).y(), bubble->mapToScene({0, 0}).y());
    EXPECT_LE(bubble->width(), 420);
    EXPECT_NE(inTurn(second, QStringLiteral("varnel.workspace_chat.turn.1.reply")), nullptr);

    // An unfolded card stays unfolded while the chat changes around it.
    testing::click(scene, inTurn(first, QStringLiteral("varnel.workspace_chat.feedback.toggle")));
    ASSERT_NE(inTurn(first, QStringLiteral("varnel.workspace_chat.feedback.text")), nullptr);
    chat->addFeedback({picked(QStringLiteral("색도 바꿔 줘"))}, std::nullopt);
    settle();
    // Looks the turn up again, since the change may have replaced the item behind the old pointer.
    first = key(QStringLiteral("varnel.workspace_chat.turn.0"));
    EXPECT_NE(inTurn(first, QStringLiteral("varnel.workspace_chat.feedback.text")), nullptr);
    // Empties the tray so that the screenshot shows only the turns.
    chat->clearFeedback();
    settle();
    scene.saveScreenshots(QStringLiteral("workspace-chat-feedback-turns"));
}

TEST_F(ChatPanel, APlainQuestionShowsTheBubbleWhileOneWithPickedElementsShowsTheSteps)
{
    open();
    // Proves that the check ran at all; if the phase were never reached, the expectations inside
    // it would be skipped unnoticed.
    bool checked = false;
    // Registered before the send, because the chat passes through this phase while the request
    // runs.
    during(WorkspaceChatPhase::preparing, [&] {
        checked = true;
        EXPECT_TRUE(shown(QStringLiteral("varnel.workspace_chat.preparing")));
        EXPECT_FALSE(shown(QStringLiteral("varnel.workspace_chat.progress")));
        EXPECT_EQ(input()->property("hintText").toString(), u"응답을 기다리고 있어요");
        EXPECT_FALSE(sendEnabled());
        scene.saveScreenshots(QStringLiteral("workspace-chat-preparing"));
    });
    answer(plainReply(QStringLiteral("예약 앱이에요")));
    view->send(QStringLiteral("이 앱은 뭐야?"));
    finish();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(shown(QStringLiteral("varnel.workspace_chat.preparing")));

    chat->addFeedback({picked(QStringLiteral("버튼을 초록색으로"))}, std::nullopt);
    settle();
    checked = false;
    // The earlier preparing check is still connected but has used up its one run, so its
    // expectations for a plain question do not apply to this request.
    during(WorkspaceChatPhase::planning, [&] {
        checked = true;
        EXPECT_FALSE(shown(QStringLiteral("varnel.workspace_chat.preparing")));
        ASSERT_TRUE(shown(QStringLiteral("varnel.workspace_chat.progress")));
        // Steps count from 0 to 2, so planning is the middle one.
        EXPECT_EQ(key(QStringLiteral("varnel.workspace_chat.progress"))->property("step").toInt(), 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(shown(QStringLiteral("varnel.workspace_chat.status.step.%1").arg(i))) << i;
        scene.saveScreenshots(QStringLiteral("workspace-chat-steps"));
    });
    answer(plainReply(QStringLiteral("찾았어요")));
    // Empty text is accepted here because feedback is pending.
    view->send(QString());
    finish();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(shown(QStringLiteral("varnel.workspace_chat.progress")));
}

// Stores a failed chat, tears the panel down and opens it again from the snapshot. The error
// survives, but the retry button comes back disabled with a note beside it.
TEST_F(ChatPanel, AfterARestartAFailedFeedbackTurnCannotBeRetried)
{
    open();
    chat->addFeedback({picked(QStringLiteral("버튼을 초록색으로"))}, std::nullopt);
    transport.fail(IdeAiFailure(IdeAiFailureKind::rateLimited));
    runTask(chat->submit(BuilderRequest{QString(), workspace.root(), {}, std::nullopt, false}, [] { return true; }));
    ASSERT_TRUE(chat->error());
    const Json stored = chat->snapshot();
    // Scene first, then view: open() is about to replace the chat that the view still points at.
    scene.item(QStringLiteral("host"))->setProperty("chat", QVariant::fromValue<QObject*>(nullptr));
    view.reset();
    open(stored);
    ASSERT_TRUE(chat->error()) << "the stored chat keeps its failure";
    EXPECT_TRUE(shown(QStringLiteral("varnel.workspace_chat.error")));
    // A failed feedback turn has its own title; the plain question in the next test shows a
    // different one.
    EXPECT_EQ(key(QStringLiteral("varnel.workspace_chat.error.status"))->property("title").toString(), u"이 수정은 하지 못했어요");
    QQuickItem* retry = key(QStringLiteral("varnel.workspace_chat.retry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_FALSE(retry->property("pressable").toBool());
    EXPECT_TRUE(shown(QStringLiteral("varnel.workspace_chat.retry_unavailable")));
    EXPECT_FALSE(shown(QStringLiteral("varnel.workspace_chat.rephrase"))) << "a feedback-only turn has no note";
    scene.saveScreenshots(QStringLiteral("workspace-chat-retry-unavailable"));
}

TEST_F(ChatPanel, AFailedQuestionOffersRetryAndPuttingThePromptBack)
{
    open();
    transport.fail(IdeAiFailure(IdeAiFailureKind::rateLimited));
    // The spaces around the text are deliberate. Both the restored input and the second payload
    // must hold it trimmed.
    view->send(QStringLiteral("  예약 화면을 설명해 줘 "));
    finish();
    ASSERT_TRUE(chat->error());
    EXPECT_EQ(key(QStringLiteral("varnel.workspace_chat.error.status"))->property("title").toString(), u"요청을 완료하지 못했어요");
    EXPECT_TRUE(key(QStringLiteral("varnel.workspace_chat.retry"))->property("pressable").toBool());
    EXPECT_FALSE(shown(QStringLiteral("varnel.workspace_chat.retry_unavailable")));
    // Puts the failed prompt back into the input without sending; the call count below would show
    // an extra request.
    testing::click(scene, key(QStringLiteral("varnel.workspace_chat.rephrase")));
    settle();
    EXPECT_EQ(inputText(), u"예약 화면을 설명해 줘");

    answer(plainReply(QStringLiteral("설명할게요")));
    testing::click(scene, key(QStringLiteral("varnel.workspace_chat.retry")));
    finish();
    // The failed attempt counts as a call too, so the retry is number two and its payload has
    // index 1.
    EXPECT_EQ(calls(), 2);
    EXPECT_EQ(fromStd(sentPayload(1)["request"].get<std::string>()), u"예약 화면을 설명해 줘");
    EXPECT_FALSE(chat->error());
}

TEST_F(ChatPanel, ChangeCardsUndoButStayDisabledWhileARequestRuns)
{
    open();
    answer(editReply(QStringLiteral("바꿨어요"), QStringLiteral("run(1)"), QStringLiteral("run(2)")));
    view->send(QStringLiteral("1을 2로 바꿔 줘"));
    finish();
    // The text after the assertion is evaluated only when it fails, that is, when an error exists
    // to be read.
    ASSERT_FALSE(chat->error()) << chat->error()->toStdString();
    EXPECT_EQ(read(QStringLiteral("lib/main.dart")), u"void main() { run(2); }\n");
    QQuickItem* files = key(QStringLiteral("varnel.workspace_chat.change.files"));
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->property("text").toString(), u"M  lib/main.dart");
    QQuickItem* toggle = key(QStringLiteral("varnel.workspace_chat.change.toggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->property("label").toString(), u"되돌리기");
    EXPECT_TRUE(toggle->property("pressable").toBool());

    bool checked = false;
    during(WorkspaceChatPhase::preparing, [&] {
        checked = true;
        QQuickItem* busyToggle = key(QStringLiteral("varnel.workspace_chat.change.toggle"));
        ASSERT_NE(busyToggle, nullptr);
        EXPECT_FALSE(busyToggle->property("pressable").toBool());
        // Goes past the disabled button. The file must still hold run(2) afterwards, so the view
        // or the chat has to refuse a restore during a request.
        view->restore(0);
    });
    // This reply has no edit, so the first turn's change card stays the only one and its object
    // names remain unambiguous.
    answer(plainReply(QStringLiteral("설명이에요")));
    view->send(QStringLiteral("이건 뭐야?"));
    finish();
    EXPECT_TRUE(checked);
    EXPECT_EQ(read(QStringLiteral("lib/main.dart")), u"void main() { run(2); }\n");
    // Idle again, the card undoes.
    testing::click(scene, key(QStringLiteral("varnel.workspace_chat.change.toggle")));
    // Restoring also runs through a busy phase, so the file is read only after the chat has
    // settled.
    finish();
    EXPECT_EQ(read(QStringLiteral("lib/main.dart")), u"void main() { run(1); }\n");
    EXPECT_EQ(key(QStringLiteral("varnel.workspace_chat.change.title"))->property("text").toString(), u"이 변경을 되돌렸어요");
}

TEST_F(ChatPanel, TheTranscriptIsAtItsEndAfterEachNewTurn)
{
    open();
    QString longReply;
    // Thirty lines per reply make the transcript taller than the panel, without which there would
    // be nothing to scroll.
    for (int i = 1; i <= 30; ++i)
        longReply += QStringLiteral("%1. 단계 %1의 설명\n").arg(i);
    for (int turn = 0; turn < 3; ++turn) {
        answer(plainReply(longReply));
        view->send(QStringLiteral("질문 %1").arg(turn));
        finish();
        settle();
        QQuickItem* transcript = key(QStringLiteral("varnel.workspace_chat.transcript"));
        const double contentHeight = transcript->property("contentHeight").toDouble();
        // If the content fitted, the end position computed below would be zero or negative and say
        // nothing about scrolling.
        ASSERT_GT(contentHeight, transcript->height()) << turn;
        // The end is the content height minus the visible height: 2000 of content in a height of
        // 500 would put contentY at 1500. One pixel of difference is allowed for rounding.
        EXPECT_NEAR(transcript->property("contentY").toDouble(), contentHeight - transcript->height(), 1) << turn;
    }
    scene.saveScreenshots(QStringLiteral("workspace-chat-transcript"));
}

} // namespace
} // namespace varnel::project_builder_app::panel_test
