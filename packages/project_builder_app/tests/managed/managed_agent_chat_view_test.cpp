// The managed chat panel over the program's host and a scripted runtime, drawn offscreen and driven
// by its keys: sending pending feedback alone, the feedback size limit, what a failed or changed
// send does to the composer, stopping once, taking the last request back, a closed conversation's
// controls, and the panel's margins; the change approval; and the code panel with the editor
// selection it reads, over a scripted capture.

#include "project_builder_app/managed/managed_agent_chat_view.h"
#include "project_builder_app/tests/managed/managed_host_fixture.h"
#include "project_builder_app/tests/session/scene_clicks.h"

#include "project_builder/tests/support/editor_fixture.h"
#include "project_builder_app/testing/fake_managed_agent_host.h"
#include "project_builder_app/testing/fake_managed_file_bridge.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include "project_builder/tests/qstring_printer.h"

#include <gtest/gtest.h>

namespace varnel::project_builder_app::chat_view_test {
namespace {

using varnel::testing::pumpUntil;
using varnel::testing::runTask;

std::shared_ptr<const project_builder::BuilderSelection> picked(const QString& request)
{
    // The picks share one place in lib/main.dart and differ in the request alone, so the request
    // is what a test recognises in the sent text.
    project_builder::BuilderSelection selection = project_builder::testing::pickAt(QStringLiteral("lib/main.dart"), 1);
    selection.request = request;
    return std::make_shared<const project_builder::BuilderSelection>(selection);
}

// A picked widget whose request makes the pending feedback exactly `bytes` long.
std::shared_ptr<const project_builder::BuilderSelection> pickedOfSize(qsizetype bytes)
{
    // Measures the message once with a 1000-letter request and then corrects the length by the
    // difference, which works because one more 'x' adds one byte. If the probe measured 1200
    // bytes, a target of 5000 would need 1000 + 5000 - 1200 = 4800 letters. The target must be at
    // least as large as the text around the request, or the count would turn negative.
    const qsizetype probe = 1000;
    const project_builder::PendingScreenFeedback measured(std::nullopt, {picked(QString(probe, u'x'))});
    return picked(QString(probe + bytes - measured.message().byteLength(), u'x'));
}

// A conversation in a given hand-off state, which the program's host reaches only with a second
// provider and a receiving agent.
class HandoffConversation final : public ManagedAgentConversation {
public:
    QString id() const override { return id_; }
    QString project() const override { return QStringLiteral("/work/app"); }
    ManagedAgentPhase phase() const override { return phase_; }
    core::AgentProvider provider() const override
    {
        // Only the display name is filled in; the text shown after a rejected change quotes it, so
        // the expected wording there begins with "Codex".
        core::AgentProvider shown;
        shown.displayName = QStringLiteral("Codex");
        return shown;
    }
    QList<ManagedPendingRequest> pendingRequests() const override { return {}; }
    bool startPending() const override { return false; }
    bool isShutDown() const override { return shutDown_; }
    quint64 requestGeneration() const override { return 1; }
    std::shared_ptr<const ManagedHandoff> handoff() const override { return handoff_; }
    std::optional<project_builder::PendingScreenFeedback> pendingFeedback() const override { return feedback_; }
    QList<ManagedAgentMessage> messages() const override { return messages_; }

    // The overrides above read these fields directly, and a test writes them directly. Writing one
    // emits nothing, so a view already on screen has to be given its inputs again before it shows
    // the change.
    QList<ManagedAgentMessage> messages_;
    QString id_ = QStringLiteral("c1");
    ManagedAgentPhase phase_ = ManagedAgentPhase::idle;
    bool shutDown_ = false;
    std::shared_ptr<const ManagedHandoff> handoff_;
    std::optional<project_builder::PendingScreenFeedback> feedback_;
};

std::shared_ptr<const ManagedHandoff> handoffIn(ManagedHandoffPhase phase)
{
    // The packet runs from c1 to c2, so a conversation becomes the giving or the receiving side by
    // its id alone: the hint test sets id_ to one or the other and keeps the rest the same.
    return std::make_shared<const ManagedHandoff>(ManagedHandoff{
            QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("Scripted agent"), QStringLiteral("Codex"),
            ManagedHandoffPacket(QStringLiteral("로그인 화면 고치기"), QStringLiteral("버튼 찾음")), phase, std::nullopt, std::nullopt});
}

// A change of c1's first turn as the gate reviewed it: a write over `before` (none for a new file),
// or a rename when `renamedTo` is given.
ManagedFileProposal proposed(const QString& id, const QString& path, ManagedEditPhase phase,
                             std::optional<QByteArray> before = QByteArray("a\n"), QByteArray after = "a\nb\n",
                             std::optional<QString> renamedTo = std::nullopt, quint64 generation = 1)
{
    // An empty `before` is a path without content, which the approval lists as an added file
    // ("A"), while a path with content is listed as modified ("M").
    QList<workspace::WorkspaceReviewedPath> paths{{.requestedPath = path, .relativePath = path, .content = before}};
    core::FileEditOperation operation = core::WriteFileOperation{path, after};
    if (renamedTo) {
        // The target of a rename gets no content, as a file that does not exist yet. The operation
        // built next replaces the write, so `after` plays no part in a rename.
        paths.append({.requestedPath = *renamedTo, .relativePath = *renamedTo});
        operation = core::RenameFileOperation{path, *renamedTo};
    }
    // The context names conversation c1 and carries the request generation. HandoffConversation
    // reports generation 1, so a proposal made with 0 belongs to an earlier turn. A rename passes
    // both of its paths, which is why it later counts as two files.
    ManagedFileProposal made = ManagedFileProposalMaker::make(
            ManagedAgentRequestContext(QStringLiteral("owner"), QStringLiteral("/work/app"), QStringLiteral("c1"), QStringLiteral("t"), true,
                                       generation, []() -> QCoro::Task<void> { co_return; }),
            paths.size() > 1 ? QList<QString>{path, *renamedTo} : QList<QString>{path}, id,
            std::make_shared<workspace::WorkspaceFileReview>(0, operation, paths));
    // The maker is given no phase, so the wanted one is put on the finished value; a test can
    // begin in any phase without walking a proposal through a bridge.
    made.phase = phase;
    return made;
}

// Puts one ManagedAgentChatViewState at a time into a QML scene. The scene holds a bare QObject
// pointer in the host item's `chat` property while `state` owns the object, so the property has to
// be cleared before the state is replaced or destroyed. Input callbacks count or record what the
// panel asked for, and tests read those counters.
class ManagedChatPanel : public ManagedHostFixture {
protected:
    ~ManagedChatPanel() override
    {
        // The property is cleared and a frame drawn before the state goes, so that no binding or
        // pending drawing still reaches the object being deleted. Members of derived fixtures are
        // already gone by now; the state keeps its own shared references to the conversation and
        // the bridge.
        if (scene.ok())
            scene.item(QStringLiteral("host"))->setProperty("chat", QVariant::fromValue<QObject*>(nullptr));
        scene.grab();
        state.reset();
    }

    ManagedAgentChatView inputsFor(ManagedAgentHost* owner, std::shared_ptr<ManagedAgentConversation> conversation)
    {
        ManagedAgentChatView inputs;
        // The id is read here, before the conversation pointer is moved into the inputs two lines
        // further down; the other order would read through an empty pointer.
        inputs.key = std::make_shared<const ManagedChatViewKey>(ManagedChatViewKey{conversation->id(), 1});
        inputs.host = owner;
        inputs.conversation = std::move(conversation);
        inputs.newSession = [this] { ++newSessions; };
        inputs.showBuilder = [this](QString project) { builders.append(project); };
        // Gives a text that shows the phase it was asked with, for example "상태
        // ManagedAgentPhase.idle", so the menu's status line can be compared exactly.
        inputs.status = [](const ManagedAgentConversation& shown) { return QStringLiteral("상태 ") + toString(shown.phase()); };
        // The lambda is no coroutine itself: it returns the task of a static one that takes the
        // fixture as a parameter. The pointer is thus copied into the coroutine frame and stays
        // usable even if the lambda is destroyed while the task is suspended.
        inputs.validateEditorContext = [this](ManagedEditorContext) -> QCoro::Task<void> { return validate(this); };
        return inputs;
    }

    static QCoro::Task<void> validate(ManagedChatPanel* panel)
    {
        // Counted on entry, so a check still waiting at its gate is included. The failure flag is
        // read after the gate, which means the value at release time decides, unlike the code
        // panel's read(), which fixes its outcome on entry.
        ++panel->validations;
        if (panel->validationGate) {
            const Completer<> gate = *panel->validationGate;
            co_await gate.future();
        }
        if (panel->validationFails)
            throw StateError(QStringLiteral("선택 코드가 바뀌었습니다. 기준을 새로 읽거나 비운 뒤 보내 주세요."));
    }

