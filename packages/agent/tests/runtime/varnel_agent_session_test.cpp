/*
 * Drives whole turns through the session and checks three views of each: events sent to the host,
 * messages kept in the history, and calls made to the model transport. A turn alternates model
 * rounds with tool calls until an answer without calls arrives, a failure ends it, or the round
 * limit is hit. Many tests start the turn, examine it while it is suspended, then settle, cancel
 * or dispose before awaiting the task. The order matters, because awaiting a turn whose requests
 * are still held leaves nothing to finish it.
 */
#include "agent/runtime/varnel_agent_session.h"

#include "agent/tests/runtime/agent_session_fixture.h"
#include "core/contract/ide_ai_failure.h"

#include <gtest/gtest.h>

namespace varnel::agent {
namespace {

using testing::AgentSessionFixture;
using testing::reply;
using testing::toolCall;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

// Positions of the alternatives in the AgentEvent variant, compared with index(). They have to
// follow the variant's declaration order; reordering it would still compile but make these counts
// look at other events.
constexpr std::size_t kDelta = 0, kTurnEnded = 1, kTransportClosed = 2, kRead = 3, kEdit = 4, kCommand = 5, kPermission = 6;

QString callIdOf(int n)
{
    return QStringLiteral("call_%1").arg(n);
}

TEST(VarnelAgentSession, ReadsWritesAndEndsTheTurn)
{
    AgentSessionFixture f;
    // Answers reads and edits during emission, so the turn runs through all its rounds without the
    // test stepping in.
    f.host = [](const core::AgentEvent& event) {
        if (auto* read = std::get_if<std::shared_ptr<core::FileReadRequested>>(&event))
            (*read)->complete(core::FileReadResult{QStringLiteral("void main() {}\n")});
        if (auto* edit = std::get_if<std::shared_ptr<core::FileEditRequested>>(&event))
            (*edit)->complete(core::FileEditResult(core::FileEditApplied{}));
    };
    // Three rounds are scripted: a read, a write, and a closing text without calls that ends the
    // turn.
    f.transport.answer(reply(QString(), {toolCall(QStringLiteral("c1"), QStringLiteral("read_file"), Json{{"path", "lib/main.dart"}})}));
    f.transport.answer(reply(QString(), {toolCall(QStringLiteral("c2"), QStringLiteral("write_file"),
                                                  Json{{"path", "lib/main.dart"}, {"content", "x"}})}));
    f.transport.answer(reply(QStringLiteral("고쳤어요.")));
    runTask(f.send(QStringLiteral("고쳐 줘")));

    // Two requests, one delta and the end. The first two rounds have empty text and therefore emit
    // no delta.
    ASSERT_EQ(f.events.size(), 4);
    const auto& read = std::get<std::shared_ptr<core::FileReadRequested>>(f.events.at(0));
    EXPECT_TRUE(std::dynamic_pointer_cast<InProcessFileReadRequest>(read));
    EXPECT_EQ(read->requestId(), QStringLiteral("req-1"));
    EXPECT_EQ(read->path(), QStringLiteral("lib/main.dart"));
    const auto& edit = std::get<std::shared_ptr<core::FileEditRequested>>(f.events.at(1));
    EXPECT_EQ(edit->requestId(), QStringLiteral("req-2"));
    EXPECT_EQ(edit->operation(), core::FileEditOperation(core::WriteFileOperation{QStringLiteral("lib/main.dart"), "x"}));
    // The delta carries call-3 because its text came with the third model call, whereas request
    // ids count on their own and stopped at req-2.
    EXPECT_EQ(f.events.at(2), core::AgentEvent(core::MessageDelta{QStringLiteral("고쳤어요."), QStringLiteral("call-3")}));
    EXPECT_EQ(f.events.at(3), core::AgentEvent(core::TurnEnded{}));

    const QList<LlmMessage> tools = f.toolMessages();
    ASSERT_EQ(tools.size(), 2);
    EXPECT_EQ(tools.at(0), LlmMessage::toolResult(QStringLiteral("void main() {}\n"), QStringLiteral("c1"), false));
    EXPECT_EQ(tools.at(1), LlmMessage::toolResult(QStringLiteral(R"({"status":"applied","files":[]})"), QStringLiteral("c2"), false));
    // The second round carried the read text back to the model.
    ASSERT_EQ(f.transport.calls().size(), 3);
    // Index 1 is the second model call. The tool result is the first part of its last message,
    // which shows that the answer was sent back before the model was asked to continue.
    EXPECT_EQ(f.transport.calls().at(1).turnJson["messages"].back()["parts"][0]["text"], "void main() {}\n");
}

TEST(VarnelAgentSession, ToolMessagesFollowCallOrderWhateverTheSettlementOrder)
{
    AgentSessionFixture f;
    f.transport.answer(reply(QString(), {toolCall(QStringLiteral("c1"), QStringLiteral("read_file"), Json{{"path", "a"}}),
                                         toolCall(QStringLiteral("c2"), QStringLiteral("read_file"), Json{{"path", "b"}})}));
    f.transport.answer(reply(QStringLiteral("끝")));
    // The host holds both reads, so the turn is suspended here with both requests already emitted;
    // the calls of a round are dispatched together, not one after another.
    auto turn = f.send(QStringLiteral("둘 다 읽어"));
    const auto requests = f.requests();
    ASSERT_EQ(requests.size(), 2);
    // The second call is answered first on purpose: history must still list c1 before c2.
    std::static_pointer_cast<core::FileReadRequested>(requests.at(1))->complete({QStringLiteral("B")});
    EXPECT_TRUE(f.toolMessages().isEmpty()) << "results wait for every call of the round";
    std::static_pointer_cast<core::FileReadRequested>(requests.at(0))->complete({QStringLiteral("A")});
    runTask(std::move(turn));
    const QList<LlmMessage> tools = f.toolMessages();
    ASSERT_EQ(tools.size(), 2);
    EXPECT_EQ(tools.at(0).toolCallId(), QStringLiteral("c1"));
    EXPECT_EQ(tools.at(0).text(), QStringLiteral("A"));
    EXPECT_EQ(tools.at(1).toolCallId(), QStringLiteral("c2"));
}

TEST(VarnelAgentSession, RateLimitedRoundsWaitTwoFiveAndTenSecondsThenFail)
{
    AgentSessionFixture f;
    // Four failures cover the first attempt and its three retries, so the last one has no wait
    // left and reaches the caller.
    for (int i = 0; i < 4; ++i)
        f.transport.fail(core::IdeAiFailure(core::IdeAiFailureKind::rateLimited));
    auto turn = f.send(QStringLiteral("안녕"));
    for (const int seconds : {2, 5, 10}) {
        const qsizetype before = f.transport.calls().size();
        // Confirms that the round is really sleeping on the fake clock; otherwise advancing time
        // would prove nothing.
        ASSERT_EQ(f.time->sleepers(), 1);
        // Stops one millisecond short of the wait. For the 2 second step that is 1999 ms with no
        // new call, and the next millisecond brings exactly one.
        f.time->advance(std::chrono::milliseconds(seconds * 1000 - 1));
        EXPECT_EQ(f.transport.calls().size(), before) << seconds;
        f.time->advance(std::chrono::milliseconds(1));
        EXPECT_EQ(f.transport.calls().size(), before + 1) << seconds;
    }
    const auto failure = expectFailure<core::IdeAiFailure>(std::move(turn));
    EXPECT_EQ(failure.kind(), core::IdeAiFailureKind::rateLimited);
    EXPECT_EQ(f.transport.calls().size(), 4);
    // The user message stays in the history although the turn failed, and the failed attempts add
    // nothing to it.
    ASSERT_EQ(f.session->history().size(), 1);
    EXPECT_EQ(f.session->history().first(), LlmMessage::user(QStringLiteral("안녕")));
}

TEST(VarnelAgentSession, CutOffRoundsWithCallsRunNothingAndTwoInARowAreTruncated)
{
    const QString cutOffText = QStringLiteral(
        "오류: 응답이 출력 한도에서 끊겨 이 도구 호출은 완성되지 않았다. 아무것도 실행하지 않았다. 더 작은 단계로 다시 시도하라 — "
        "파일은 여러 번에 나누어 쓰고, 명령은 짧게 한다.");
    // Complete, valid arguments, so only the max_tokens stop reason can explain why the call is
    // not run.
    const Json write = toolCall(QStringLiteral("c1"), QStringLiteral("write_file"), Json{{"path", "a"}, {"content", "x"}});
    {
        AgentSessionFixture f;
        // One cut-off round is recoverable: its call is answered with the error text, and the next
        // round ends the turn normally.
        f.transport.answer(reply(QString(), {write}, "max_tokens"));
        f.transport.answer(reply(QStringLiteral("다시 했어요")));
        runTask(f.send(QStringLiteral("써 줘")));
        EXPECT_TRUE(f.requests().isEmpty());
        EXPECT_EQ(f.toolMessages(), QList<LlmMessage>{LlmMessage::toolResult(cutOffText, QStringLiteral("c1"), true)});
        EXPECT_EQ(f.events.last(), core::AgentEvent(core::TurnEnded{}));
    }
    {
        AgentSessionFixture f;
        const Json second = toolCall(QStringLiteral("c2"), QStringLiteral("read_file"), Json{{"path", "b"}});
        // Two cut-off rounds in a row fail the turn. Each call still gets its error answer, two
        // from the first round and one from the second, which gives the three tool messages below.
        // Id c2 appears in both rounds without being treated as a duplicate.
        f.transport.answer(reply(QString(), {write, second}, "max_tokens"));
        f.transport.answer(reply(QString(), {second}, "max_tokens"));
        const auto failure = expectFailure<core::IdeAiFailure>(f.send(QStringLiteral("써 줘")));
        EXPECT_EQ(failure.kind(), core::IdeAiFailureKind::truncated);
        EXPECT_TRUE(f.requests().isEmpty());
        const QList<LlmMessage> tools = f.toolMessages();
        ASSERT_EQ(tools.size(), 3);
        for (const LlmMessage& message : tools)
            EXPECT_EQ(message.text(), cutOffText);
        EXPECT_EQ(tools.at(2).toolCallId(), QStringLiteral("c2"));
    }
}

TEST(VarnelAgentSession, MalformedCallIdsFailTheTurnBeforeAnyDispatch)
{
    const Json read = Json{{"path", "a"}};
    // In turn: an id with a space, an id of 65 characters, one id used twice in a round even
    // though the tools differ, and a tool name with a space.
    const QList<QList<Json>> rounds = {
        {toolCall(QStringLiteral("c1"), QStringLiteral("read_file"), read), toolCall(QStringLiteral("a b"), QStringLiteral("read_file"), read)},
        {toolCall(QString(65, QChar(u'x')), QStringLiteral("read_file"), read)},
        {toolCall(QStringLiteral("c1"), QStringLiteral("read_file"), read), toolCall(QStringLiteral("c1"), QStringLiteral("delete_file"), read)},
        {toolCall(QStringLiteral("c1"), QStringLiteral("read file"), read)},
    };
    for (const QList<Json>& calls : rounds) {
        AgentSessionFixture f;
        f.transport.answer(reply(QString(), calls));
        EXPECT_EQ(expectFailure<core::IdeAiFailure>(f.send(QStringLiteral("읽어"))).kind(), core::IdeAiFailureKind::failed);
        // The first and third rounds open with a well-formed call, yet nothing is emitted: the
        // whole round is checked before its first call is dispatched.
        EXPECT_TRUE(f.events.isEmpty());
    }
    // 64 characters is still an id.
    AgentSessionFixture f;
    f.transport.answer(reply(QString(), {toolCall(QString(64, QChar(u'x')), QStringLiteral("read_file"), read)}));
    auto turn = f.send(QStringLiteral("읽어"));
    EXPECT_EQ(f.requests().size(), 1);
    // The accepted read is still held, so disposing is what lets the suspended turn finish.
    runTask(f.session->dispose());
    runTask(std::move(turn));
}

TEST(VarnelAgentSession, UnknownToolsAndSchemaErrorsAnswerTheCallAlone)
{
    AgentSessionFixture f;
    // Refuses permission requests during emission and leaves other kinds held, which is why the
    // command below is settled by hand.
    f.host = [](const core::AgentEvent& event) {
        if (auto* permission = std::get_if<std::shared_ptr<core::PermissionRequested>>(&event))
            (*permission)->fail(core::AgentRequestError(core::AgentRequestErrorCode::unsupported, QStringLiteral("안 해요")));
    };
    // Calls 1 to 5 must fail without reaching the host: an unknown tool, an empty path, an empty
    // program name, a number inside argv, and a rename with only its source. Call 6 passes with
    // arbitrary arguments and call 7 is valid, so exactly two requests are emitted.
    f.transport.answer(reply(QString(), {
        toolCall(callIdOf(1), QStringLiteral("open_browser"), Json::object()),
        toolCall(callIdOf(2), QStringLiteral("read_file"), Json{{"path", ""}}),
        toolCall(callIdOf(3), QStringLiteral("run_command"), Json{{"argv", Json::array({"", "-l"})}}),
        toolCall(callIdOf(4), QStringLiteral("run_command"), Json{{"argv", Json::array({"ls", 1})}}),
        toolCall(callIdOf(5), QStringLiteral("rename_file"), Json{{"from_path", "a"}}),
        toolCall(callIdOf(6), QStringLiteral("request_permission"), Json{{"anything", Json::array()}}),
        toolCall(callIdOf(7), QStringLiteral("run_command"), Json{{"argv", Json::array({"ls", "-l"})}}),
    }));
    f.transport.answer(reply(QStringLiteral("알겠어요")));
    auto turn = f.send(QStringLiteral("해 봐"));
    const auto requests = f.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(f.events.at(0).index(), kPermission);
    // Calls 2 to 5 use up req-1 to req-4 although they emit nothing, so the permission request of
    // call 6 is req-5.
    EXPECT_EQ(requests.at(0)->requestId(), QStringLiteral("req-5")) << "the unknown tool uses no id, schema errors do";
    EXPECT_EQ(f.events.at(1).index(), kCommand);
    const auto command = std::static_pointer_cast<core::CommandRequested>(requests.at(1));
    EXPECT_EQ(command->arguments(), (QStringList{QStringLiteral("ls"), QStringLiteral("-l")}));
    command->complete(core::CommandResult{0, QStringLiteral("ok")});
    runTask(std::move(turn));

    QStringList texts;
    for (const LlmMessage& message : f.toolMessages()) {
        // Only call 7 succeeded. The other six are answered with errors while the turn itself
        // carries on.
        EXPECT_TRUE(message.isError() || message.toolCallId() == callIdOf(7)) << message.toString().toStdString();
        texts.append(message.text());
    }
    EXPECT_EQ(texts, (QStringList{
                         QStringLiteral("오류(unsupported): 알 수 없는 도구 `open_browser`"),
                         QStringLiteral("오류(unsupported): read_file 인자가 스키마를 어겼다"),
                         QStringLiteral("오류(unsupported): run_command 인자가 스키마를 어겼다"),
                         QStringLiteral("오류(unsupported): run_command 인자가 스키마를 어겼다"),
                         QStringLiteral("오류(unsupported): `rename_file` 의 인자가 스키마를 어겼다"),
                         QStringLiteral("오류(unsupported): 안 해요"),
                         QStringLiteral(R"({"exitCode":0,"output":"ok"})"),
                     }));
}

// Cancelling answers the waiting calls itself, so every call in the history has a result before
// the next turn is sent to the model.
TEST(VarnelAgentSession, CancelRefusesPendingCallsAndTheNextTurnCarriesTheErrors)
{
    AgentSessionFixture f;
    f.transport.answer(reply(QString(), {toolCall(QStringLiteral("c1"), QStringLiteral("read_file"), Json{{"path", "a"}}),
                                         toolCall(QStringLiteral("c2"), QStringLiteral("delete_file"), Json{{"path", "b"}})}));
    auto turn = f.send(QStringLiteral("읽고 지워"));
    const auto requests = f.requests();
    ASSERT_EQ(requests.size(), 2);
    runTask(f.session->cancel());
    // The cancelled turn completes normally instead of throwing, and no TurnEnded tells the host
    // about it.
    runTask(std::move(turn));
    EXPECT_EQ(f.events.size(), 2) << "cancel emits nothing";
    // Cancel puts its refusal into the tool results and leaves the request objects unsettled, so a
    // host may still complete one later.
    for (const auto& request : requests)
        EXPECT_FALSE(request->isSettled());
    const QString refused = QStringLiteral("오류(refused): 세션이 취소됐다 (userStopped)");
    EXPECT_EQ(f.toolMessages(), (QList<LlmMessage>{LlmMessage::toolResult(refused, QStringLiteral("c1"), true),
                                                   LlmMessage::toolResult(refused, QStringLiteral("c2"), true)}));
    // A late settlement changes nothing for the model.
    std::static_pointer_cast<core::FileReadRequested>(requests.at(0))->complete({QStringLiteral("늦음")});
    EXPECT_EQ(f.toolMessages().first().text(), refused);

    f.transport.answer(reply(QStringLiteral("멈췄어요")));
    runTask(f.send(QStringLiteral("어떻게 됐어?")));
    const Json& parts = f.transport.calls().last().turnJson["messages"].back()["parts"];
    // Both refused results and the new user text travel in one message: parts 0 and 1 are the
    // results in call order, and the third is the question.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]["text"], refused.toStdString());
    EXPECT_EQ(parts[1]["toolUseId"], "c2");
}

TEST(VarnelAgentSession, CancelWhileWaitingForTheModelEndsTheTurnQuietly)
{
    AgentSessionFixture f;
    // No reply is queued, so the turn hangs on the model call and cancellation has to interrupt
    // the transport, not a tool.
    auto turn = f.send(QStringLiteral("안녕"));
    ASSERT_EQ(f.transport.calls().size(), 1);
    runTask(f.session->cancel());
    runTask(std::move(turn));
    // The token handed to the transport is the one that gets cancelled, which is how the pending
    // model call learns of it.
    EXPECT_TRUE(f.transport.calls().first().cancel.isCancelled());
    EXPECT_TRUE(f.events.isEmpty());
    f.transport.answer(reply(QStringLiteral("네")));
    runTask(f.send(QStringLiteral("다시")));
    // Counts over both turns, so one TurnEnded means that the cancelled turn emitted none and the
    // session remained usable.
    EXPECT_EQ(f.count(kTurnEnded), 1);
}

TEST(VarnelAgentSession, DisposeFailsPendingCallsAndClosesOnce)
{
    AgentSessionFixture f;
    f.transport.answer(reply(QString(), {toolCall(QStringLiteral("c1"), QStringLiteral("read_file"), Json{{"path", "a"}})}));
    auto turn = f.send(QStringLiteral("읽어"));
    const auto request = std::static_pointer_cast<InProcessFileReadRequest>(f.requests().first());
    runTask(f.session->dispose());
    // A repeated dispose must have no effect: the counts below stay at one event and one closed
    // signal.
    runTask(f.session->dispose());
    runTask(std::move(turn));
    EXPECT_EQ(f.count(kTransportClosed), 1);
    EXPECT_EQ(f.closedSignals, 1);
    EXPECT_FALSE(request->isSettled());
    // As with cancel, the request stays unsettled while its sink receives the answer, here with
    // hostFailure instead of refused.
    EXPECT_EQ(runTask(request->sink()->future()).text, QStringLiteral("오류(hostFailure): 세션이 종료됐다"));
    EXPECT_EQ(expectFailure<StateError>(f.send(QStringLiteral("또"))).message(), QStringLiteral("종료된 세션에 턴을 보낼 수 없다"));
}

TEST(VarnelAgentSession, RefusesASecondTurnWhileOneRuns)
{
    AgentSessionFixture f;
    auto turn = f.send(QStringLiteral("하나"));
    // The second send fails through its own task and leaves the first turn running, so that one
    // still has to be cancelled before it can be awaited.
    EXPECT_EQ(expectFailure<StateError>(f.send(QStringLiteral("둘"))).message(), QStringLiteral("진행 중인 턴이 끝난 뒤 다시 보내 주세요"));
    runTask(f.session->cancel());
    runTask(std::move(turn));
}

TEST(VarnelAgentSession, StopsAfterThirtyTwoRounds)
{
    AgentSessionFixture f;
    f.host = [](const core::AgentEvent& event) {
        if (auto* read = std::get_if<std::shared_ptr<core::FileReadRequested>>(&event))
            (*read)->complete({QStringLiteral("x")});
    };
    // One reply more than the limit is queued. With 33 available and 32 used, the turn stopped
    // because of the limit and not because the script ran out.
    for (int i = 0; i < 33; ++i)
        f.transport.answer(reply(QString(), {toolCall(callIdOf(i), QStringLiteral("read_file"), Json{{"path", "a"}})}));
    runTask(f.send(QStringLiteral("계속 읽어")));
    EXPECT_EQ(f.transport.calls().size(), 32);
    EXPECT_EQ(f.count(kRead), 32);
    // Running into the limit closes the transport rather than ending the turn, so the last event
    // is TransportClosed and not TurnEnded.
    EXPECT_EQ(f.events.last(), core::AgentEvent(core::TransportClosed{}));
}

// A history size of 2 means user message plus answer; 1 means that only the user message was kept.
TEST(VarnelAgentSession, AnswersWithoutCallsEndTheTurn)
{
    struct Case {
        const char* what;
        Json reply;
        QList<core::AgentEvent> events;
        qsizetype historySize;
    };
    // Only truly empty text is dropped; whitespace counts as an answer. For the cut-off reply the
    // host sees the added notice, while the history keeps the model's own words.
    const QList<Case> cases = {
        {"blank text is still an answer", reply(QStringLiteral("  \n")),
         {core::MessageDelta{QStringLiteral("  \n"), QStringLiteral("call-1")}, core::TurnEnded{}}, 2},
        {"empty text appends nothing", reply(QString()), {core::TurnEnded{}}, 1},
        {"a cut-off answer carries the notice on the delta only", reply(QStringLiteral("길다"), {}, "max_tokens"),
         {core::MessageDelta{QStringLiteral("길다\n\n답변이 길어 여기서 끊겼어요."), QStringLiteral("call-1")}, core::TurnEnded{}}, 2},
    };
    for (const Case& c : cases) {
        AgentSessionFixture f;
        f.transport.answer(c.reply);
        runTask(f.send(QStringLiteral("말해")));
        EXPECT_EQ(f.events, c.events) << c.what;
        ASSERT_EQ(f.session->history().size(), c.historySize) << c.what;
        // Compares with the scripted text, so a notice that leaked into the stored answer would
        // fail the cut-off case.
        if (c.historySize == 2) {
            EXPECT_EQ(f.session->history().last().text(), QString::fromStdString(c.reply["text"].get<std::string>())) << c.what;
        }
    }
}

TEST(VarnelAgentSession, MalformedArgumentsCloseTheTransport)
{
    AgentSessionFixture f;
    // "[1]" parses as JSON but is an array, not an argument object. Unlike a malformed call id,
    // this does not throw from send(): the turn completes and TransportClosed is the only event.
    f.transport.answer(Json{{"text", ""},
                            {"toolCalls", Json::array({Json{{"id", "c1"}, {"name", "read_file"}, {"inputJson", "[1]"}}})},
                            {"stopReason", "tool_use"}});
    runTask(f.send(QStringLiteral("읽어")));
    EXPECT_EQ(f.events, QList<core::AgentEvent>{core::TransportClosed{}});
}

} // namespace
} // namespace varnel::agent
