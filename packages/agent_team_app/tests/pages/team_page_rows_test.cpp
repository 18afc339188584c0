// The values the agent-team page shows of the engine: a draft's switches, the refused hosts and a
// task card's output tail.
#include "agent_team_app/pages/team_page_rows.h"

#include <gtest/gtest.h>

namespace varnel::agent_team_app {
namespace {

using settings_app::CodingAgent;
using toolchain::BlockedHostReason;

// A tool without login hosts must not carry a login switch even when the caller passes one flag as
// on: availability and value both read false, and the summary leaves login out altogether.
TEST(TeamPageRows, ALoginSwitchExistsOnlyForToolsWithLoginHostsAndStaysOffWithout)
{
    const TeamSwitchesRow opencode = teamSwitchesRow(CodingAgent::opencode, false, true);
    EXPECT_FALSE(opencode.loginAvailable);
    EXPECT_FALSE(opencode.login);
    EXPECT_FALSE(opencode.summary.contains(u"로그인"));

    // The summary is checked by its opening sentences and by the start of the login host list
    // only, so hosts listed after claude.ai can change without breaking this test.
    const TeamSwitchesRow claude = teamSwitchesRow(CodingAgent::claude, true, true);
    EXPECT_TRUE(claude.loginAvailable);
    EXPECT_TRUE(claude.login);
    EXPECT_TRUE(claude.build);
    EXPECT_TRUE(claude.summary.startsWith(u"모델 호출 호스트는 항상 열려 있어요. 빌드·패키지 호스트도 열려요."));
    EXPECT_TRUE(claude.summary.contains(u"로그인·토큰 갱신 호스트(claude.ai"));
}

TEST(TeamPageRows, RefusedHostsShowNewestFirstWithTheirToolReasonAndHint)
{
    // The hosts go in oldest first and the rows come out reversed. The two pub.dev entries share
    // host, port and reason and differ only in the tool, yet they stay two rows because the tool
    // is part of the key.
    const QList<TeamBlockedHost> hosts{
        {QStringLiteral("pub.dev"), BlockedHostReason::notAllowed, 443, QStringLiteral("claude")},
        {QStringLiteral("registry.example"), BlockedHostReason::port, 8443, QStringLiteral("codex+build")},
        {QStringLiteral("pub.dev"), BlockedHostReason::notAllowed, 443, QStringLiteral("blocked")},
    };
    const QList<TeamBlockedHostRow> rows = teamBlockedHostRows(hosts);
    ASSERT_EQ(rows.size(), 3);
    // The source "blocked" names no tool, so the key says null in its place, the title is the bare
    // host and the detail carries no hint about a switch.
    EXPECT_EQ(rows[0], (TeamBlockedHostRow{QStringLiteral("team.blocked.null.pub.dev.notAllowed"), QStringLiteral("pub.dev"),
                                           QStringLiteral("허용 목록에 없어요")}));
    // "codex+build" is reduced to codex for both key and title. The title adds the port here,
    // 8443, while the rows for port 443 leave it out.
    EXPECT_EQ(rows[1], (TeamBlockedHostRow{QStringLiteral("team.blocked.codex.registry.example.port"),
                                           QStringLiteral("Codex · registry.example:8443"),
                                           QStringLiteral("허용되지 않는 포트예요 (80 · 443 만 열려요)")}));
    // Same refusal as the first row, but it came from a known tool, so the detail goes on to say
    // which task switch would open the host.
    EXPECT_EQ(rows[2].key, u"team.blocked.claude.pub.dev.notAllowed");
    EXPECT_EQ(rows[2].title, u"Claude Code · pub.dev");
    EXPECT_EQ(rows[2].detail, u"허용 목록에 없어요 — 패키지 메타데이터·아카이브 — 작업의 「빌드 네트워크 허용」을 켜면 열려요.");
}

TEST(TeamPageRows, ATaskCardShowsTheLastSixThousandCharactersOfItsOutput)
{
    TeamRunSnapshot run;
    run.id = QStringLiteral("1-1");
    TeamTaskSnapshot task;
    task.id = QStringLiteral("task-1");
    task.status = TeamTaskStatus::failed;
    // 10,000 characters go in and the last 6,000 are kept, which drops exactly the 4,000 leading
    // a's. A tail that is off by one would show an a or lose a b.
    task.output = QString(4000, QLatin1Char('a')) + QString(6000, QLatin1Char('b'));
    task.error = QStringLiteral("종료 코드 3");
    const QVariantMap card = teamTaskCard(run, task);
    EXPECT_EQ(card.value(QStringLiteral("output")).toString(), QString(6000, QLatin1Char('b')));
    EXPECT_EQ(card.value(QStringLiteral("status")).toString(), u"실패");
    EXPECT_EQ(card.value(QStringLiteral("statusColour")).value<QColor>(), QColor::fromRgba(0xFFF04452));
    EXPECT_EQ(card.value(QStringLiteral("terminalLabel")).toString(), u"실행 기록 열기");
    EXPECT_EQ(card.value(QStringLiteral("terminalKey")).toString(), u"team.terminal.open.1-1/task-1");
    EXPECT_FALSE(card.value(QStringLiteral("hasEvidence")).toBool());
    // Output below the limit comes back whole, without padding or a cut mark.
    EXPECT_EQ(teamOutputTail(QStringLiteral("short")), u"short");
}

} // namespace
} // namespace varnel::agent_team_app

namespace varnel::agent_team_app {
namespace {

TEST(TeamPageRows, ATaskCardCountsTheEvidenceItemsOfItsTraceAndAnUnreadableTraceCountsNone)
{
    knowledge_graph::KnowledgeTrace trace;
    trace.question = QStringLiteral("결제 흐름");
    trace.evidence = {{.rank = 1, .nodeId = QStringLiteral("a"), .sourceFile = QStringLiteral("docs/pay.md")},
                      {.rank = 2, .nodeId = QStringLiteral("b"), .sourceFile = QStringLiteral("docs/cart.md")}};
    TeamTaskSnapshot task;
    task.id = QStringLiteral("task-1");
    // The task holds its trace as JSON, so the comparison that follows covers the whole round trip
    // through toJson and back.
    task.evidence = trace.toJson();
    EXPECT_EQ(teamTaskTrace(task), trace);
    QVariantMap card = teamTaskCard(TeamRunSnapshot{.id = QStringLiteral("r")}, task);
    EXPECT_TRUE(card.value(QStringLiteral("hasEvidence")).toBool());
    EXPECT_EQ(card.value(QStringLiteral("evidenceCount")).toInt(), 2);
    EXPECT_EQ(card.value(QStringLiteral("evidenceKey")).toString(), u"team.evidence.r.task-1");

    // This evidence is present but cannot be read as a trace. The card's hasEvidence follows
    // presence and its count follows the parsed trace, so it reads true with a count of 0.
    task.evidence = Json{{"version", 99}};
    EXPECT_EQ(teamTaskTrace(task), std::nullopt);
    card = teamTaskCard(TeamRunSnapshot{.id = QStringLiteral("r")}, task);
    EXPECT_TRUE(card.value(QStringLiteral("hasEvidence")).toBool());
    EXPECT_EQ(card.value(QStringLiteral("evidenceCount")).toInt(), 0);
}

} // namespace
} // namespace varnel::agent_team_app