    void show(ManagedAgentChatView inputs)
    {
        // Assigning the new state destroys the old one, so the old pointer is taken out of the
        // scene first. The scene and the host item stay, which lets a test call this repeatedly,
        // once per table row.
        if (scene.ok())
            scene.item(QStringLiteral("host"))->setProperty("chat", QVariant::fromValue<QObject*>(nullptr));
        state = std::make_unique<ManagedAgentChatViewState>(std::move(inputs));
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.item(QStringLiteral("host"))->setProperty("chat", QVariant::fromValue<QObject*>(state.get()));
        settle();
    }
    // An idle conversation of the program's host on screen.
    std::shared_ptr<ManagedAgentConversation> showIdle()
    {
        // The opening request is the session's first turn and is already finished here. Tests
        // built on this therefore count from one: an unsent request leaves turns.size() at 1 and a
        // sent one makes it 2.
        const auto conversation = startOpen();
        finishTurn(conversation);
        show(inputsFor(host.get(), conversation));
        return conversation;
    }

    // A second agent beside the built-in one, so that a conversation has somewhere to be handed to.
    void registerSecondAgent()
    {
        core::AgentProvider second = project_builder_app::testing::ScriptedAgentRuntime::defaultProvider();
        second.id = QStringLiteral("codex");
        second.displayName = QStringLiteral("Codex");
        // Appending to the runtime's list tells the host nothing; the refresh below makes it ask
        // again. Both users of this helper call it before they open their conversation.
        runtime->providers.append(second);
        runTask(host->refreshProviders());
    }
    // Runs posted work and steps frames and the scene's clock past the popover's opening and closing.
    void settle()
    {
        // The first round delivers what is already posted, the second moves the clock 150 ms so
        // that animations end, and the last one delivers and draws what that step caused. The grab
        // matters beyond pictures: the code panel starts its first read only after a frame was
        // drawn.
        for (const auto by : {std::chrono::milliseconds(0), std::chrono::milliseconds(150), std::chrono::milliseconds(0)}) {
            QCoreApplication::processEvents();
            scene.step(by);
            scene.grab();
        }
    }
    QQuickItem* key(const QString& name) { return scene.item(name); }
    QQuickItem* input() { return key(QStringLiteral("managed.chat.input")); }
    QString inputText() const { return state->input()->text(); }
    void type(const QString& text)
    {
        // Sets the field's text through the view state, with no key events and no focus change;
        // tests about Enter give the field focus themselves and send a real key.
        state->input()->setText(text);
        settle();
    }
    bool sendEnabled() { return key(QStringLiteral("varnel.workspace_chat.send"))->property("pressable").toBool(); }
    bool shown(const QString& name)
    {
        // An item that does not exist counts as not shown, which covers entries of a popover that
        // has not been built. QQuickItem's isVisible also takes hidden ancestors into account, so
        // a visible child in a hidden box is reported as hidden.
        QQuickItem* item = key(name);
        return item && item->isVisible();
    }
    void clickKey(const QString& name)
    {
        // A failed assertion here leaves this helper but not the test that called it; the test
        // runs on with the failure recorded. The click is sent whether or not the item is enabled,
        // and several tests rely on that to show that a disabled control does nothing.
        QQuickItem* item = key(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        testing::click(scene, item);
        settle();
    }
    void openMenu()
    {
        // Clicks only while the menu is closed, so that a call with the menu already open does not
        // press its button a second time.
        if (!state->menu()->isOpen())
            clickKey(QStringLiteral("managed.chat.actions"));
        ASSERT_TRUE(state->menu()->isOpen());
    }
    QList<QString> turnTexts(int sessionIndex = 0) const
    {
        // Sessions are numbered in the order they were opened, and the texts come in the order
        // they were sent, so last() is the newest request.
        QList<QString> texts;
        for (const core::UserTurn& turn : session(sessionIndex)->turns)
            texts.append(turn.text);
        return texts;
    }

    // The starting panel width of 720 lies below the 760 where the margins widen, and the scene is
    // 1200 wide so that panelWidth can be raised to that. Declared before `state`, so the view
    // state would be destroyed ahead of the scene in any case.
    vexa_kit::KitScene scene{QStringLiteral(R"(Item {
        objectName: "host"; anchors.fill: parent
        property QtObject chat: null
        property real panelWidth: 720
        ManagedAgentChatView { width: parent.panelWidth; height: parent.height; chat: parent.chat }
    })"), {QStringLiteral("varnel.ui"), QStringLiteral("varnel.project_builder_app")}, {1200, 640}, QStringLiteral("VarnelTheme.dark")};
    std::unique_ptr<ManagedAgentChatViewState> state;
    int newSessions = 0;
    QList<QString> builders;
    int validations = 0;
    // While set and not completed, the selection check waits for it, which holds a send open
    // before its turn reaches the session.
    std::optional<Completer<>> validationGate;
    bool validationFails = false;
};

// Pending feedback can go out with an empty field, but only by a deliberate press of the button.
// The same state is tried with Enter first, which must change nothing, and then with the button,
// so the two outcomes differ in the trigger alone.
TEST_F(ManagedChatPanel, FeedbackAloneGoesOutByTheButtonAsItsOwnRequestButNotByEnter)
{
    const auto conversation = showIdle();
    EXPECT_EQ(input()->property("hintText").toString(), u"할 일을 적어 주세요");
    ASSERT_TRUE(host->addScreenFeedback(conversation->id(), {picked(QStringLiteral("버튼을 초록색으로"))}, std::nullopt));
    settle();
    EXPECT_TRUE(shown(QStringLiteral("managed.chat.tray_box")));
    EXPECT_EQ(input()->property("hintText").toString(), u"추가로 알려 줄 내용이 있나요? (선택)");
    EXPECT_TRUE(sendEnabled());
    scene.saveScreenshots(QStringLiteral("managed-chat-feedback"));

    input()->forceActiveFocus();
    scene.key(Qt::Key_Return, QStringLiteral("\r"));
    settle();
    // The one turn is the opening request; the feedback is still waiting, so Enter neither sent
    // nor consumed it.
    EXPECT_EQ(session()->turns.size(), 1);
    EXPECT_TRUE(conversation->pendingFeedback());

    clickKey(QStringLiteral("varnel.workspace_chat.send"));
    ASSERT_TRUE(pumpUntil([&] { return session()->turns.size() == 2; }));
    // The request starts with the fixed sentence that stands in for the missing text, and the
    // feedback with the picked widget's request follows in the same turn.
    EXPECT_TRUE(turnTexts().last().startsWith(ManagedAgentChatViewState::feedbackOnlyText));
    EXPECT_TRUE(turnTexts().last().contains(QStringLiteral("버튼을 초록색으로")));
    EXPECT_FALSE(conversation->pendingFeedback());
    // The send lasts as long as the turn: the scripted session keeps its sender waiting until
    // finishTurn, and then `sending` falls back to false.
    EXPECT_TRUE(state->sending());
    session()->finishTurn();
    ASSERT_TRUE(pumpUntil([&] { return !state->sending(); }));
    settle();
    EXPECT_FALSE(shown(QStringLiteral("managed.chat.tray_box")));
    // The session emitted no answer, so the last message is the person's own request. Its position
    // in the list is part of the bubble's name: with four messages, the bubble looked for is
    // number 3.
    const QList<ManagedAgentMessage> messages = conversation->messages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().fromUser);
    EXPECT_TRUE(messages.last().feedback.has_value());
    EXPECT_TRUE(shown(QStringLiteral("managed.chat.message.") + QString::number(messages.size() - 1) + QStringLiteral(".bubble")));
}

// The limit is inclusive: maxByteLength sends and one byte more does not. In both rows Enter and a
// direct send() are tried, so the block must hold inside the view state and not just on the
// button.
TEST_F(ManagedChatPanel, PendingFeedbackAboveTheLimitBlocksSendingAndExactlyTheLimitSends)
{
    struct Case {
        const char* name;
        qsizetype bytes;
        bool sends;
    };
    const QList<Case> rows{{"one byte over", project_builder::ScreenFeedbackMessage::maxByteLength + 1, false},
                           {"exactly the limit", project_builder::ScreenFeedbackMessage::maxByteLength, true}};
    // A row opens a conversation of its own and with it a new session, so the row's number is also
    // its session's index.
    int index = 0;
    for (const Case& row : rows) {
        SCOPED_TRACE(row.name);
        const auto conversation = startOpen();
        const int sessionIndex = index++;
        finishTurn(conversation, sessionIndex);
        show(inputsFor(host.get(), conversation));
        ASSERT_TRUE(host->addScreenFeedback(conversation->id(), {pickedOfSize(row.bytes)}, std::nullopt));
        // Guards the helper's arithmetic: if the built message were a byte off, the row would test
        // the wrong side of the limit.
        ASSERT_EQ(conversation->pendingFeedback()->message().byteLength(), row.bytes);
        type(QStringLiteral("이것도 봐 줘"));
        EXPECT_EQ(sendEnabled(), row.sends);
        EXPECT_EQ(state->sendBlocked(), !row.sends);

        input()->forceActiveFocus();
        scene.key(Qt::Key_Return, QStringLiteral("\r"));
        settle();
        // Follows Enter on purpose. In the blocked row it must not get round the limit; in the
        // other row Enter has already sent the text, and the count of exactly two turns shows that
        // this call adds no third.
        state->send();
        // For the blocked row the condition holds at once, so nothing is waited for; the unchanged
        // turn count and the text left in the field are what prove that nothing went out.
        ASSERT_TRUE(pumpUntil([&] { return !row.sends || session(sessionIndex)->turns.size() == 2; }));
        EXPECT_EQ(session(sessionIndex)->turns.size(), row.sends ? 2 : 1);
        EXPECT_EQ(inputText(), row.sends ? QString() : QStringLiteral("이것도 봐 줘"));
        if (row.sends) {
            session(sessionIndex)->finishTurn();
            ASSERT_TRUE(pumpUntil([&] { return !state->sending(); }));
        }
        runTask(host->stop(conversation->id()));
    }
}

// Follows a text through a turn that fails after it was sent: the field empties on sending, is
// locked while the turn runs, and gets the text back because nothing else stands in it by then.
TEST_F(ManagedChatPanel, AConversationFailingDuringTheTurnReturnsTheTextToTheEmptyComposer)
{
    const auto conversation = showIdle();
    // The spaces at both ends show that the request is trimmed before it is sent. The trimmed form
    // is also what comes back after the failure, not the text as it was typed.
    type(QStringLiteral("  로그인 화면을 고쳐 줘  "));
    state->send();
    ASSERT_TRUE(pumpUntil([&] { return session()->turns.size() == 2; }));
    EXPECT_EQ(turnTexts().last(), u"로그인 화면을 고쳐 줘");
    EXPECT_EQ(inputText(), QString());
    settle();
    EXPECT_FALSE(input()->isEnabled());

    // Resumes the waiting send with an exception, so the failure arrives by the same path as one
    // thrown by a real session in the middle of a turn.
    session()->failTurn(std::make_exception_ptr(std::runtime_error("socket")));
    ASSERT_TRUE(pumpUntil([&] { return !state->sending(); }));
    settle();
    EXPECT_EQ(conversation->phase(), ManagedAgentPhase::failed);
    EXPECT_EQ(inputText(), u"로그인 화면을 고쳐 줘");
    // The turn's own failure is the conversation's to word, not the view's.
    EXPECT_FALSE(state->localError());
    EXPECT_EQ(key(QStringLiteral("managed.chat.error"))->property("text").toString(), *conversation->error());
    EXPECT_TRUE(shown(QStringLiteral("managed.chat.error")));
}

// Holds the send at the selection check, changes the field or leaves it, and then lets the check
// pass or fail. The field is cleared after success only if it still holds the sent text, and
// refilled after a failure only if it is empty, so words typed meanwhile are not lost.
TEST_F(ManagedChatPanel, TheComposerIsClearedOrRefilledOnlyWhenItStillHoldsTheSentTextOrNothing)
{
    struct Case {
        const char* name;
        std::optional<QString> typedMeanwhile;
        bool validationFails;
        QString composer;
        bool sent;
    };
    const QString text = QStringLiteral("버튼 색을 바꿔 줘");
    // In the first row the original text is sent although the field now reads otherwise, and the
    // new words stay. The other three fail the check: an untouched field keeps its text, an
    // emptied one gets it back, and a changed one is left alone.
    const QList<Case> rows{
            {"changed while the selection is checked", QStringLiteral("다른 내용"), false, QStringLiteral("다른 내용"), true},
            {"untouched, selection changed", std::nullopt, true, text, false},
            {"emptied, selection changed", QString(), true, text, false},
            {"changed, selection changed", QStringLiteral("다른 내용"), true, QStringLiteral("다른 내용"), false},
    };
    const auto conversation = showIdle();
    state->setCapturedContext(ManagedEditorContext::checked(QStringLiteral("lib/main.dart"), QStringLiteral("k"),
                                                            QStringLiteral("run(1);"), 1, 15, 1, 22));
    for (const Case& row : rows) {
        SCOPED_TRACE(row.name);
        const qsizetype turnsBefore = session()->turns.size();
        type(text);
        validationGate = Completer<>();
        validationFails = row.validationFails;
        state->send();
        // By now the send has taken its text and waits at the gate, so an edit made next falls
        // between the taking of the text and the decision about the field.
        ASSERT_TRUE(pumpUntil([&] { return state->sending(); }));
        if (row.typedMeanwhile)
            state->input()->setText(*row.typedMeanwhile);
        // The waiting check holds a copy of this completer, and copies share their state, so
        // completing the member releases it.
        validationGate->complete();
        if (row.sent) {
            ASSERT_TRUE(pumpUntil([&] { return session()->turns.size() == turnsBefore + 1; }));
            // Compares just the beginning, since the captured selection travels in the same turn
            // and may add to the text after the person's words.
            EXPECT_EQ(turnTexts().last().left(text.size()), text);
            session()->finishTurn();
        }
        ASSERT_TRUE(pumpUntil([&] { return !state->sending(); }));
        settle();
        EXPECT_EQ(session()->turns.size(), turnsBefore + (row.sent ? 1 : 0));
        EXPECT_EQ(inputText(), row.composer);
        EXPECT_EQ(state->localError().value_or(QString()),
                  row.validationFails ? ManagedAgentChatViewState::sendFailedText : QString());
        EXPECT_EQ(key(QStringLiteral("managed.chat.error"))->property("text").toString(),
                  row.validationFails ? ManagedAgentChatViewState::sendFailedText : QString());
        // The selection goes with the next request as well.
        EXPECT_TRUE(state->capturedContext());
    }
    // One check per row, failing rows included: a failed check is not repeated behind the person's
    // back, and no send skips it.
    EXPECT_EQ(validations, rows.size());
}

// Keeps the session's cancel open on a gate to have time for further stops. The item, chooseStop()
// and stopAction() are each tried meanwhile, and one cancel must be all that reaches the session.
TEST_F(ManagedChatPanel, StoppingTwiceQuicklyStopsOnceAndReadsTidyingMeanwhile)
{
    const auto conversation = showIdle();
    Completer<> cancelled;
    // The session copies the gate when cancel begins and waits on that copy; completing the local
    // `cancelled` further down releases it through the shared state.
    session()->cancelGate = cancelled;
    openMenu();
    EXPECT_EQ(key(QStringLiteral("managed.chat.stop"))->property("text").toString(), u"중지");
    clickKey(QStringLiteral("managed.chat.stop"));
    EXPECT_FALSE(state->menu()->isOpen());
    EXPECT_TRUE(state->stopping());

    openMenu();
    QQuickItem* stop = key(QStringLiteral("managed.chat.stop"));
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->property("text").toString(), u"정리 중…");
    EXPECT_FALSE(stop->property("isEnabled").toBool());
    // Clicks the disabled item; the call after it goes round the item and asks the view state
    // itself, so both the control and the state are shown to refuse.
    clickKey(QStringLiteral("managed.chat.stop"));
    state->chooseStop();
    // A second stop while the first runs ends at once instead of waiting for the host.
    QCoro::Task<void> second = state->stopAction();
    EXPECT_TRUE(second.isReady());
    EXPECT_EQ(session()->cancels, 1);

