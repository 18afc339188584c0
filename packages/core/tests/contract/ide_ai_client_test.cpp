/*
 * Tests the client that checks a turn against size limits, sends it through a transport under a
 * fresh request key and decodes the JSON reply. The fake transport is given its answers and
 * failures before the client runs, and it records each call, so a test can tell what was sent.
 * Problems reach the caller as an IdeAiFailure with a kind: an oversized turn is refused before
 * the transport is used, while malformed replies, foreign exceptions and cancellation end as
 * failed.
 */
#include "core/contract/ide_ai_client.h"

#include "core/contract/ide_ai_failure.h"
#include "core/contract/ide_ai_limits.h"
#include "core/testing/fake_ide_ai_transport.h"
#include "base/testing/run_task.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace varnel;
using namespace varnel::core;
using varnel::testing::expectFailure;
using varnel::testing::FakeIdeAiTransport;
using varnel::testing::runTask;

namespace {

const char* const finishedReply = R"({"text":"done","toolCalls":[],"stopReason":"end_turn"})";

// A turn of empty text parts, `partsPerMessage` giving each message's part count.
IdeAiTurn turnOf(QList<int> partsPerMessage, int tools = 0, qsizetype systemChars = 0)
{
    // The text parts are empty and add no characters, so the limits on messages and parts can be
    // reached without touching the limit on characters.
    QList<IdeAiMessage> messages;
    for (int count : partsPerMessage)
        messages.append(IdeAiMessage(false, QList<IdeAiPart>(count, IdeAiTextPart{})));
    QList<IdeAiTool> toolList;
    for (int i = 0; i < tools; ++i)
        toolList.append(IdeAiTool{QStringLiteral("t%1").arg(i), QString(), QString()});
    return IdeAiTurn(IdeAiPurpose::agent, QString(systemChars, QLatin1Char('s')), messages, toolList);
}

// A turn whose characters come from every counted field: tool name, description and schema, tool-use
// id, name and input, tool-result id and text, a text part and the system text.
IdeAiTurn mixedTurn(qsizetype total)
{
    const IdeAiTool tool{QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("ef")};
    const IdeAiMessage use(true, {IdeAiToolUsePart{QStringLiteral("i"), QStringLiteral("n"), QStringLiteral("{}")}});
    const IdeAiMessage result(false, {IdeAiToolResultPart{QStringLiteral("i"), QStringLiteral("t"), true},
                                      IdeAiTextPart{QStringLiteral("12345678")}});
    // The tool gives 2 + 2 + 2 = 6, the tool use 1 + 1 + 2 = 4, the tool result 1 + 1 = 2 and the
    // text part 8, which makes 20. The system text fills the rest, 999980 characters for a total
    // of 1000000, so the total must be at least 20.
    const qsizetype fixed = 6 + 4 + 2 + 8;
    return IdeAiTurn(IdeAiPurpose::workspaceEdit, QString(total - fixed, QLatin1Char('s')), {use, result}, {tool});
}

QList<int> repeated(int count, int value) { return QList<int>(count, value); }

} // namespace

