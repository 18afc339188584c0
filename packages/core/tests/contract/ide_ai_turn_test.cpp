/*
 * Fixes the wire form of an IdeAiTurn and its behaviour as a value. Two tests dump toJson() and
 * compare the bytes, so a change in member order fails as surely as a change in content. The last
 * test covers equality, hashing and the text form, for whole turns and for single parts held in an
 * IdeAiPart.
 */
#include "core/contract/ide_ai_turn.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

TEST(IdeAiTurn, OneMessageTextTurnHasTheExactWireForm)
{
    // No tools and no token limit are passed, so the expected bytes also pin the defaults: an
    // empty tools array and 16384. The message's false flag becomes the role user.
    const IdeAiTurn turn(IdeAiPurpose::workspaceEdit, QStringLiteral("시스템"),
                         {IdeAiMessage(false, {IdeAiTextPart{QStringLiteral("hello")}})});
    EXPECT_EQ(dumpJson(turn.toJson()),
              QByteArray(R"({"purpose":"workspace_edit","system":"시스템","messages":[{"role":"user","parts":)"
                         R"([{"kind":"text","text":"hello"}]}],"tools":[],"maxOutputTokens":16384})"));
}

TEST(IdeAiTurn, EveryPartKindToolAndRoleKeepsMemberOrder)
{
    // The true flag gives the role assistant. Tool input and schema are JSON carried inside
    // strings, so their quotes are escaped once more on the wire: {"p":"a"} becomes
    // "{\"p\":\"a\"}". isError is written even when it is false, and an empty text is kept.
    const IdeAiTurn turn(
        IdeAiPurpose::agent, QString(),
        {IdeAiMessage(true, {IdeAiTextPart{QStringLiteral("t")},
                             IdeAiToolUsePart{QStringLiteral("u1"), QStringLiteral("read"), QStringLiteral(R"({"p":"a"})")}}),
         IdeAiMessage(false, {IdeAiToolResultPart{QStringLiteral("u1"), QStringLiteral("out"), true},
                              IdeAiToolResultPart{QStringLiteral("u2"), QString(), false}})},
        {IdeAiTool{QStringLiteral("read"), QStringLiteral("reads"), QStringLiteral(R"({"type":"object"})")}});
    EXPECT_EQ(dumpJson(turn.toJson()),
              QByteArray(R"({"purpose":"agent","system":"","messages":[)"
                         R"({"role":"assistant","parts":[{"kind":"text","text":"t"},)"
                         R"({"kind":"tool_use","toolUseId":"u1","toolName":"read","inputJson":"{\"p\":\"a\"}"}]},)"
                         R"({"role":"user","parts":[{"kind":"tool_result","toolUseId":"u1","text":"out","isError":true},)"
                         R"({"kind":"tool_result","toolUseId":"u2","text":"","isError":false}]}],)"
                         R"("tools":[{"name":"read","description":"reads","inputSchemaJson":"{\"type\":\"object\"}"}],)"
                         R"("maxOutputTokens":16384})"));
    EXPECT_EQ(turn.maxOutputTokens(), 16384);
}

TEST(IdeAiTurn, ValueEqualityHashAndText)
{
    // Builds a new turn on each call, so the comparisons below can succeed only by content, not by
    // identity.
    auto make = [](QString text) {
        return IdeAiTurn(IdeAiPurpose::agent, QStringLiteral("s"), {IdeAiMessage(false, {IdeAiTextPart{text}})});
    };
    EXPECT_EQ(make(QStringLiteral("a")), make(QStringLiteral("a")));
    EXPECT_NE(make(QStringLiteral("a")), make(QStringLiteral("b")));
    EXPECT_EQ(qHash(make(QStringLiteral("a"))), qHash(make(QStringLiteral("a"))));
    // A part of another kind with the same text is a different part.
    const IdeAiPart text = IdeAiTextPart{QStringLiteral("x")};
    // Here x fills the tool use id and the text stays empty, as the field order in the wire test
    // shows.
    const IdeAiPart result = IdeAiToolResultPart{QStringLiteral("x"), QString(), false};
    EXPECT_NE(text, result);
    // Three insertions leave two elements, since the repeated text part is found again through its
    // hash and equality.
    EXPECT_EQ(QSet<IdeAiPart>({text, result, text}).size(), 2);
    EXPECT_EQ(make(QStringLiteral("a")).toString(),
              QStringLiteral("IdeAiTurn(purpose: IdeAiPurpose.agent, system: s, messages: [IdeAiMessage(assistant: false, "
                             "parts: [IdeAiTextPart(text: a)])], tools: [], maxOutputTokens: 16384)"));
}
