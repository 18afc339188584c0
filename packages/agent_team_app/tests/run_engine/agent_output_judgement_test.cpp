/*
 * Checks how a coding agent's finished run is judged from its output and exit code, and how that
 * output is cut down for display. The judgement yields an error text, or nullopt when the run
 * counts as completed, and each provider has its own form of output. The display side strips
 * terminal control codes and keeps the end of long text.
 */
#include "agent_team_app/run_engine/agent_output_judgement.h"

#include <QList>
#include <gtest/gtest.h>

using namespace varnel::agent_team_app;
using varnel::settings_app::CodingAgent;

namespace {

TEST(AgentOutputJudgement, FirstRuleThatApplies)
{
    const QString noJson = QStringLiteral("에이전트 JSON 결과를 확인할 수 없습니다.");
    const QString refused = QStringLiteral("에이전트 오류 또는 권한 거부가 발생했습니다. 출력을 확인하세요.");
    const QString noResult = QStringLiteral("에이전트 최종 결과를 확인할 수 없습니다.");
    const QString reported = QStringLiteral("에이전트가 오류를 보고했습니다. 출력을 확인하세요.");
    const QString unfinished = QStringLiteral("에이전트 완료 이벤트가 없습니다.");
    struct Case {
        CodingAgent provider;
        const char* output;
        int exitCode;
        std::optional<QString> expected;
    };
    // A non-zero exit code counts even when the output reports success. Claude's output must be
    // one JSON object as a whole, so an array or a leading noise line is refused. The other two
    // are read line by line, with \n, \r\n or \r as the break, and lines that are no JSON object
    // are passed over. For codex an error wins even after turn.completed. For opencode the last
    // step must have finished with reason "stop": a step_start after it reopens the run.
    const QList<Case> cases = {
        {CodingAgent::claude, R"({"type":"result","is_error":false,"permission_denials":[]})", 0, std::nullopt},
        {CodingAgent::claude, R"({"type":"result","is_error":false,"permission_denials":[]})", 3, QStringLiteral("에이전트 종료 코드: 3")},
        {CodingAgent::codex, "{\"type\":\"turn.completed\"}\n", -15, QStringLiteral("에이전트 종료 코드: -15")},
        {CodingAgent::claude, R"([{"type":"result"}])", 0, noJson},
        {CodingAgent::claude, "noise\n{\"type\":\"result\"}", 0, noJson},
        {CodingAgent::claude, R"({"type":"result","is_error":true})", 0, refused},
        {CodingAgent::claude, R"({"type":"result","permission_denials":[{"tool":"Bash"}]})", 0, refused},
        {CodingAgent::claude, R"({"type":"assistant"})", 0, noResult},
        {CodingAgent::codex, "{\"type\":\"turn.started\"}\nprogress\n{\"type\":\"turn.completed\"}\n", 0, std::nullopt},
        {CodingAgent::codex, "{\"type\":\"turn.completed\"}\n{\"type\":\"error\",\"message\":\"x\"}\n", 0, reported},
        {CodingAgent::codex, "{\"type\":\"turn.failed\"}", 0, reported},
        {CodingAgent::codex, "{\"type\":\"turn.started\"}\n[1,2]\n", 0, unfinished},
        {CodingAgent::codex, "{\"type\":\"turn.started\"}\r\n{\"type\":\"turn.completed\"}\r\n", 0, std::nullopt},
        {CodingAgent::codex, "{\"type\":\"turn.started\"}\r{\"type\":\"turn.completed\"}", 0, std::nullopt},
        {CodingAgent::opencode, "{\"type\":\"step_start\"}\n{\"type\":\"step_finish\",\"part\":{\"reason\":\"stop\"}}\n", 0, std::nullopt},
        {CodingAgent::opencode,
         "{\"type\":\"step_finish\",\"part\":{\"reason\":\"stop\"}}\n{\"type\":\"step_start\"}\n{\"type\":\"text\"}\n", 0, unfinished},
        {CodingAgent::opencode, "{\"type\":\"step_finish\",\"part\":{\"reason\":\"tool-calls\"}}\n", 0, unfinished},
        {CodingAgent::opencode, "{\"type\":\"step_finish\",\"part\":\"stop\"}\n", 0, unfinished},
        {CodingAgent::opencode, "", 0, unfinished},
    };
    int row = 0;
    for (const Case& c : cases)
        EXPECT_EQ(agentResultError(c.provider, QString::fromUtf8(c.output), c.exitCode), c.expected) << "row " << row++;
}

TEST(AgentOutputJudgement, BoundedDropsEscapesAndKeepsTheTail)
{
    // Tab, \r and \n stay, while escapes and the bell go. The literal is split after \x07 because
    // the "be" of "bell" would otherwise be read as more hex digits.
    EXPECT_EQ(boundedAgentOutput(QStringLiteral("\x1B[1;31m빨강\x1B[0m\ttab\r\n\x07" "bell\x1B[?25l")), QStringLiteral("빨강\ttab\r\nbell"));
    // 70,000 characters of text with escapes and control characters between them.
    QString noisy;
    QString plain;
    for (int i = 0; i < 70000; ++i) {
        if (i % 100 == 0)
            noisy += QStringLiteral("\x1B[32m\x01");
        // The letters cycle, so a tail cut at a slightly wrong place does not compare equal.
        const QChar c(u'a' + i % 26);
        noisy += c;
        plain += c;
    }
    const QString shown = boundedAgentOutput(noisy);
    // The limit counts cleaned characters. Cutting the raw text first would return fewer than
    // maxShownOutput, since the 700 inserted codes would use up part of it.
    EXPECT_EQ(shown, plain.right(maxShownOutput));
    const QString text = QString(70000, QLatin1Char('a')) + QStringLiteral("end");
    EXPECT_EQ(boundedAgentOutput(text), text.right(maxShownOutput));
    // The cut is made at the front, so the last words of the output survive.
    EXPECT_TRUE(boundedAgentOutput(text).endsWith(QStringLiteral("aend")));
}

} // namespace