    cancelled.complete();
    // Waits for both ends of the stop: the conversation being closed by the host and the view
    // leaving its stopping state, which need not happen in the same pass of the event loop.
    ASSERT_TRUE(pumpUntil([&] { return conversation->closed() && !state->stopping(); }));
    settle();
    EXPECT_EQ(session()->cancels, 1);
    EXPECT_EQ(stoppedRequests, QList<QString>{conversation->id()});
    EXPECT_FALSE(state->localError());
}

// The scripted cancel ends the turn and then throws, so the host's stop fails. The view must leave
// its stopping state all the same and put its own wording, not the exception's, on the error line.
TEST_F(ManagedChatPanel, AFailedStopSaysSoAndOffersTheItemAgain)
{
    const auto conversation = showIdle();
    session()->cancelError = std::make_exception_ptr(std::runtime_error("cancel failed"));
    openMenu();
    clickKey(QStringLiteral("managed.chat.stop"));
    ASSERT_TRUE(pumpUntil([&] { return !state->stopping(); }));
    settle();
    EXPECT_EQ(key(QStringLiteral("managed.chat.error"))->property("text").toString(), ManagedAgentChatViewState::stopFailedText);
    // Whether the item is still offered depends on the conversation after the failure. If it is,
    // its label has to be back at "중지" and not stay at the "정리 중…" of a running stop.
    if (state->stopShown()) {
        openMenu();
        EXPECT_EQ(key(QStringLiteral("managed.chat.stop"))->property("text").toString(), u"중지");
    }
}

// Covers three cases of taking a request back: a turn still running leaves the draft alone, an
// idle conversation replaces the draft with its last request, and an idle one without a request
// leaves the draft alone again.
TEST_F(ManagedChatPanel, RetryTakesTheLastRequestBackOnlyWhileIdleAndOnlyWithOne)
{
    const auto conversation = startOpen(QStringLiteral("처음 요청"));
    show(inputsFor(host.get(), conversation));
    type(QStringLiteral("쓰던 글"));
    // Still answering the first request.
    ASSERT_NE(conversation->phase(), ManagedAgentPhase::idle);
    state->retryAction();
    EXPECT_EQ(inputText(), u"쓰던 글");

    finishTurn(conversation);
    settle();
    state->retryAction();
    settle();
    EXPECT_EQ(inputText(), u"처음 요청");
    // The end of the selection equals the text's length, so the caret stands behind the last
    // character and the person can go on typing there.
    EXPECT_EQ(state->input()->property("selectionExtent").toInt(), QStringLiteral("처음 요청").size());
    // The focus may sit on the named item or on an inner item of it, so either one counts as the
    // composer having the focus.
    EXPECT_TRUE(input()->hasActiveFocus() || input()->isAncestorOf(scene.window().activeFocusItem()));

    // An idle conversation without a request of the person's.
    ManagedAgentHostSetup setup;
    testing::FakeManagedAgentHost fake(std::move(setup));
    const auto silent = fake.add(QStringLiteral("c9"), QStringLiteral("/work/app"));
    show(inputsFor(&fake, silent));
    type(QStringLiteral("그대로"));
    state->retryAction();
    EXPECT_EQ(inputText(), u"그대로");
    // `fake` and its conversation are locals that end with this test body, before the fixture's
    // destructor runs, while the view state still points to the fake host. The view is therefore
    // taken off the scene and destroyed here; left to the destructor, it would outlive its host.
    scene.item(QStringLiteral("host"))->setProperty("chat", QVariant::fromValue<QObject*>(nullptr));
    state.reset();
}

// Compares the same panel before and after its conversation is stopped. The open one serves as the
// control: it shows that stop and hand-off are there to begin with, so their absence later comes
// from the closing and not from a missing second agent.
TEST_F(ManagedChatPanel, AClosedConversationShowsNoStopNoHandOffAndABusyComposer)
{
    registerSecondAgent();
    const auto conversation = startOpen(QStringLiteral("로그인 화면을 고쳐 줘"));
    // Sent while the opening turn still runs, so the answer belongs to that turn and the
    // conversation has both a request and a reply on screen.
    session()->delta(QStringLiteral("로그인 화면의 버튼을 찾았어요. 색을 바꿀게요."), QStringLiteral("d1"));
    finishTurn(conversation);
    show(inputsFor(host.get(), conversation));
    int handoffs = 0;
    QObject::connect(state.get(), &ManagedAgentChatViewState::openHandoff, [&] { ++handoffs; });

    EXPECT_TRUE(input()->isEnabled());
    openMenu();
    EXPECT_EQ(key(QStringLiteral("managed.chat.status"))->property("text").toString(), u"상태 ManagedAgentPhase.idle");
    EXPECT_TRUE(shown(QStringLiteral("managed.handoff.open")));
    EXPECT_TRUE(shown(QStringLiteral("managed.chat.stop")));
    scene.saveScreenshots(QStringLiteral("managed-chat-menu"));
    EXPECT_TRUE(state->handoffEnabled());
    clickKey(QStringLiteral("managed.handoff.open"));
    EXPECT_EQ(handoffs, 1);
    EXPECT_FALSE(state->menu()->isOpen());
    // The item opens the hand-off dialog over the panel.
    ASSERT_TRUE(shown(QStringLiteral("managed.handoff.dialog")));
    // Invokes the button's signal by name instead of clicking at a position, so closing does not
    // depend on where the dialog stands at that moment.
    QMetaObject::invokeMethod(key(QStringLiteral("managed.handoff.close")), "pressed");
    settle();
    // The dialog leaves the overlay stack some time after it was told to close. Waiting for depth
    // 0 keeps it from lying over the panel when the menu is clicked again below.
    EXPECT_TRUE(pumpUntil([&] {
        settle();
        return vexa_kit::OverlayRouteStack::rootOf(key(QStringLiteral("host")))->depth() == 0;
    }));

    runTask(host->stop(conversation->id()));
    settle();
    ASSERT_TRUE(conversation->closed());
    openMenu();
    EXPECT_FALSE(shown(QStringLiteral("managed.handoff.open")));
    EXPECT_FALSE(shown(QStringLiteral("managed.chat.stop")));
    EXPECT_TRUE(shown(QStringLiteral("managed.chat.new_session")));
    EXPECT_TRUE(shown(QStringLiteral("managed.chat.builder")));
    // Busy here means that the composer is locked; it is true for a closed conversation although
    // no turn is running.
    EXPECT_TRUE(state->busy());
    EXPECT_FALSE(input()->isEnabled());
    clickKey(QStringLiteral("managed.chat.builder"));
    EXPECT_EQ(builders, QList<QString>{conversation->project()});
    openMenu();
    clickKey(QStringLiteral("managed.chat.new_session"));
    EXPECT_EQ(newSessions, 1);
}

// The set of reviewed proposals belongs to a particular bridge object. Handing in the same inputs
// again keeps it, while another bridge with an equal setup clears it and moves the change
// subscription over.
TEST_F(ManagedChatPanel, TheReviewedProposalsLastUntilTheConversationOrBridgeChangesAndTheBridgeRedraws)
{
    const auto conversation = startOpen();
    finishTurn(conversation);
    const auto bridge = std::make_shared<testing::FakeManagedFileBridge>(ManagedAgentFileBridgeSetup{});
    ManagedAgentChatView inputs = inputsFor(host.get(), conversation);
    inputs.bridge = bridge;
    // Reports two ids as presented straight from within the call, in place of a page, so the set
    // can be checked directly after openReview().
    inputs.openReview = [](ManagedAgentChatView::PresentedCallback presented) {
        presented({QStringLiteral("p1"), QStringLiteral("p2")});
    };
    show(inputs);
    state->openReview();
    EXPECT_EQ(state->presentedProposals(), (QSet<QString>{QStringLiteral("p1"), QStringLiteral("p2")}));

    int redraws = 0;
    QObject::connect(state.get(), &ManagedAgentChatViewState::changed, [&] { ++redraws; });
    // Emitted by the test itself: the view must answer one signal with one redraw, which also
    // shows that it did not connect twice.
    emit bridge->changed();
    EXPECT_EQ(redraws, 1);

    // A new value of the same inputs keeps them; another bridge object forgets them.
    state->setInputs(inputs);
    EXPECT_EQ(state->presentedProposals().size(), 2);
    // The local `bridge` keeps the old object alive after the view has let go of it, so its signal
    // can still be emitted below to prove that nobody listens.
    inputs.bridge = std::make_shared<testing::FakeManagedFileBridge>(ManagedAgentFileBridgeSetup{});
    state->setInputs(inputs);
    EXPECT_TRUE(state->presentedProposals().isEmpty());
    // The old bridge is no longer followed.
    redraws = 0;
    emit bridge->changed();
    EXPECT_EQ(redraws, 0);
}

// Checks the order in which the hint is chosen: a shut-down source first, then a hand-off that is
// still being received or reviewed, then pending feedback, and last the plain invitation.
TEST_F(ManagedChatPanel, TheComposerHintFollowsTheHandOffThenThePendingFeedback)
{
    struct Case {
        const char* name;
        QString id;
        bool shutDown;
        std::optional<ManagedHandoffPhase> phase;
        bool feedback;
        QString hint;
    };
    const QString paused = QStringLiteral("쓰기를 멈춘 세션이에요");
    const QString review = QStringLiteral("인수인계 요약을 먼저 확인해 주세요");
    // Two rows settle the order. "Source shut down during review" shows the paused text, so the
    // shutdown outranks the phase; "receiver still receiving" has feedback waiting but shows the
    // review text, so the hand-off outranks feedback. Ready and failed hand-offs no longer affect
    // the hint of an open conversation, and the feedback or the plain text returns.
    const QList<Case> rows{
            {"no hand-off", QStringLiteral("c1"), false, std::nullopt, false, QStringLiteral("할 일을 적어 주세요")},
            {"no hand-off, feedback waiting", QStringLiteral("c1"), false, std::nullopt, true, QStringLiteral("추가로 알려 줄 내용이 있나요? (선택)")},
            {"source shut down", QStringLiteral("c1"), true, ManagedHandoffPhase::ready, false, paused},
            {"source shut down during review", QStringLiteral("c1"), true, ManagedHandoffPhase::review, false, paused},
            {"receiver in review", QStringLiteral("c2"), false, ManagedHandoffPhase::review, false, review},
            {"receiver still receiving", QStringLiteral("c2"), false, ManagedHandoffPhase::receiving, true, review},
            {"source still open while receiving", QStringLiteral("c1"), false, ManagedHandoffPhase::receiving, false, review},
            {"ready", QStringLiteral("c2"), false, ManagedHandoffPhase::ready, false, QStringLiteral("할 일을 적어 주세요")},
            {"failed, feedback waiting", QStringLiteral("c1"), false, ManagedHandoffPhase::failed, true, QStringLiteral("추가로 알려 줄 내용이 있나요? (선택)")},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.name);
        // A new object per row, so no phase or feedback is carried over. The host does not know
        // it; the view takes what the hint needs from the conversation it was given.
        const auto conversation = std::make_shared<HandoffConversation>();
        conversation->id_ = row.id;
        conversation->shutDown_ = row.shutDown;
        if (row.phase)
            conversation->handoff_ = handoffIn(*row.phase);
        if (row.feedback)
            conversation->feedback_ = project_builder::PendingScreenFeedback(std::nullopt, {picked(QStringLiteral("여백"))});
        show(inputsFor(host.get(), conversation));
        EXPECT_EQ(input()->property("hintText").toString(), row.hint);
        // The notice's place opens above the messages exactly while there is a hand-off.
        QQuickItem* slot = key(QStringLiteral("managed.handoff.notice.slot"));
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->isVisible(), row.phase.has_value());
        EXPECT_EQ(shown(QStringLiteral("managed.handoff.notice")), row.phase.has_value());
        if (row.phase)
            EXPECT_FALSE(key(QStringLiteral("managed.handoff.alert"))->property("title").toString().isEmpty());
    }
}