TEST(IdeAiClient, SendsAtEachLimitAndRefusesOneOverWithoutCalling)
{
    // This emoji lies outside the Basic Multilingual Plane, so QString stores it as two UTF-16
    // units. Counting characters as a reader sees them would give 500000 and let the last case
    // through.
    const QString emoji = QString::fromUtf8("😀");
    struct Case {
        const char* name;
        IdeAiTurn turn;
        bool allowed;
    };
    // The cases come in pairs, at a limit and one over it. Each refused turn breaks one limit
    // only: the 401 messages have no parts, and 4001 parts are 31 × 125 = 3875 plus 126, which
    // keeps every message below 128 parts and the message count at 32.
    const Case cases[] = {
        {"400 messages", turnOf(repeated(400, 1)), true},
        {"401 messages", turnOf(repeated(401, 0)), false},
        {"32 tools", turnOf({1}, 32), true},
        {"33 tools", turnOf({1}, 33), false},
        {"128 parts in one message", turnOf({128}), true},
        {"129 parts in one message", turnOf({129}), false},
        {"4000 parts in all", turnOf(repeated(32, 125)), true},
        {"4001 parts in all", turnOf(repeated(31, 125) << 126), false},
        {"1000000 system characters", turnOf({}, 0, 1000000), true},
        {"1000001 system characters", turnOf({}, 0, 1000001), false},
        {"1000000 characters over every field", mixedTurn(1000000), true},
        {"1000001 characters over every field", mixedTurn(1000001), false},
        {"500000 emoji are 1000000 units",
         IdeAiTurn(IdeAiPurpose::agent, emoji.repeated(500000), {}), true},
        {"one unit more", IdeAiTurn(IdeAiPurpose::agent, emoji.repeated(500000), {IdeAiMessage(false, {IdeAiTextPart{"a"}})}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IdeAiLimits::allows(c.turn), c.allowed);
        FakeIdeAiTransport transport;
        // An answer is ready for the refused turns too, so a turn sent by mistake would return a
        // reply and fail the test, not leave it waiting.
        transport.answer(parseJson(finishedReply));
        IdeAiClient client(transport);
        if (c.allowed) {
            EXPECT_TRUE(runTask(client.turn(c.turn)).finished());
            ASSERT_EQ(transport.calls().size(), 1);
            EXPECT_EQ(transport.calls()[0].turnJson, c.turn.toJson());
        } else {
            EXPECT_EQ(expectFailure<IdeAiFailure>(client.turn(c.turn)).kind(), IdeAiFailureKind::tooLarge);
            // The refusal must come before the transport is used, not from its reply.
            EXPECT_TRUE(transport.calls().isEmpty());
        }
    }
}

TEST(IdeAiClient, RepliesAreDecodedAndMalformedOnesFail)
{
    struct Case {
        const char* reply;
        bool ok;
    };
    // The bad replies are, in order, one without toolCalls, one with null text, one whose tool
    // call has nothing but an id, and an array in place of an object. Empty text with no tool
    // calls is still a valid reply.
    const Case cases[] = {
        {R"({"text":"a"})", false},
        {R"({"text":null,"toolCalls":[]})", false},
        {R"({"text":"a","toolCalls":[{"id":"c"}]})", false},
        {R"([{"text":"a","toolCalls":[]}])", false},
        {R"({"text":"","toolCalls":[],"stopReason":"end_turn"})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        FakeIdeAiTransport transport;
        transport.answer(parseJson(c.reply));
        IdeAiClient client(transport);
        const IdeAiTurn turn = turnOf({1});
        if (c.ok) {
            const IdeAiReply reply = runTask(client.turn(turn));
            EXPECT_TRUE(reply.finished());
            EXPECT_TRUE(reply.toolCalls().isEmpty());
        } else {
            EXPECT_EQ(expectFailure<IdeAiFailure>(client.turn(turn)).kind(), IdeAiFailureKind::failed);
        }
    }
}

TEST(IdeAiClient, TransportFailuresPassOnOrBecomeFailed)
{
    // The failures are used up in the order given, one per turn, so the expected kinds below must
    // keep the same order.
    FakeIdeAiTransport transport;
    transport.fail(IdeAiFailure(IdeAiFailureKind::rateLimited));
    transport.fail(IdeAiFailure(IdeAiFailureKind::signedOut));
    transport.fail(StateError(QStringLiteral("broken")));
    transport.fail(FormatError(QStringLiteral("Invalid reply")));
    transport.fail(std::runtime_error("socket"));
    IdeAiClient client(transport);
    // An IdeAiFailure keeps its kind, while StateError, FormatError and std::runtime_error all
    // turn into failed.
    const IdeAiFailureKind expected[] = {IdeAiFailureKind::rateLimited, IdeAiFailureKind::signedOut,
                                         IdeAiFailureKind::failed, IdeAiFailureKind::failed, IdeAiFailureKind::failed};
    for (IdeAiFailureKind kind : expected)
        EXPECT_EQ(expectFailure<IdeAiFailure>(client.turn(turnOf({1}))).kind(), kind) << toString(kind).toStdString();
    // Five turns make five calls, so the client does not retry by itself, even after rateLimited.
    EXPECT_EQ(transport.calls().size(), 5);
}

TEST(IdeAiClient, EveryTurnGetsAFreshKey)
{
    // The pattern is anchored at both ends, so a key with dashes, uppercase digits or another
    // length does not match.
    const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    FakeIdeAiTransport transport;
    transport.answer(parseJson(finishedReply));
    transport.answer(parseJson(finishedReply));
    IdeAiClient client(transport);
    const IdeAiTurn turn = turnOf({1});
    runTask(client.turn(turn));
    // The same turn is sent again, so a key computed from the turn's content would repeat and fail
    // the comparison below.
    runTask(client.turn(turn));
    ASSERT_EQ(transport.calls().size(), 2);
    const QString first = transport.calls()[0].requestKey, second = transport.calls()[1].requestKey;
    EXPECT_TRUE(hex.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(hex.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);

    const QString a = IdeAiClient::newRequestKey(), b = IdeAiClient::newRequestKey();
    EXPECT_TRUE(hex.match(a).hasMatch() && hex.match(b).hasMatch());
    EXPECT_NE(a, b);
}

TEST(IdeAiClient, CancellingAbandonsTheRequestAsFailed)
{
    FakeIdeAiTransport transport; // no scripted answer: the call waits for its cancel token
    IdeAiClient client(transport);
    CancelToken cancel;
    // Nothing has awaited the task yet, but the client has already run as far as the transport, as
    // the recorded call shows.
    auto pending = client.turn(turnOf({1}), cancel);
    ASSERT_EQ(transport.calls().size(), 1);
    EXPECT_FALSE(transport.calls()[0].cancel.isCancelled());
    cancel.cancel();
    // The token the transport received sees a cancel made after the call began, so it shares its
    // state with the caller's token.
    EXPECT_TRUE(transport.calls()[0].cancel.isCancelled());
    // The task must still be driven to its end; only then does the cancellation surface, as a
    // failure of kind failed.
    EXPECT_EQ(expectFailure<IdeAiFailure>(std::move(pending)).kind(), IdeAiFailureKind::failed);
}
