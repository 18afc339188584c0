/*
 * Checks the decoding of a JSON reply into IdeAiReply: its text, its tool calls and its stop
 * reason. A good reply goes through parseJson and fromJson and is compared as a value, while a bad
 * one must raise a FormatError with a fixed message. The stop reason is treated leniently and the
 * other two members strictly, and the two tables below mark that border.
 */
#include "core/contract/ide_ai_reply.h"

#include "base/failures.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

namespace {
// Turns the outcome of decoding into a string so a table row can compare it. If decoding succeeds,
// the result is "(decoded)", which matches no expected message, so a wrongly accepted reply fails
// its row. Exceptions other than FormatError pass through and fail the test.
QString formatMessage(const char* json)
{
    try {
        IdeAiReply::fromJson(parseJson(json));
    } catch (const FormatError& e) {
        return e.message();
    }
    return QStringLiteral("(decoded)");
}
} // namespace

TEST(IdeAiReply, DecodesTextCallsInOrderAndIgnoresOtherMembers)
{
    // The members extra, fundedBy and chargedRetailMicroKrw must not affect the result. inputJson
    // arrives as a string and stays one: "[1]" is compared as text, not as a parsed array.
    const IdeAiReply reply = IdeAiReply::fromJson(parseJson(
        R"({"text":"답","toolCalls":[{"id":"c1","name":"read","inputJson":"{}","extra":1},)"
        R"({"id":"c2","name":"write","inputJson":"[1]"}],"stopReason":"tool_use","fundedBy":"x","chargedRetailMicroKrw":12})"));
    EXPECT_EQ(reply, IdeAiReply(QStringLiteral("답"),
                                {IdeAiToolCall{QStringLiteral("c1"), QStringLiteral("read"), QStringLiteral("{}")},
                                 IdeAiToolCall{QStringLiteral("c2"), QStringLiteral("write"), QStringLiteral("[1]")}},
                                QStringLiteral("tool_use")));
    // tool_use is neither an end nor a cut, so both flags are false.
    EXPECT_FALSE(reply.finished());
    EXPECT_FALSE(reply.cutOff());
}

TEST(IdeAiReply, StopReasonDecidesFinishedAndCutOff)
{
    struct Case {
        const char* json;
        const char* stopReason;
        bool finished, cutOff;
    };
    // finished() follows from end_turn and cutOff() from max_tokens; an unfamiliar reason such as
    // pause is kept as it is and sets neither. A number, a null or a missing member becomes
    // "other" instead of failing the decode.
    const Case cases[] = {
        {R"({"text":"","toolCalls":[],"stopReason":"end_turn"})", "end_turn", true, false},
        {R"({"text":"","toolCalls":[],"stopReason":"max_tokens"})", "max_tokens", false, true},
        {R"({"text":"","toolCalls":[],"stopReason":"pause"})", "pause", false, false},
        {R"({"text":"","toolCalls":[],"stopReason":7})", "other", false, false},
        {R"({"text":"","toolCalls":[],"stopReason":null})", "other", false, false},
        {R"({"text":"","toolCalls":[]})", "other", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const IdeAiReply reply = IdeAiReply::fromJson(parseJson(c.json));
        EXPECT_EQ(reply.stopReason(), QString::fromUtf8(c.stopReason));
        EXPECT_EQ(reply.finished(), c.finished);
        EXPECT_EQ(reply.cutOff(), c.cutOff);
        EXPECT_TRUE(reply.toolCalls().isEmpty());
    }
}

TEST(IdeAiReply, MalformedRepliesAndToolCallsAreFormatErrors)
{
    struct Case {
        const char* json;
        const char* message;
    };
    // No row has a stopReason, which is allowed to be missing, so the errors come from the other
    // members. A wrong outer shape, text or toolCalls gives "Invalid reply"; once toolCalls is an
    // array, a bad element gives "Invalid tool call". In the last row inputJson is an object where
    // a string is required.
    const Case cases[] = {
        {R"({"text":"a"})", "Invalid reply"},
        {R"({"text":null,"toolCalls":[]})", "Invalid reply"},
        {R"({"toolCalls":[]})", "Invalid reply"},
        {R"({"text":1,"toolCalls":[]})", "Invalid reply"},
        {R"({"text":"a","toolCalls":{}})", "Invalid reply"},
        {R"({"text":"a","toolCalls":null})", "Invalid reply"},
        {R"([])", "Invalid reply"},
        {R"("text")", "Invalid reply"},
        {R"({"text":"a","toolCalls":["c1"]})", "Invalid tool call"},
        {R"({"text":"a","toolCalls":[{"id":1,"name":"n","inputJson":"{}"}]})", "Invalid tool call"},
        {R"({"text":"a","toolCalls":[{"id":"c","name":"n"}]})", "Invalid tool call"},
        {R"({"text":"a","toolCalls":[{"id":"c","name":"n","inputJson":{}}]})", "Invalid tool call"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(formatMessage(c.json), QString::fromUtf8(c.message));
    }
}