// Checks the geometry at both sides of the step and at a width where the content stops growing.
// One view serves for the three widths, so the layout also has to follow a panel that is resized.
TEST_F(ManagedChatPanel, TheMarginsWidenFrom760AndTheContentStaysCentredAndAtMost760)
{
    struct Case {
        double width;
        double x;
        double contentWidth;
    };
    // At 759 the margin is 16 a side, leaving 759 - 32 = 727; at 760 it becomes 48, leaving 664,
    // so the content gets narrower as the panel gets wider. At 1200 the margins would leave 1104,
    // more than the cap of 760, and the content is centred at (1200 - 760) / 2 = 220.
    const QList<Case> rows{{759, 16, 759 - 32}, {760, 48, 760 - 96}, {1200, 220, 760}};
    showIdle();
    QQuickItem* hostItem = key(QStringLiteral("host"));
    for (const Case& row : rows) {
        SCOPED_TRACE(row.width);
        hostItem->setProperty("panelWidth", row.width);
        settle();
        QQuickItem* content = key(QStringLiteral("managed.chat.content"));
        ASSERT_NE(content, nullptr);
        EXPECT_DOUBLE_EQ(content->x(), row.x);
        EXPECT_DOUBLE_EQ(content->width(), row.contentWidth);
        // The upper and lower margins do not depend on the width: of the 640 in height, 24 are
        // left above and 20 below, so the content is 596 high.
        EXPECT_DOUBLE_EQ(content->y(), 24);
        EXPECT_DOUBLE_EQ(hostItem->height() - content->y() - content->height(), 20);
    }
}

} // namespace
} // namespace varnel::project_builder_app::chat_view_test

