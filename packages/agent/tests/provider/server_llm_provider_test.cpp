/*
 * Pins what ServerLlmProvider sends and accepts, along with the tool list that goes out with a
 * request. Table-driven tests call its static encoding and decoding helpers directly; the last two
 * run whole turns through an IdeAiClient over a fake transport. There, replies are queued with
 * answer() before the turn that consumes them, and the recorded calls are inspected afterwards.
 */
#include "agent/provider/server_llm_provider.h"

#include "agent/runtime/agent_tools.h"
#include "base/testing/run_task.h"
#include "core/contract/ide_ai_client.h"
#include "core/testing/fake_ide_ai_transport.h"

#include <gtest/gtest.h>

namespace varnel::agent {
namespace {

using core::IdeAiMessage;
using core::IdeAiTextPart;
using core::IdeAiToolResultPart;
using core::IdeAiToolUsePart;

// Leaving out the arguments gives an empty object, not JSON null.
LlmToolCall call(const char* id, const char* name, Json arguments = Json::object())
{
    return LlmToolCall{QString::fromLatin1(id), QString::fromLatin1(name), std::move(arguments)};
}

// The flag of an IdeAiMessage is true for the assistant's side and false for the user's, to which
// tool results belong. Neighbours on one side merge: three results and a user turn make one
// message of four parts, in history order.
TEST(LlmMessageWire, EncodesHistoryGroupedBySide)
{
    struct Case {
        const char* what;
        QList<LlmMessage> history;
        QList<IdeAiMessage> expected;
    };
    // The blank-only case matters because the session records any text that is not empty, so "
    // \n\t" does reach the encoder, which must yield no message at all for it.
    const QList<Case> cases = {
        {"a tool message without id has an empty toolUseId",
         {LlmMessage::toolResult(QStringLiteral("ok"), std::nullopt, false)},
         {IdeAiMessage(false, {IdeAiToolResultPart{QString(), QStringLiteral("ok"), false}})}},
        {"blanks around assistant text are kept, calls follow as tool-use parts",
         {LlmMessage::assistant(QStringLiteral("  보자 \n"), {call("c1", "read_file", Json{{"path", "a.txt"}})})},
         {IdeAiMessage(true, {IdeAiTextPart{QStringLiteral("  보자 \n")},
                              IdeAiToolUsePart{QStringLiteral("c1"), QStringLiteral("read_file"), QStringLiteral(R"({"path":"a.txt"})")}})}},
        {"blank-only assistant text without calls sends nothing",
         {LlmMessage::assistant(QStringLiteral(" \n\t"), {})},
         {}},
        {"tool results and the next user turn travel as one user message",
         {LlmMessage::toolResult(QStringLiteral("a"), QStringLiteral("c1"), false),
          LlmMessage::toolResult(QStringLiteral("b"), QStringLiteral("c2"), true),
          LlmMessage::toolResult(QStringLiteral("c"), QStringLiteral("c3"), false), LlmMessage::user(QStringLiteral("다음"))},
         {IdeAiMessage(false, {IdeAiToolResultPart{QStringLiteral("c1"), QStringLiteral("a"), false},
                               IdeAiToolResultPart{QStringLiteral("c2"), QStringLiteral("b"), true},
                               IdeAiToolResultPart{QStringLiteral("c3"), QStringLiteral("c"), false},
                               IdeAiTextPart{QStringLiteral("다음")}})}},
        {"two user turns in a row become one message; sides alternate",
         {LlmMessage::user(QStringLiteral("하나")), LlmMessage::user(QStringLiteral("둘")),
          LlmMessage::assistant(QStringLiteral("답"), {})},
         {IdeAiMessage(false, {IdeAiTextPart{QStringLiteral("하나")}, IdeAiTextPart{QStringLiteral("둘")}}),
          IdeAiMessage(true, {IdeAiTextPart{QStringLiteral("답")}})}},
    };
    // The description is printed on a mismatch, to tell which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(ServerLlmProvider::encodeMessages(c.history), c.expected) << c.what;
}

TEST(LlmMessageWire, DecodesArgumentsStrictlyUnlessCutOff)
{
    struct Case {
        const char* inputJson;
        const char* failure; // null: decodes to `decoded` in both modes
        Json decoded;
    };
    // The second row stops inside a string and so does not parse; the last two parse but hold an
    // array and a string, which is why they expect the other message.
    const QList<Case> cases = {
        {R"({"path":"a.txt"})", nullptr, Json{{"path", "a.txt"}}},
        {R"({"path":"lib/ma)", "도구 인자가 JSON 이 아니다", {}},
        {R"(["a.txt"])", "도구 인자가 객체가 아니다", {}},
        {R"("text")", "도구 인자가 객체가 아니다", {}},
    };
    for (const Case& c : cases) {
        const core::IdeAiToolCall ideCall{QStringLiteral("c1"), QStringLiteral("read_file"), QString::fromUtf8(c.inputJson)};
        // Valid arguments decode alike in both modes: being cut off changes only what happens to
        // bad ones.
        if (!c.failure) {
            EXPECT_EQ(ServerLlmProvider::argumentsOf(ideCall, false), c.decoded) << c.inputJson;
            EXPECT_EQ(ServerLlmProvider::argumentsOf(ideCall, true), c.decoded) << c.inputJson;
            continue;
        }
        // In a cut-off reply bad arguments become an empty object instead of a failure. The
        // session answers such calls with an error and does not run them, so the empty object is
        // not acted on.
        EXPECT_EQ(ServerLlmProvider::argumentsOf(ideCall, true), Json::object()) << c.inputJson;
        try {
            ServerLlmProvider::argumentsOf(ideCall, false);
            // Without this line a call that throws nothing would pass unnoticed.
            ADD_FAILURE() << "no failure for " << c.inputJson;
        } catch (const LlmProviderFailure& failure) {
            // text() carries the type and provider id in front of the message; message() gives the
            // bare words.
            EXPECT_EQ(failure.text(), QStringLiteral("LlmProviderFailure(varnel): ") + QString::fromUtf8(c.failure));
        }
    }
}

// Because equality skips the arguments, a test that cares about them has to compare `arguments`
// itself, as the turn tests below do.
TEST(LlmMessageWire, CallsCompareByIdAndNameOnly)
{
    EXPECT_EQ(call("c1", "write_file", Json{{"content", "a"}}), call("c1", "write_file", Json{{"content", "b"}}));
    EXPECT_NE(call("c1", "write_file"), call("c2", "write_file"));
    EXPECT_EQ(call("c1", "write_file").toString(), QStringLiteral("LlmToolCall(write_file#c1)"));
    const LlmMessage a = LlmMessage::assistant(QStringLiteral("x"), {call("c1", "read_file", Json{{"path", "a"}})});
    const LlmMessage b = LlmMessage::assistant(QStringLiteral("x"), {call("c1", "read_file", Json{{"path", "b"}})});
    EXPECT_EQ(a, b);
    // Equal values must hash alike, or QSet and QHash would treat them as different keys; the hash
    // therefore has to skip the arguments too.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, LlmMessage::assistant(QStringLiteral("x"), {}));
}

// Compared as dumped text, so key order counts: "type" comes before "properties", and a Json type
// that sorted its keys would fail here.
TEST(AgentTools, SchemasAreSentByteForByte)
{
    const QStringList expected = {
        QStringLiteral(R"({"type":"object","properties":{"path":{"type":"string","description":"워크스페이스 루트 기준 상대 경로"}},"required":["path"]})"),
        QStringLiteral(R"({"type":"object","properties":{"path":{"type":"string"},"content":{"type":"string"}},"required":["path","content"]})"),
        QStringLiteral(R"({"type":"object","properties":{"path":{"type":"string"}},"required":["path"]})"),
        QStringLiteral(R"({"type":"object","properties":{"from_path":{"type":"string"},"to_path":{"type":"string"}},"required":["from_path","to_path"]})"),
        QStringLiteral(R"({"type":"object","properties":{"argv":{"type":"array","items":{"type":"string"},"description":"실행 파일과 인자. 셸을 거치지 않는다"}},"required":["argv"]})"),
        QStringLiteral(R"({"type":"object","properties":{"kind":{"type":"string","enum":["completion","testChange"]}},"required":["kind"]})"),
    };
    const QStringList names = {QStringLiteral("read_file"), QStringLiteral("write_file"), QStringLiteral("delete_file"),
                               QStringLiteral("rename_file"), QStringLiteral("run_command"), QStringLiteral("request_permission")};
    // Stops the test on a wrong size, as the loop below reads indexes 0 to 5.
    ASSERT_EQ(agentTools().size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(agentTools().at(i).name, names.at(i));
        EXPECT_EQ(QString::fromUtf8(dumpJson(agentTools().at(i).inputSchema)), expected.at(i)) << i;
        // Ties the list to the enum's order: index 0 is readFile and index 5 requestPermission, so
        // reordering just one of them fails.
        EXPECT_EQ(agentToolFromWire(names.at(i)), AgentToolName(i));
    }
    // The lookup is case-sensitive; one capital letter makes the name unknown.
    EXPECT_EQ(agentToolFromWire(QStringLiteral("Read_file")), std::nullopt);
}

TEST(ServerLlmProvider, RunsAnAgentTurnAndDecodesTheReply)
{
    testing::FakeIdeAiTransport transport;
    core::IdeAiClient client(transport);
    ServerLlmProvider provider(&client);
    // The extra parentheses keep the macro from splitting the braced value at its commas.
    EXPECT_EQ(provider.describe(), (core::AgentProvider{QStringLiteral("varnel"), QStringLiteral("Varnel AI"),
                                                        core::AgentBackendKind::varnelAgent, QString()}));
    // inputJson is a string that holds JSON, not a nested object, so the provider has to parse it
    // to get the arguments checked below.
    transport.answer(Json{{"text", "읽을게요"},
                          {"toolCalls", Json::array({Json{{"id", "c1"}, {"name", "read_file"}, {"inputJson", R"({"path":"a"})"}}})},
                          {"stopReason", "tool_use"}});
    CancelToken cancel;
    const LlmTurnResult result = testing::runTask(
        provider.runTurn(LlmTurnRequest{{LlmMessage::user(QStringLiteral("안녕"))}, agentTools()}, cancel));
    EXPECT_EQ(result.text, QStringLiteral("읽을게요"));
    ASSERT_EQ(result.toolCalls.size(), 1);
    EXPECT_EQ(result.toolCalls.first().arguments, (Json{{"path", "a"}}));
    EXPECT_FALSE(result.cutOff);

    ASSERT_EQ(transport.calls().size(), 1);
    const Json& sent = transport.calls().first().turnJson;
    EXPECT_EQ(sent["purpose"], "agent");
    EXPECT_EQ(sent["system"], "");
    EXPECT_EQ(sent["tools"].size(), 6u);
    EXPECT_EQ(sent["tools"][5]["name"], "request_permission");
    // Cancelled after the turn is over, to show that the transport was given a copy of the
    // caller's token and not a fresh one.
    cancel.cancel();
    EXPECT_TRUE(transport.calls().first().cancel.isCancelled());
}

// Both replies hold the same broken call and differ only in stopReason: "max_tokens" yields a
// cut-off result, "tool_use" a failure.
TEST(ServerLlmProvider, CutOffReplyKeepsHalfWrittenCallsWithEmptyArguments)
{
    testing::FakeIdeAiTransport transport;
    core::IdeAiClient client(transport);
    ServerLlmProvider provider(&client);
    // The input ends after abc, without the closing quote and brace. The name hides the call()
    // helper within this test.
    const Json call = Json{{"id", "c1"}, {"name", "write_file"}, {"inputJson", R"({"path":"a","content":"abc)"}};
    transport.answer(Json{{"text", ""}, {"toolCalls", Json::array({call})}, {"stopReason", "max_tokens"}});
    transport.answer(Json{{"text", ""}, {"toolCalls", Json::array({call})}, {"stopReason", "tool_use"}});
    const LlmTurnRequest request{{LlmMessage::user(QStringLiteral("써 줘"))}, agentTools()};
    const LlmTurnResult cut = testing::runTask(provider.runTurn(request, {}));
    EXPECT_TRUE(cut.cutOff);
    ASSERT_EQ(cut.toolCalls.size(), 1);
    // The "path" that had arrived whole is not salvaged either.
    EXPECT_EQ(cut.toolCalls.first().arguments, Json::object());
    const auto failure = testing::expectFailure<LlmProviderFailure>(provider.runTurn(request, {}));
    EXPECT_EQ(failure.message(), QStringLiteral("도구 인자가 JSON 이 아니다"));
}

} // namespace
} // namespace varnel::agent
