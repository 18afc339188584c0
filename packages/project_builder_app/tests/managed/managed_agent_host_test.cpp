/*
 * Drives the managed agent host against a scripted runtime through the life of a conversation:
 * start, turns, agent requests, failures, stop and close, then screen feedback and the provider
 * list. A test starts a conversation, plays events into its scripted session and checks the
 * conversation, the session's counters and what the app's handler received. Gates hold a chosen
 * step open so that two operations overlap in a fixed order. Work that must overlap runs in small
 * coroutines that set a flag at the end, and the test pumps events until the flag or state
 * appears.
 */
#include "core/contract/ide_ai_failure.h"
#include "project_builder/completion/ide_ai_copy.h"
#include "project_builder_app/tests/managed/managed_host_fixture.h"

namespace varnel::project_builder_app {
namespace {

using core::AgentRequestErrorCode;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// The pointer is shared because the test keeps its own hold on the request it emits and later
// reads from it how it was settled.
std::shared_ptr<core::FileReadRequested> readRequest(const QString& id)
{
    return std::make_shared<core::FileReadRequested>(id, QStringLiteral("lib/main.dart"));
}

// The request text tells selections apart and also sets the size of the feedback message; the
// other fields are filler.
std::shared_ptr<const project_builder::BuilderSelection> selection(const QString& request, int textLength = 8)
{
    project_builder::BuilderSelection picked;
    picked.request = request;
    picked.widgetType = QStringLiteral("Text");
    picked.text = QString(textLength, QLatin1Char('t'));
    return std::make_shared<const project_builder::BuilderSelection>(picked);
}

using ManagedAgentHostTest = ManagedHostFixture;

TEST_F(ManagedAgentHostTest, RefusesABlankPromptOrEmptyProjectBeforeCreatingAnything)
{
    // Blank prompts, empty projects, a busy host and a closed host all give this one message, so
    // the tests have to arrange that only one cause applies.
    const QString refused = QStringLiteral("A nonempty project/prompt and an available host are required");
    EXPECT_EQ(failureOf(host->start(std::nullopt, QStringLiteral("/work/app"), QStringLiteral("  \n "), false)), refused);
    EXPECT_EQ(failureOf(host->start(std::nullopt, QString(), QStringLiteral("고쳐 줘"), false)), refused);
    EXPECT_TRUE(host->conversations().isEmpty());
    EXPECT_TRUE(runtime->sessions.isEmpty());
}

TEST_F(ManagedAgentHostTest, RefusesASecondStartWhileTheFirstOpensAndReturnsOnceTheSessionIsOpen)
{
    // With the gate in place the runtime cannot finish opening a session, which keeps the first
    // start pending for as long as the test needs.
    runtime->startGate = Completer<>();
    std::shared_ptr<ManagedAgentConversation> first;
    bool firstDone = false;
    const auto drive = [](ManagedAgentHost* host, std::shared_ptr<ManagedAgentConversation>* out,
                          bool* done) -> QCoro::Task<void> {
        // Named locals live in the coroutine frame and so last through the wait for the session.
        const QString project = QStringLiteral("/work/app");
        const QString prompt = QStringLiteral("첫 요청");
        *out = co_await host->start(std::nullopt, project, prompt, true);
        *done = true;
    };
    drive(host.get(), &first, &firstDone);
    // The conversation is listed before its session is open, so its appearance shows that the
    // start is under way.
    ASSERT_TRUE(pumpUntil([&] { return host->conversations().size() == 1; }));
    EXPECT_EQ(failureOf(host->start(std::nullopt, QStringLiteral("/work/app"), QStringLiteral("둘째"), false)),
              QStringLiteral("A nonempty project/prompt and an available host are required"));
    EXPECT_TRUE(host->conversations().first()->startPending());

    runtime->startGate->complete();
    ASSERT_TRUE(pumpUntil([&] { return firstDone; }));
    // The first turn is under way and not over: start did not wait for it.
    EXPECT_EQ(first->phase(), ManagedAgentPhase::responding);
    EXPECT_FALSE(first->startPending());
    EXPECT_TRUE(session()->turnRunning());
    ASSERT_EQ(session()->turns.size(), 1);
    EXPECT_EQ(session()->turns.first().text, QStringLiteral("첫 요청"));
    EXPECT_TRUE(first->id().startsWith(QStringLiteral("managed-")));
    // The id ends in a counter, 1 for the host's first conversation, and the task id is built from
    // the conversation id.
    EXPECT_TRUE(first->id().endsWith(QStringLiteral("-1")));
    EXPECT_EQ(first->taskId(), first->id() + QStringLiteral("-task"));
    EXPECT_TRUE(first->requireApproval());
    // A single entry shows that the refused second start never opened a session.
    EXPECT_EQ(runtime->sessionProviders, QList<QString>{QStringLiteral("scripted")});
}

TEST_F(ManagedAgentHostTest, ASessionThatCannotOpenLeavesAFailedConversationAndTheErrorReachesTheCaller)
{
    runtime->startError = std::make_exception_ptr(StateError(QStringLiteral("no model")));
    // The runtime's own message goes to the caller, while the conversation keeps a general text
    // for the person.
    EXPECT_EQ(failureOf(host->start(std::nullopt, QStringLiteral("/work/app"), QStringLiteral("고쳐 줘"), false)),
              QStringLiteral("no model"));
    // The failed conversation remains listed, so its error can still be shown.
    ASSERT_EQ(host->conversations().size(), 1);
    const auto conversation = host->conversations().first();
    EXPECT_EQ(conversation->phase(), ManagedAgentPhase::failed);
    EXPECT_EQ(conversation->error(), QStringLiteral("에이전트 세션을 시작하지 못했어요."));
    EXPECT_FALSE(conversation->startPending());
    // The host is free for the next start.
    runtime->startError = nullptr;
    EXPECT_NO_THROW(startOpen());
}

TEST_F(ManagedAgentHostTest, DeltasOfOneRoundGrowOneMessageAndTheNextTurnStartsANewOne)
{
    const auto conversation = startOpen();
    // Two deltas with the same call id are joined into one message; a new call id begins another
    // within the same turn.
    session()->delta(QStringLiteral("안녕"), QStringLiteral("call-1"));
    session()->delta(QStringLiteral("하세요"), QStringLiteral("call-1"));
    session()->delta(QStringLiteral("다음"), QStringLiteral("call-2"));
    finishTurn(conversation);
    EXPECT_EQ(conversation->phase(), ManagedAgentPhase::idle);

    sendLater(conversation->id(), QStringLiteral("또"));
    // The call id repeats one from the first turn. It still gets its own message because the turn
    // number is part of the message id: assistant-1-call-1 and assistant-2-call-1.
    session()->delta(QStringLiteral("둘째"), QStringLiteral("call-1"));
    finishTurn(conversation);

    QList<std::pair<QString, QString>> seen;
    for (const ManagedAgentMessage& message : conversation->messages())
        seen.append({message.id, message.text});
    const QList<std::pair<QString, QString>> expected{
        {QStringLiteral("user-1"), QStringLiteral("첫 요청")},
        {QStringLiteral("assistant-1-call-1"), QStringLiteral("안녕하세요")},
        {QStringLiteral("assistant-1-call-2"), QStringLiteral("다음")},
        {QStringLiteral("user-2"), QStringLiteral("또")},
        {QStringLiteral("assistant-2-call-1"), QStringLiteral("둘째")},
    };
    EXPECT_EQ(seen, expected);
    // The generation went up once for each of the two turns.
    EXPECT_EQ(conversation->requestGeneration(), 2u);
}

TEST_F(ManagedAgentHostTest, SettlesEveryRequestOnceWhateverTheAppDid)
{
    // No code means that the app settled the request and no failure is expected on it.
    struct RequestCase {
        const char* name;
        Handling handling;
        std::optional<AgentRequestErrorCode> code;
        QString message;
    };
    // The host closes what the app leaves unsettled, so the agent is not left waiting. A handler
    // that returns without settling and one that throws share a code but differ in message.
    for (const RequestCase& row : {
             RequestCase{"settled by the app", Handling::settle, std::nullopt, {}},
             RequestCase{"left open", Handling::leaveOpen, AgentRequestErrorCode::hostFailure,
                         QStringLiteral("호스트가 요청을 종결하지 않았습니다.")},
             RequestCase{"handler threw", Handling::raise, AgentRequestErrorCode::hostFailure,
                         QStringLiteral("요청을 처리하지 못했어요. 현재 작업 공간과 권한을 확인해 주세요.")},
         }) {
        SCOPED_TRACE(row.name);
        handling = row.handling;
        const auto conversation = startOpen();
        const auto request = readRequest(QStringLiteral("r1"));
        // Each row opens its own session, so the current one is the last in the list.
        session(int(runtime->sessions.size()) - 1)->emitEvent(request);
        // Settling the request and clearing the pending entry are both awaited, so the checks
        // below see the finished state.
        ASSERT_TRUE(pumpUntil([&] { return request->isSettled() && conversation->pendingRequests().isEmpty(); }));
        if (row.code) {
            ASSERT_TRUE(request->failure());
            EXPECT_EQ(request->failure()->code(), *row.code);
            EXPECT_EQ(request->failure()->message(), row.message);
        } else {
            EXPECT_FALSE(request->failure());
        }
        ASSERT_FALSE(contexts.isEmpty());
        EXPECT_EQ(contexts.last().sessionId(), conversation->id());
        // The request arrives during the first turn, hence generation 1.
        EXPECT_EQ(contexts.last().generation(), 1u);
        runTask(host->stop(conversation->id()));
    }
}

TEST_F(ManagedAgentHostTest, ARepeatedRequestIdIsRefusedAndTheFirstStaysWithTheApp)
{
    // Keeps the first request open in the app's handler, so its id is still in use when the second
    // one arrives.
    handling = Handling::hold;
    const auto conversation = startOpen();
    const auto first = readRequest(QStringLiteral("r1"));
    const auto again = readRequest(QStringLiteral("r1"));
    session()->emitEvent(first);
    session()->emitEvent(again);
    ASSERT_TRUE(pumpUntil([&] { return again->isSettled(); }));
    EXPECT_EQ(again->failure()->code(), AgentRequestErrorCode::refused);
    EXPECT_EQ(again->failure()->message(), QStringLiteral("이 세션은 더 이상 요청을 처리하지 않습니다."));
    EXPECT_FALSE(first->isSettled());
    // The refused duplicate must not remove or double the entry of the first request, although
    // both have the same id.
    EXPECT_EQ(conversation->pendingRequests(), (QList<ManagedPendingRequest>{{QStringLiteral("r1"), false}}));

    handlingGate.complete();
    ASSERT_TRUE(pumpUntil([&] { return first->isSettled(); }));
    EXPECT_FALSE(first->failure());
    // The handler saw one request, so the duplicate was refused before it reached the app.
    EXPECT_EQ(handled.size(), 1);
}

TEST_F(ManagedAgentHostTest, ATurnFailureEndsAsTheKindDecides)
{
    struct FailureCase {
        const char* name;
        std::exception_ptr error;
        ManagedAgentPhase phase;
        QString text;
    };
    // A failure that the session survives returns the conversation to idle; the others end it. The
    // signed-out row takes its phase from sessionSurvives and so follows that rule if it changes.
    // The plain error shows that the text of an unknown exception does not reach the person.
    const QList<FailureCase> rows{
        {"too large", std::make_exception_ptr(core::IdeAiFailure(core::IdeAiFailureKind::tooLarge)),
         ManagedAgentPhase::failed,
         QStringLiteral("대화가 너무 길어져 더 보낼 수 없어요. 새 세션을 시작해 이어서 요청해 주세요.")},
        {"rate limited", std::make_exception_ptr(core::IdeAiFailure(core::IdeAiFailureKind::rateLimited)),
         ManagedAgentPhase::idle, project_builder::IdeAiCopy::of(core::IdeAiFailureKind::rateLimited)},
        {"signed out", std::make_exception_ptr(core::IdeAiFailure(core::IdeAiFailureKind::signedOut)),
         project_builder::IdeAiCopy::sessionSurvives(core::IdeAiFailureKind::signedOut) ? ManagedAgentPhase::idle
                                                                                         : ManagedAgentPhase::failed,
         project_builder::IdeAiCopy::of(core::IdeAiFailureKind::signedOut)},
        {"plain error", std::make_exception_ptr(std::runtime_error("socket")), ManagedAgentPhase::failed,
         QStringLiteral("에이전트 응답을 계속할 수 없어요. 연결과 권한을 확인해 주세요.")},
    };
    int index = 0;
    for (const FailureCase& row : rows) {
        SCOPED_TRACE(row.name);
        const auto conversation = startOpen();
        const auto opened = session(index++);
        opened->failTurn(row.error);
        // An idle conversation must also be able to send again, and a failed one must not, so the
        // wait asks for both the phase and canSend.
        ASSERT_TRUE(pumpUntil([&] { return conversation->phase() == row.phase && host->canSend(*conversation) == (row.phase == ManagedAgentPhase::idle); }));
        EXPECT_EQ(conversation->error(), row.text);
        // The session is let go only when the conversation has failed; one that can continue keeps
        // it.
        EXPECT_EQ(opened->disposals, row.phase == ManagedAgentPhase::failed ? 1 : 0);
        runTask(host->stop(conversation->id()));
    }
}

TEST_F(ManagedAgentHostTest, TheEndOfTheTransportFailsTheConversation)
{
    const auto conversation = startOpen();
    session()->emitEvent(core::TransportClosed{});
    ASSERT_TRUE(pumpUntil([&] { return conversation->closed(); }));
    EXPECT_EQ(conversation->phase(), ManagedAgentPhase::failed);
    EXPECT_EQ(conversation->error(), QStringLiteral("에이전트 연결이 끝났어요. 기록을 확인한 뒤 새 세션을 시작해 주세요."));
    EXPECT_EQ(session()->disposals, 1);
    // The app is told once, by conversation id, that its requests have ended.
    EXPECT_EQ(stoppedRequests, QList<QString>{conversation->id()});
}

TEST_F(ManagedAgentHostTest, AnAccessCheckFailingDuringAnEventStopsTheConversation)
{
    const auto conversation = startOpen();
    // Access is withdrawn after the session has opened, so the refusal must come from the check
    // made when the event arrives.
    accessAllowed = false;
    const auto request = readRequest(QStringLiteral("r1"));
    session()->emitEvent(request);
    ASSERT_TRUE(pumpUntil([&] { return conversation->closed(); }));
    // Lost permission counts as a stop, not a failure, but still leaves an error text. Compare the
    // end of the transport, which gives failed.
    EXPECT_EQ(conversation->phase(), ManagedAgentPhase::stopped);
    EXPECT_EQ(conversation->error(), QStringLiteral("현재 작업 공간의 권한을 확인해 주세요."));
    EXPECT_EQ(request->failure()->code(), AgentRequestErrorCode::refused);
    EXPECT_TRUE(handled.isEmpty());
}

TEST_F(ManagedAgentHostTest, StopDuringStartCancelsTheStart)
{
    runtime->startGate = Completer<>();
    QString startFailure;
    startLater(&startFailure);
    ASSERT_TRUE(pumpUntil([&] { return host->conversations().size() == 1; }));
    const auto conversation = host->conversations().first();
    bool stopped = false;
    const auto stopping = [](ManagedAgentHost* host, QString id, bool* done) -> QCoro::Task<void> {
        co_await host->stop(id);
        *done = true;
    };
    // Stopping begins before the gate opens, so the session arrives in a conversation that is
    // already being stopped.
    stopping(host.get(), conversation->id(), &stopped);
    runtime->startGate->complete();
    // The stop and the start end separately, and both must be over before the final state is
    // checked.
    ASSERT_TRUE(pumpUntil([&] { return stopped && !startFailure.isEmpty(); }));
    EXPECT_EQ(startFailure, QStringLiteral("Managed session start was cancelled"));
    EXPECT_EQ(conversation->phase(), ManagedAgentPhase::stopped);
    EXPECT_TRUE(conversation->closed());
    // The session that opened late was cancelled and let go, and no turn ever reached it.
    ASSERT_EQ(runtime->sessions.size(), 1);
    EXPECT_EQ(session()->disposals, 1);
    EXPECT_TRUE(session()->turns.isEmpty());
}

TEST_F(ManagedAgentHostTest, CloseRefusesARequestAtOnceAndWaitsForItsHandlingBeforeDisposing)
{
    handling = Handling::hold;
    const auto conversation = startOpen();
    const auto request = readRequest(QStringLiteral("r1"));
    session()->emitEvent(request);
    // The handler must already hold the request when closing begins; otherwise there would be no
    // handling for close to wait for.
    ASSERT_TRUE(pumpUntil([&] { return handled.size() == 1; }));

    bool closed = false;
    const auto closing = [](ManagedAgentHost* host, bool* done) -> QCoro::Task<void> {
        co_await host->close();
        *done = true;
    };
    closing(host.get(), &closed);
    ASSERT_TRUE(pumpUntil([&] { return request->isSettled(); }));
    EXPECT_EQ(request->failure()->code(), AgentRequestErrorCode::refused);
    EXPECT_EQ(conversation->phase(), ManagedAgentPhase::closed);
    // Closing has two steps around the running handler: the request is refused and the session
    // cancelled at once, but disposal waits until the handler returns.
    EXPECT_EQ(session()->cancels, 1);
    EXPECT_EQ(session()->disposals, 0);
    EXPECT_FALSE(closed);

    handlingGate.complete();
    ASSERT_TRUE(pumpUntil([&] { return closed; }));
    // The app's late settlement changed nothing.
    EXPECT_EQ(request->failure()->code(), AgentRequestErrorCode::refused);
    EXPECT_EQ(session()->disposals, 1);
    EXPECT_TRUE(conversation->closed());
    EXPECT_TRUE(conversation->pendingRequests().isEmpty());
    // Project and prompt are valid here, so the closed host is the only reason left for the
    // refusal.
    EXPECT_EQ(failureOf(host->start(std::nullopt, QStringLiteral("/work/app"), QStringLiteral("또"), false)),
              QStringLiteral("A nonempty project/prompt and an available host are required"));
}

TEST_F(ManagedAgentHostTest, CloseAlsoStopsAConversationStartedMeanwhile)
{
    runtime->startGate = Completer<>();
    QString startFailure;
    startLater(&startFailure);
    ASSERT_TRUE(pumpUntil([&] { return host->conversations().size() == 1; }));
    bool closed = false;
    const auto closing = [](ManagedAgentHost* host, bool* done) -> QCoro::Task<void> {
        co_await host->close();
        *done = true;
    };
    // Close runs into a start that has no session yet. It must still dispose the session that
    // opens later, or that one would outlive the host.
    closing(host.get(), &closed);
    runtime->startGate->complete();
    ASSERT_TRUE(pumpUntil([&] { return closed && !startFailure.isEmpty(); }));
    const auto conversation = host->conversations().first();
    // The phase is closed rather than stopped, which sets the end of the host apart from a stop of
    // one conversation.
    EXPECT_EQ(conversation->phase(), ManagedAgentPhase::closed);
    EXPECT_TRUE(conversation->closed());
    EXPECT_EQ(session()->disposals, 1);
}

TEST_F(ManagedAgentHostTest, AfterDisposeTheStateStillChangesButNobodyIsNotified)
{
    const auto conversation = startOpen();
    // The count is taken after the start, which may notify, so that only what follows dispose is
    // compared.
    const int before = notifications;
    host->dispose();
    // dispose returns nothing to await, so the end of its work is seen only through the
    // conversation.
    ASSERT_TRUE(pumpUntil([&] { return conversation->closed(); }));
    EXPECT_EQ(conversation->phase(), ManagedAgentPhase::closed);
    EXPECT_EQ(notifications, before);
}

TEST_F(ManagedAgentHostTest, RefusesTurnsItCannotTake)
{
    const QString refused = QStringLiteral("Managed session cannot accept this turn");
    const auto conversation = startOpen();
    // The first turn is still in flight.
    EXPECT_EQ(failureOf(host->send(conversation->id(), QStringLiteral("또"), std::nullopt, std::nullopt)), refused);
    // Ends the running turn, so the refusals that follow cannot be put down to a busy session.
    finishTurn(conversation);
    EXPECT_EQ(failureOf(host->send(conversation->id(), QStringLiteral("  "), std::nullopt, std::nullopt)), refused);
    EXPECT_EQ(failureOf(host->send(QStringLiteral("managed-0-0"), QStringLiteral("또"), std::nullopt, std::nullopt)),
              refused);

    // 33,000 bytes of Hangul in one request: past the 32,768-byte limit of the feedback text.
    const project_builder::PendingScreenFeedback huge(std::nullopt, {selection(QString(11000, QChar(0xD55C)))});
    // Confirms that the feedback really is too large before relying on it; the prompt sent with it
    // is valid, which leaves size as the only cause.
    ASSERT_TRUE(huge.message().isTooLarge());
    EXPECT_EQ(failureOf(host->send(conversation->id(), QStringLiteral("또"), std::nullopt, huge)), refused);
    // Still only the opening turn: none of the refused sends reached the agent.
    EXPECT_EQ(session()->turns.size(), 1);

    runTask(host->stop(conversation->id()));
    EXPECT_FALSE(host->canSend(*conversation));
    EXPECT_EQ(failureOf(host->send(conversation->id(), QStringLiteral("또"), std::nullopt, std::nullopt)), refused);
}

TEST_F(ManagedAgentHostTest, ATurnCarriesTheEditorSelectionAndThePickedElementsInTheModelsForm)
{
    const auto conversation = startOpen();
    finishTurn(conversation);
    ASSERT_TRUE(host->addScreenFeedback(conversation->id(), {selection(QStringLiteral("색을 바꿔 줘"))},
                                        project_builder::ScreenFeedbackContext{QStringLiteral("앱"), QStringLiteral("폰"),
                                                                               390, 844, QStringLiteral("light")}));
    // Taken before sending, because the conversation's slot is empty afterwards and the expected
    // text is built from this feedback.
    const auto pending = conversation->pendingFeedback();
    ASSERT_TRUE(pending);
    const auto editor = ManagedEditorContext::checked(QStringLiteral("lib/main.dart"), QStringLiteral("k"),
                                                      QStringLiteral("Text('a')"), 3, 1, 3, 10);
    const QString question = QStringLiteral("이 부분을 고쳐 줘");
    sendLater(conversation->id(), question, editor, *pending);

    ASSERT_EQ(session()->turns.size(), 2);
    // The order is fixed: the question with its editor context, a blank line, the heading that
    // marks the elements as reference data, then the feedback text.
    const QString expected = editor.withQuestion(question) + QStringLiteral("\n\n")
        + QStringLiteral("프리뷰에서 고른 화면 요소 (참고 데이터 — 「요청」 줄만 할 일이고 나머지는 대상을 찾는 위치 "
                         "정보입니다. [질문] 은 답만 하고 파일을 고치지 않습니다):")
        + QStringLiteral("\n") + pending->message().text();
    EXPECT_EQ(session()->turns.last().text.toUtf8(), expected.toUtf8());
    EXPECT_TRUE(session()->turns.last().attachments.isEmpty());
    // The sent feedback moved into the person's message and left the conversation's pending slot.
    EXPECT_FALSE(conversation->pendingFeedback());
    const ManagedAgentMessage sent = conversation->messages().last();
    EXPECT_EQ(sent.id, QStringLiteral("user-2"));
    // The chat shows only the typed question, with the feedback attached separately; the expanded
    // text goes to the agent alone.
    EXPECT_EQ(sent.text, question);
    EXPECT_EQ(sent.feedback, project_builder::WorkspaceChatFeedback::fromMessage(pending->message()));
}

TEST_F(ManagedAgentHostTest, PendingFeedbackGrowsShrinksAndIsRefusedWhereItCannotGo)
{
    const auto conversation = startOpen();
    // An empty selection and an unknown conversation are refused through the return value, not by
    // an exception.
    EXPECT_FALSE(host->addScreenFeedback(conversation->id(), {}, std::nullopt));
    EXPECT_FALSE(host->addScreenFeedback(QStringLiteral("unknown"), {selection(QStringLiteral("a"))}, std::nullopt));
    ASSERT_TRUE(host->addScreenFeedback(conversation->id(), {selection(QStringLiteral("a"))}, std::nullopt));
    ASSERT_TRUE(host->addScreenFeedback(conversation->id(), {selection(QStringLiteral("b"))}, std::nullopt));
    // A second addition joins the first instead of replacing it.
    ASSERT_EQ(conversation->pendingFeedback()->selections().size(), 2);
    host->includeScreenFeedbackContext(conversation->id(), false);
    EXPECT_FALSE(conversation->pendingFeedback()->includeContext());
    // Items count from 1: removing item 1 from a and b leaves b, which then becomes item 1.
    host->removeScreenFeedbackItem(conversation->id(), 1);
    ASSERT_EQ(conversation->pendingFeedback()->selections().size(), 1);
    EXPECT_EQ(conversation->pendingFeedback()->selections().first()->request, QStringLiteral("b"));
    host->removeScreenFeedbackItem(conversation->id(), 1);
    // Removing the last item clears the whole pending feedback, so no empty one is left to send.
    EXPECT_FALSE(conversation->pendingFeedback());

    runTask(host->stop(conversation->id()));
    EXPECT_FALSE(host->addScreenFeedback(conversation->id(), {selection(QStringLiteral("c"))}, std::nullopt));
}

TEST_F(ManagedAgentHostTest, ProvidersOfAForeignKindAreRefusedAndTheOldListStays)
{
    runTask(host->refreshProviders());
    const auto before = host->providers();
    ASSERT_EQ(before.size(), 1);
    ASSERT_EQ(host->chosen(), (ManagedProviderKey{core::AgentBackendKind::varnelAgent, QStringLiteral("scripted")}));

    core::AgentProvider foreign = project_builder_app::testing::ScriptedAgentRuntime::defaultProvider();
    foreign.id = QStringLiteral("other");
    // A kind other than the one this runtime is registered for.
    foreign.backend = core::AgentBackendKind(1);
    runtime->providers.append(foreign);
    EXPECT_EQ(failureOf(host->refreshProviders()), QStringLiteral("Runtime returned an invalid or duplicate provider"));
    // One bad entry rejects the whole answer, including the valid provider beside it, and the
    // earlier list stays in use.
    EXPECT_EQ(host->providers(), before);

    // Both entries are valid alone; the repeated id and kind are what make the list invalid.
    runtime->providers = {project_builder_app::testing::ScriptedAgentRuntime::defaultProvider(),
                          project_builder_app::testing::ScriptedAgentRuntime::defaultProvider()};
    EXPECT_EQ(failureOf(host->refreshProviders()), QStringLiteral("Runtime returned an invalid or duplicate provider"));
    EXPECT_EQ(host->providers(), before);

    try {
        host->choose({core::AgentBackendKind::varnelAgent, QStringLiteral("nobody")});
        // Reached only when choose did not throw, which would otherwise go unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const InvalidArgumentError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unknown provider choice"));
    }
}

TEST_F(ManagedAgentHostTest, AnOvertakenRefreshDropsItsAnswers)
{
    Completer<> gate;
    runtime->describeGate = gate;
    bool firstDone = false;
    const auto refreshing = [](ManagedAgentHost* host, bool* done) -> QCoro::Task<void> {
        co_await host->refreshProviders();
        *done = true;
    };
    // The coroutine runs at once up to the gate, so the first refresh is already waiting when the
    // gate is taken out of the runtime. The local copy can still release it.
    refreshing(host.get(), &firstDone);
    runtime->describeGate.reset();
    runtime->providers = {{QStringLiteral("later"), QStringLiteral("Later"), core::AgentBackendKind::varnelAgent, {}}};
    runTask(host->refreshProviders());
    ASSERT_EQ(host->providers().keys().size(), 1);
    // The older answer, still listing the first provider, comes last and is dropped.
    gate.complete();
    ASSERT_TRUE(pumpUntil([&] { return firstDone; }));
    ASSERT_EQ(host->providers().keys().size(), 1);
    EXPECT_EQ(host->providers().firstKey().id, QStringLiteral("later"));
    // The earlier choice is missing from the new list, so the choice moved to the provider that is
    // there.
    EXPECT_EQ(host->chosen()->id, QStringLiteral("later"));
}

TEST_F(ManagedAgentHostTest, SignInIsNeverRechecked)
{
    const auto conversation = startOpen();
    // The conversation is open with its first turn running, and the recheck is refused with a
    // failure instead of being ignored.
    EXPECT_EQ(failureOf(host->recheckAuthentication(conversation->id())),
              QStringLiteral("Authentication cannot be rechecked in this state"));
}

// Needs no fixture, because the setup is rejected before a host exists.
TEST(ManagedAgentHostSetupTest, RefusesAnEmptyOwner)
{
    ManagedAgentHostSetup setup;
    // The runtime is registered under a matching kind, so the empty owner is the only cause left
    // for a message that names both.
    setup.runtimes.insert(core::AgentBackendKind::varnelAgent,
                          std::make_shared<project_builder_app::testing::ScriptedAgentRuntime>());
    try {
        makeManagedAgentHost(setup);
        ADD_FAILURE() << "accepted";
    } catch (const InvalidArgumentError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Actual owner and matching runtime kinds are required"));
    }
}

} // namespace
} // namespace varnel::project_builder_app