namespace varnel::project_builder_app::chat_view_test {
namespace {

// Drives the approval card with proposals placed directly on a fake bridge and a conversation
// whose state is set by hand. Decisions are read back from the bridge's record, so a test sees
// what the panel asked for without any file being touched.
class ManagedChatApproval : public ManagedChatPanel {
protected:
    // c1 over a scripted bridge, shown in the chat form (or the code form); the review page it
    // opens reports `listed` as shown.
    void showOver(const QList<ManagedFileProposal>& proposals, bool codePanel = false)
    {
        // Set before the view exists, so that its first drawing already has the proposals.
        bridge->setProposals(proposals);
        ManagedAgentChatView inputs = inputsFor(host.get(), conversation);
        inputs.bridge = bridge;
        inputs.codePanel = codePanel;
        // `listed` is read when the review is opened and not when the inputs are built, so a test
        // can change what the next opening reports without showing the view again.
        inputs.openReview = [this](ManagedAgentChatView::PresentedCallback presented) {
            ++reviews;
            presented(listed);
        };
        show(inputs);
    }
    void setProposals(const QList<ManagedFileProposal>& proposals)
    {
        bridge->setProposals(proposals);
        // Gives the panel the frames it needs to redraw from the new list before the test looks at
        // its items.
        settle();
    }
    bool pressable(const QString& name)
    {
        // A missing item counts as not pressable. A test that expects false therefore does not
        // prove that the button is there; the tests pair it with a check of the card or with a
        // later true.
        QQuickItem* item = key(name);
        return item && item->property("pressable").toBool();
    }
    QString textOf(const QString& name, const char* property = "title")
    {
        QQuickItem* item = key(name);
        return item ? item->property(property).toString() : QStringLiteral("<none>");
    }

    std::shared_ptr<HandoffConversation> conversation = std::make_shared<HandoffConversation>();
    std::shared_ptr<testing::FakeManagedFileBridge> bridge =
            std::make_shared<testing::FakeManagedFileBridge>(ManagedAgentFileBridgeSetup{});
    QSet<QString> listed;
    int reviews = 0;
};

// Approval is a gate over ids: it opens when the set of presented proposals covers the waiting
// ones of the current turn. The test walks it through closed, opened by a review, closed again by
// a later change and opened by a second review.
TEST_F(ManagedChatApproval, ApprovingWaitsUntilTheReviewHasListedEveryWaitingChange)
{
    const QString gateReason = QStringLiteral("승인 대상 변경 전체를 열어야 승인할 수 있습니다.");
    showOver({proposed(QStringLiteral("c1/r/1"), QStringLiteral("lib/a.dart"), ManagedEditPhase::pending),
              proposed(QStringLiteral("c1/r/2"), QStringLiteral("lib/new.dart"), ManagedEditPhase::pending, std::nullopt),
              // An earlier turn's change is not this turn's business.
              proposed(QStringLiteral("c1/q/0"), QStringLiteral("old.dart"), ManagedEditPhase::pending, QByteArray("x"), "y", std::nullopt, 0)});
    ASSERT_TRUE(shown(QStringLiteral("managed.chat.approval")));
    EXPECT_EQ(key(QStringLiteral("varnel.ui.approval.rowsText"))->property("text").toString(), u"M  lib/a.dart\nA  lib/new.dart");
    // lib/a.dart grows from one line to two, which is +1, and lib/new.dart starts from nothing
    // with two lines, which is +2, together +3 -0. The older change from x to y would have added
    // to both counts; it carries generation 0 where the conversation is at 1, so it is left out.
    EXPECT_EQ(key(QStringLiteral("varnel.ui.approval.note"))->property("text").toString(), u"+3 -0");
    EXPECT_FALSE(pressable(QStringLiteral("managed.chat.approve")));
    EXPECT_EQ(key(QStringLiteral("varnel.ui.approval.reason"))->property("text").toString(), gateReason);
    EXPECT_DOUBLE_EQ(key(QStringLiteral("managed.chat.approval"))->width(), key(QStringLiteral("managed.chat.messages"))->width());
    // Presses the disabled button to show that the gate holds against the click itself and not
    // just in how the button looks.
    clickKey(QStringLiteral("managed.chat.approve"));
    EXPECT_TRUE(bridge->decisions.isEmpty());

    listed = {QStringLiteral("c1/r/1"), QStringLiteral("c1/r/2")};
    clickKey(QStringLiteral("managed.chat.review"));
    EXPECT_EQ(reviews, 1);
    EXPECT_TRUE(pressable(QStringLiteral("managed.chat.approve")));
    EXPECT_FALSE(shown(QStringLiteral("varnel.ui.approval.reason")));

    // A change arriving after the page was shown closes the gate again until the page shows it.
    setProposals({proposed(QStringLiteral("c1/r/1"), QStringLiteral("lib/a.dart"), ManagedEditPhase::pending),
                  proposed(QStringLiteral("c1/r/2"), QStringLiteral("lib/new.dart"), ManagedEditPhase::pending, std::nullopt),
                  proposed(QStringLiteral("c1/r/3"), QStringLiteral("lib/b.dart"), ManagedEditPhase::pending)});
    EXPECT_FALSE(pressable(QStringLiteral("managed.chat.approve")));
    // Lists the new change alone, and the gate still opens: what earlier reviews presented is
    // added to and not replaced, so c1/r/1 and c1/r/2 count from the first opening.
    listed = {QStringLiteral("c1/r/3")};
    clickKey(QStringLiteral("managed.chat.review"));
    ASSERT_TRUE(pressable(QStringLiteral("managed.chat.approve")));
    clickKey(QStringLiteral("managed.chat.approve"));
    // One press decides the waiting changes one by one, in the order of the bridge's list. The old
    // turn's c1/q/0 was taken out of the list together with the second set of proposals.
    const QList<std::pair<QString, bool>> allowed{
            {QStringLiteral("c1/r/1"), true}, {QStringLiteral("c1/r/2"), true}, {QStringLiteral("c1/r/3"), true}};
    EXPECT_EQ(bridge->decisions, allowed);
}

// Nothing has been reviewed here, yet rejecting works at once: the gate guards approval alone. One
// change without countable lines is enough to drop the line counts for the card as a whole,
// although a.txt could still be counted.
TEST_F(ManagedChatApproval, RejectingDecidesEveryWaitingChangeWithoutTheGateAndABinaryChangeDropsTheNote)
{
    // The second change's contents hold zero bytes, so their lengths are passed along; without a
    // length QByteArray would end the data at the first zero.
    showOver({proposed(QStringLiteral("c1/r/1"), QStringLiteral("a.txt"), ManagedEditPhase::pending),
              proposed(QStringLiteral("c1/r/2"), QStringLiteral("logo.png"), ManagedEditPhase::pending, QByteArray("\x89PNG\0", 5), QByteArray("\0\1", 2))});
    EXPECT_FALSE(shown(QStringLiteral("varnel.ui.approval.note")));
    clickKey(QStringLiteral("managed.chat.reject"));
    const QList<std::pair<QString, bool>> refused{{QStringLiteral("c1/r/1"), false}, {QStringLiteral("c1/r/2"), false}};
    EXPECT_EQ(bridge->decisions, refused);
}

// What was presented is tied to the view state and the conversation object. Moving the same state
// into the code panel keeps the approval open; giving it another conversation closes it.
TEST_F(ManagedChatApproval, ThePresentedChangesMoveWithTheViewAndAreForgottenWithANewConversationObject)
{
    listed = {QStringLiteral("c1/r/1")};
    showOver({proposed(QStringLiteral("c1/r/1"), QStringLiteral("a.txt"), ManagedEditPhase::pending)});
    clickKey(QStringLiteral("managed.chat.review"));
    ASSERT_TRUE(pressable(QStringLiteral("managed.chat.approve")));

    // The same view state now placed in the code panel.
    ManagedAgentChatView moved = state->inputs();
    moved.codePanel = true;
    state->setInputs(moved);
    settle();
    // The second argument asks for the code panel's form of the card. It carries the same gate as
    // the chat form, so a review made in one place also counts in the other.
    EXPECT_TRUE(state->approvalAction(bridge.get(), true)->gate.canApprove());
    EXPECT_EQ(state->approval().value(QStringLiteral("kind")).toString(), u"waiting");
    ASSERT_TRUE(shown(QStringLiteral("managed.code.approval")));
    EXPECT_DOUBLE_EQ(key(QStringLiteral("managed.code.approval"))->width(), 320);
    EXPECT_TRUE(pressable(QStringLiteral("managed.code.approve")));

    // The new object has the same id, c1, and the same request generation as the one before. The
    // gate closes nevertheless, so it is the object that counts and not its id.
    moved.conversation = std::make_shared<HandoffConversation>();
    state->setInputs(moved);
    EXPECT_FALSE(state->approvalAction(bridge.get(), true)->gate.canApprove());
    // Without a bridge there are no proposals to speak of, and the result is empty instead of a
    // card with nothing in it.
    EXPECT_FALSE(state->approvalAction(nullptr, false).has_value());
}

// When no proposal is pending, the card turns into a notice whose kind depends on the mix of
// phases. Each row is checked in the chat form by its title and message and in the code form by
// its single line.
TEST_F(ManagedChatApproval, TheOutcomeOnceNothingWaits)
{
    using Phase = ManagedEditPhase;
    struct Case {
        const char* name;
        QList<ManagedFileProposal> proposals;
        QString key;
        QString title;
        QString message;
        QString codeLine;
    };
    // A rename is one change but touches two paths, so its title says two files while the code
    // line says one change, and it has no line counts. Held counts as failed. A change still being
    // applied appears in the chat message but not in the code line: "one applying" reads two
    // changes with just one accounted for.
    const QList<Case> rows{
            {"all applied", {proposed(QStringLiteral("c1/r/1"), QStringLiteral("a.txt"), Phase::applied),
                             proposed(QStringLiteral("c1/r/2"), QStringLiteral("b.txt"), Phase::applied, std::nullopt)},
             QStringLiteral("managed.chat.applied"), QStringLiteral("파일 2개를 바꿨어요 (+3 -0)"),
             QStringLiteral("실제 파일에 적용했어요. 변경 내용을 확인할 수 있어요."), QStringLiteral("파일 변경 2건 · 적용 2 · 거절 0 · 실패 0")},
            {"a rename counts two files", {proposed(QStringLiteral("c1/r/1"), QStringLiteral("a.txt"), Phase::applied, QByteArray("a\n"), "", QStringLiteral("b.txt"))},
             QStringLiteral("managed.chat.applied"), QStringLiteral("파일 2개를 바꿨어요"),
             QStringLiteral("실제 파일에 적용했어요. 변경 내용을 확인할 수 있어요."), QStringLiteral("파일 변경 1건 · 적용 1 · 거절 0 · 실패 0")},
            {"all rejected", {proposed(QStringLiteral("c1/r/1"), QStringLiteral("a.txt"), Phase::rejected)},
             QStringLiteral("managed.chat.rejected"), QStringLiteral("변경을 거절했어요. 파일은 그대로예요"),
             QStringLiteral("Codex 세션에서 원하는 방향을 적어 다시 요청할 수 있어요."), QStringLiteral("파일 변경 1건 · 적용 0 · 거절 1 · 실패 0")},
            {"applied and rejected", {proposed(QStringLiteral("c1/r/1"), QStringLiteral("a.txt"), Phase::applied),
                                      proposed(QStringLiteral("c1/r/2"), QStringLiteral("b.txt"), Phase::rejected)},
             QStringLiteral("managed.chat.change-status"), QStringLiteral("파일 변경 결과를 확인해 주세요"),
             QStringLiteral("적용 1 · 거절 1 · 실패 0 · 적용 중 0"), QStringLiteral("파일 변경 2건 · 적용 1 · 거절 1 · 실패 0")},
            {"applied and held", {proposed(QStringLiteral("c1/r/1"), QStringLiteral("a.txt"), Phase::applied),
                                  proposed(QStringLiteral("c1/r/2"), QStringLiteral("b.txt"), Phase::held)},
             QStringLiteral("managed.chat.change-status"), QStringLiteral("파일 변경 결과를 확인해 주세요"),
             QStringLiteral("적용 1 · 거절 0 · 실패 1 · 적용 중 0"), QStringLiteral("파일 변경 2건 · 적용 1 · 거절 0 · 실패 1")},
            {"one applying", {proposed(QStringLiteral("c1/r/1"), QStringLiteral("a.txt"), Phase::applying),
                              proposed(QStringLiteral("c1/r/2"), QStringLiteral("b.txt"), Phase::applied)},
             QStringLiteral("managed.chat.change-status"), QStringLiteral("파일 변경을 적용하고 있어요"),
             QStringLiteral("적용 1 · 거절 0 · 실패 0 · 적용 중 1"), QStringLiteral("파일 변경 2건 · 적용 1 · 거절 0 · 실패 0")},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.name);
        showOver(row.proposals);
        EXPECT_EQ(textOf(row.key), row.title);
        EXPECT_EQ(textOf(row.key, "message"), row.message);
        EXPECT_EQ(state->approvalAction(bridge.get(), true)->title, row.codeLine);
        // Of these rows, the one with a held change is the one whose line ends in "실패 1", and it
        // is the one that must be marked as a warning; rejected or still running changes are not.
        const bool warning = row.codeLine.endsWith(u"실패 1");
        EXPECT_EQ(state->approvalAction(bridge.get(), false)->warning, warning);
    }

    // The code form draws the line in place of the notice.
    showOver(rows[4].proposals, true);
    EXPECT_EQ(textOf(QStringLiteral("managed.code.approval"), "text"), u"파일 변경 2건 · 적용 1 · 거절 0 · 실패 1");
    EXPECT_FALSE(shown(QStringLiteral("managed.chat.change-status")));
}

// Offers the retry after a rejected change: the button is dead while the agent responds and works
// once the conversation is idle.
TEST_F(ManagedChatApproval, RetryIsOfferedOnlyWhileIdleAndPutsTheLastRequestBack)
{
    // The agent's reply comes after the request, so taking the last message would give the wrong
    // text; the panel has to go back to the person's last one.
    conversation->messages_ = {{QStringLiteral("m1"), QStringLiteral("버튼 색을 바꿔 줘"), true, std::nullopt},
                               {QStringLiteral("m2"), QStringLiteral("바꿀게요"), false, std::nullopt}};
    conversation->phase_ = ManagedAgentPhase::responding;
    showOver({proposed(QStringLiteral("c1/r/1"), QStringLiteral("a.txt"), ManagedEditPhase::rejected)});
    EXPECT_FALSE(pressable(QStringLiteral("managed.chat.retry")));
    conversation->phase_ = ManagedAgentPhase::idle;
    // The conversation's phase was changed by writing a field, which signals nothing. Handing the
    // view its own inputs again makes it read the conversation afresh.
    state->setInputs(state->inputs());
    settle();
    ASSERT_TRUE(pressable(QStringLiteral("managed.chat.retry")));
    clickKey(QStringLiteral("managed.chat.retry"));
    EXPECT_EQ(inputText(), u"버튼 색을 바꿔 줘");
}

// Runs the same steps in both forms. With no openReview given, the view opens its own page over
// the window; in the code form that page also has a button leading back.
TEST_F(ManagedChatApproval, WithoutAPlaceForTheReviewItOpensOverTheWindowWithAWayBackOnlyInTheCodePanel)
{
    conversation->messages_ = {{QStringLiteral("m1"), QStringLiteral("버튼 색을 바꿔 줘"), true, std::nullopt}};
    for (const bool codePanel : {false, true}) {
        SCOPED_TRACE(codePanel ? "code panel" : "chat panel");
        bridge->setProposals({proposed(QStringLiteral("c1/r/1"), QStringLiteral("a.txt"), ManagedEditPhase::pending)});
        // inputsFor leaves openReview unset, which is the condition being tested; showOver would
        // have filled it in.
        ManagedAgentChatView inputs = inputsFor(host.get(), conversation);
        inputs.bridge = bridge;
        inputs.codePanel = codePanel;
        show(inputs);
        clickKey(codePanel ? QStringLiteral("managed.code.review") : QStringLiteral("managed.chat.review"));
        ASSERT_NE(state->reviewPage(), nullptr);
        ASSERT_TRUE(shown(QStringLiteral("managed.review")));
        // The page takes its title from the person's request, so the reviewer sees what the
        // changes were meant to answer.
        EXPECT_EQ(state->reviewPage()->title(), u"버튼 색을 바꿔 줘");
        EXPECT_EQ(shown(QStringLiteral("managed.review.return")), codePanel);
        // Once the page has been on screen its listed change may be approved.
        EXPECT_TRUE(pumpUntil([&] {
            settle();
            return state->presentedProposals().contains(QStringLiteral("c1/r/1"));
        }));
        if (codePanel) {
            clickKey(QStringLiteral("managed.review.return"));
            EXPECT_EQ(state->reviewPage(), nullptr);
            EXPECT_FALSE(shown(QStringLiteral("managed.review")));
            // Closing the page does not take back what it presented, so the change can be approved
            // from the panel afterwards.
            EXPECT_TRUE(pressable(QStringLiteral("managed.code.approve")));
        }
    }
}

// The code panel over a scripted capture: each read gives what `nextContext` (or `readFails`) says
// when it starts, and waits for its own gate while `holdReads` is set.
class ManagedCodePanel : public ManagedChatPanel {
protected:
    ManagedAgentChatView codeInputs(std::shared_ptr<ManagedAgentConversation> conversation, bool follows = true,
                                    const QString& tab = QStringLiteral("file:lib/main.dart"))
    {
        ManagedAgentChatView inputs = inputsFor(host.get(), std::move(conversation));
        // The editor identity stands for the open tab. The default names the same file as the
        // default selection; passing another tab later is what makes the view treat its selection
        // as out of date.
        inputs.codePanel = true;
        inputs.followsEditor = follows;
        inputs.editorIdentity = ManagedEditorIdentity{1, tab};
        // As with the selection check, the lambda hands the fixture to a static coroutine as a
        // parameter, so the suspended read does not depend on the lambda staying alive.
        inputs.captureEditorContext = [this]() { return read(this); };
        return inputs;
    }
    static QCoro::Task<std::optional<ManagedEditorContext>> read(ManagedCodePanel* panel)
    {
        ++panel->reads;
        // Both outcomes are copied before the wait. A test can thus start a read, change
        // nextContext for the next one and still have the first finish with its own result.
        const std::optional<ManagedEditorContext> result = panel->nextContext;
        const bool fails = panel->readFails;
        if (panel->holdReads) {
            const Completer<> gate;
            // Only held reads add a gate, so the index counts held reads and not reads: if the
            // first read ran freely, readGates[0] belongs to the second.
            panel->readGates.append(gate);
            co_await gate.future();
        }
        if (fails)
            throw StateError(QStringLiteral("편집기의 선택 코드를 다시 읽어 주세요."));
        co_return result;
    }
    // Put on screen without a frame drawn yet.
    void place(ManagedAgentChatView inputs)
    {
        // Same exchange as show(), with the old pointer cleared before its state is destroyed, but
        // without settle(). Posted events run and no frame is drawn, so a test can look at the
        // moment before the first read.
        scene.item(QStringLiteral("host"))->setProperty("chat", QVariant::fromValue<QObject*>(nullptr));
        state = std::make_unique<ManagedAgentChatViewState>(std::move(inputs));
        scene.item(QStringLiteral("host"))->setProperty("chat", QVariant::fromValue<QObject*>(state.get()));
        QCoreApplication::processEvents();
    }
    // The conversation's view placed anew with `change` made to its inputs, and a frame drawn.
    void redo(const std::function<void(ManagedAgentChatView&)>& change)
    {
        // Changes the inputs of the state already on screen instead of building a new one, so a
        // captured selection or a running read is still there for the change to act on.
        ManagedAgentChatView inputs = state->inputs();
        change(inputs);
        state->setInputs(std::move(inputs));
        settle();
    }
    static ManagedEditorContext selection(const QString& path, int from, int to)
    {
        return ManagedEditorContext::checked(path, QStringLiteral("k"), QStringLiteral("code"), from, 1, to + 1, 1);
    }
    QString text(const QString& name, const char* property = "text")
    {
        QQuickItem* item = key(name);
        return item ? item->property(property).toString() : QStringLiteral("<none>");
    }
    bool pressable(const QString& name)
    {
        QQuickItem* item = key(name);
        // The code panel controls asked about here report their state as `interactive`, unlike the
        // chat panel's send button, which is read through `pressable`.
        return item && item->property("interactive").toBool();
    }

    int reads = 0;
    std::optional<ManagedEditorContext> nextContext = selection(QStringLiteral("lib/main.dart"), 3, 4);
    bool readFails = false;
    bool holdReads = false;
    QList<Completer<>> readGates;
};

TEST_F(ManagedCodePanel, ThePanelHasItsHeaderSelectionLineAndRequestBoxAndNoSessionMenu)
{
    const auto conversation = startOpen(QStringLiteral("이 함수 설명해 줘"));
    finishTurn(conversation);
    // The panel's own first read now finds no selection, so the line shows the button for reading
    // one and not the chip.
    nextContext.reset();
    show(codeInputs(conversation));
    ASSERT_TRUE(shown(QStringLiteral("managed.code.panel")));
    EXPECT_EQ(text(QStringLiteral("managed.code.title")), u"AI");
    EXPECT_EQ(text(QStringLiteral("managed.code.badge"), "label"), u"Varnel AI");
    EXPECT_FALSE(shown(QStringLiteral("managed.code.handoff.open"))) << "only the built-in provider is registered";
    EXPECT_EQ(key(QStringLiteral("managed.chat.actions")), nullptr);
    EXPECT_EQ(text(QStringLiteral("managed.code.capture")), u"선택 영역 읽기");
    EXPECT_EQ(text(QStringLiteral("managed.chat.input"), "hintText"), u"이 파일에 대해 묻거나 고쳐 달라고 하세요");
    EXPECT_TRUE(pressable(QStringLiteral("managed.code.send"))) << "an empty field does not disable it";

    // Every message sits on the start side; the person's in a bubble.
    QQuickItem* bubble = key(QStringLiteral("managed.chat.message.0.bubble"));
    ASSERT_NE(bubble, nullptr);
    // Zero relative to the message list means that the person's bubble begins at the list's left
    // edge, while the list itself is inset by 16 from the panel.
    EXPECT_DOUBLE_EQ(bubble->mapToItem(key(QStringLiteral("managed.code.messages")), QPointF()).x(), 0);
    const QPointF panelCorner = key(QStringLiteral("managed.code.messages"))->mapToItem(key(QStringLiteral("managed.code.panel")), QPointF());
    EXPECT_DOUBLE_EQ(panelCorner.x(), 16);
    scene.saveScreenshots(QStringLiteral("managed-code-panel"));
    EXPECT_FALSE(key(QStringLiteral("managed.code.badge.text"))->property("truncated").toBool());

    // A narrow panel cuts the badge's text with an ellipsis instead of running past its edge.
    scene.item(QStringLiteral("host"))->setProperty("panelWidth", 100);
    settle();
    QQuickItem* badge = key(QStringLiteral("managed.code.badge"));
    EXPECT_TRUE(key(QStringLiteral("managed.code.badge.text"))->property("truncated").toBool());
    // In a panel 100 wide with a margin of 16, the badge's right edge may lie at 84 at most; it is
    // measured in the panel's coordinates, so the title before the badge is counted in.
    EXPECT_LE(badge->mapToItem(key(QStringLiteral("managed.code.panel")), QPointF(badge->width(), 0)).x(), 100 - 16);
}

// Counts reads across three placements. A following panel reads once after its first frame and not
// again on later frames or unchanged inputs, a panel that does not follow waits, and the chat form
// leaves the count as it is.
TEST_F(ManagedCodePanel, AFollowingPanelReadsOnceAfterItsFirstFrameAndAStillOneWaitsForTheButton)
{
    const auto conversation = startOpen();
    finishTurn(conversation);
    // Placed without a frame on purpose: processing events alone must not start the read, and the
    // settle() after the first check draws the frame that does.
    place(codeInputs(conversation));
    EXPECT_EQ(reads, 0) << "nothing before the frame";
    settle();
    EXPECT_EQ(reads, 1);
    ASSERT_TRUE(shown(QStringLiteral("managed.code.context")));
    EXPECT_EQ(text(QStringLiteral("managed.code.context")), u"기준: main.dart · 3~4줄");
    EXPECT_FALSE(shown(QStringLiteral("managed.code.capture")));
    settle();
    EXPECT_EQ(reads, 1);
    // New inputs of the same tab read nothing, and a send keeps the selection.
    redo([](ManagedAgentChatView&) {});
    EXPECT_EQ(reads, 1);
    scene.saveScreenshots(QStringLiteral("managed-code-panel-chip"));

    // A panel that does not follow the editor (the preview in its place) reads nothing by itself ...
    place(codeInputs(conversation, false));
    settle();
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(shown(QStringLiteral("managed.code.capture")));
    // ... until it follows again with nothing captured.
    redo([](ManagedAgentChatView& inputs) { inputs.followsEditor = true; });
    EXPECT_EQ(reads, 2);
    EXPECT_TRUE(shown(QStringLiteral("managed.code.context")));
    // The chat panel never reads by itself.
    place(inputsFor(host.get(), conversation));
    settle();
    EXPECT_EQ(reads, 2);
}

// Two reads overlap and finish in the opposite order. The result that counts is that of the
// current tab, whichever read comes back last.
TEST_F(ManagedCodePanel, AnotherTabDropsTheRunningReadAndTheChipAndReadsAgain)
{
    const auto conversation = startOpen();
    finishTurn(conversation);
    show(codeInputs(conversation));
    ASSERT_TRUE(state->hasContext());

    holdReads = true;
    state->readContext();
    settle();
    ASSERT_TRUE(state->reading());
    EXPECT_FALSE(pressable(QStringLiteral("managed.code.send"))) << "no send while reading";
    nextContext = selection(QStringLiteral("lib/b.dart"), 1, 1);
    redo([](ManagedAgentChatView& inputs) { inputs.editorIdentity = ManagedEditorIdentity{1, QStringLiteral("file:lib/b.dart")}; });
    EXPECT_FALSE(state->hasContext()) << "the chip goes with the tab";
    ASSERT_EQ(reads, 3) << "read again after the frame";
    ASSERT_TRUE(state->reading());
    EXPECT_EQ(text(QStringLiteral("managed.code.capture")), u"기준 코드 읽는 중…");
    EXPECT_FALSE(pressable(QStringLiteral("managed.code.capture")));

    // The new tab's read is taken; the dropped one, finishing last, changes nothing.
    readGates[1].complete();
    ASSERT_TRUE(pumpUntil([&] { return !state->reading(); }));
    // The dropped read now returns with main.dart. If its result were still taken, the chip would
    // name a file whose tab is no longer the current one.
    readGates[0].complete();
    QCoreApplication::processEvents();
    settle();
    EXPECT_EQ(text(QStringLiteral("managed.code.context")), u"기준: b.dart · 1줄");
    EXPECT_TRUE(pressable(QStringLiteral("managed.code.send")));
}

// Tells two empty-handed outcomes apart: a read that throws puts an error on screen, while one
// that succeeds without a selection removes that error. Both leave the button for trying again.
TEST_F(ManagedCodePanel, AFailedReadSaysSoAndAReadOfNoFileTabClearsTheErrorAndLeavesTheButton)
{
    const auto conversation = startOpen();
    finishTurn(conversation);
    readFails = true;
    show(codeInputs(conversation));
    EXPECT_EQ(text(QStringLiteral("managed.code.error")), ManagedAgentChatViewState::readFailedText);
    EXPECT_TRUE(shown(QStringLiteral("managed.code.capture")));

    readFails = false;
    nextContext.reset();
    clickKey(QStringLiteral("managed.code.capture"));
    ASSERT_TRUE(pumpUntil([&] { return !state->reading(); }));
    settle();
    EXPECT_FALSE(shown(QStringLiteral("managed.code.error")));
    EXPECT_TRUE(shown(QStringLiteral("managed.code.capture")));
    // One read came from the panel itself after its first frame and one from the click; the
    // failure did not lead to a retry of its own.
    EXPECT_EQ(reads, 2);
}

// Gives a selection to the chat form by hand and works its chip menu. Clearing takes the chip away
// at once but does not cancel a read under way, so that read's result still appears.
TEST_F(ManagedCodePanel, TheChipStandsAboveTheChatPanelsMessagesAndClearingDuringAReadIsOverridden)
{
    const auto conversation = showIdle();
    state->setCapturedContext(selection(QStringLiteral("docs/guide.md"), 3, 6));
    settle();
    ASSERT_TRUE(shown(QStringLiteral("managed.code.context")));
    EXPECT_EQ(text(QStringLiteral("managed.code.context")), u"기준: guide.md · 3~6줄");
    EXPECT_LT(key(QStringLiteral("managed.code.context"))->mapToScene(QPointF()).y(),
              key(QStringLiteral("managed.chat.messages"))->mapToScene(QPointF()).y());

    // The chat panel takes its reads from the same capture as the code panel.
    ManagedAgentChatView inputs = state->inputs();
    inputs.captureEditorContext = [this]() { return read(this); };
    state->setInputs(inputs);
    // Turned on before the click, so the reread stops at its gate and the chip can be cleared
    // while it runs.
    holdReads = true;
    clickKey(QStringLiteral("managed.code.context"));
    ASSERT_TRUE(state->contextMenu()->isOpen());
    clickKey(QStringLiteral("managed.code.context.reread"));
    ASSERT_TRUE(state->reading());
    clickKey(QStringLiteral("managed.code.context"));
    clickKey(QStringLiteral("managed.code.context.clear"));
    EXPECT_FALSE(shown(QStringLiteral("managed.code.context")));
    readGates[0].complete();
    // The read returns the default selection and not the cleared one, so the chip comes back with
    // main.dart in place of guide.md.
    ASSERT_TRUE(pumpUntil([&] { return !state->reading(); }));
    settle();
    EXPECT_EQ(text(QStringLiteral("managed.code.context")), u"기준: main.dart · 3~4줄");
}

// The send button stays pressable with an empty field, so the refusal has to come from the send
// itself. It does nothing without feedback and sends the feedback alone once some is waiting.
TEST_F(ManagedCodePanel, SendingWithAnEmptyFieldSendsOnlyPendingFeedbackAndNoKeySends)
{
    const auto conversation = startOpen();
    finishTurn(conversation);
    nextContext.reset();
    show(codeInputs(conversation));
    clickKey(QStringLiteral("managed.code.send"));
    EXPECT_EQ(session()->turns.size(), 1);

    type(QStringLiteral("이 함수 설명해 줘"));
    key(QStringLiteral("managed.chat.input"))->forceActiveFocus();
    scene.key(Qt::Key_Return, QStringLiteral("\r"));
    settle();
    EXPECT_EQ(session()->turns.size(), 1) << "Enter breaks the line";
    // Emptied again so that the next press has nothing but the feedback to send; with text left in
    // the field, the request would not begin with the fixed sentence.
    type(QString());

    ASSERT_TRUE(host->addScreenFeedback(conversation->id(), {picked(QStringLiteral("버튼을 초록색으로"))}, std::nullopt));
    settle();
    EXPECT_TRUE(shown(QStringLiteral("managed.code.tray_box")));
    clickKey(QStringLiteral("managed.code.send"));
    ASSERT_TRUE(pumpUntil([&] { return session()->turns.size() == 2; }));
    EXPECT_TRUE(turnTexts().last().startsWith(ManagedAgentChatViewState::feedbackOnlyText));
    session()->finishTurn();
    ASSERT_TRUE(pumpUntil([&] { return !state->sending(); }));
}

// The code form has no session menu, so the way to another agent sits in its header and appears
// once a second provider is registered. It opens the same dialog as the chat panel's menu item.
TEST_F(ManagedCodePanel, WithAnotherAgentRegisteredTheHeaderOffersToContinueThere)
{
    registerSecondAgent();
    const auto conversation = startOpen(QStringLiteral("로그인 화면을 고쳐 줘"));
    finishTurn(conversation);
    nextContext.reset();
    show(codeInputs(conversation));
    int handoffs = 0;
    QObject::connect(state.get(), &ManagedAgentChatViewState::openHandoff, [&] { ++handoffs; });

    ASSERT_TRUE(shown(QStringLiteral("managed.code.handoff.open")));
    EXPECT_EQ(text(QStringLiteral("managed.code.handoff.open")), u"이어서 하기");
    EXPECT_TRUE(pressable(QStringLiteral("managed.code.handoff.open")));
    scene.saveScreenshots(QStringLiteral("managed-code-panel-handoff"));
    clickKey(QStringLiteral("managed.code.handoff.open"));
    EXPECT_EQ(handoffs, 1);
    ASSERT_TRUE(shown(QStringLiteral("managed.handoff.dialog")));
    QMetaObject::invokeMethod(key(QStringLiteral("managed.handoff.close")), "pressed");
    // Waits until the dialog has left the overlay stack, so the fixture takes its view apart with
    // nothing still open above it.
    EXPECT_TRUE(pumpUntil([&] {
        settle();
        return vexa_kit::OverlayRouteStack::rootOf(key(QStringLiteral("host")))->depth() == 0;
    }));
}

} // namespace
} // namespace varnel::project_builder_app::chat_view_test
