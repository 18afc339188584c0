/*
 * Checks the Korean text that tells a user what a network policy opens. The text starts with a
 * fixed sentence about model hosts, and what follows depends on the build and login switches.
 */
#include "agent_team_app/run_engine/team_network_switches.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;

TEST(TeamNetworkSwitches, SummarySaysWhatThePolicyOpens)
{
    const QString always = QStringLiteral("모델 호출 호스트는 항상 열려 있어요.");
    const QString closed = (TeamNetworkSwitches::summary(core::AgentNetworkPolicy{.cli = core::AgentCli::codex}));
    ASSERT_TRUE(closed.startsWith(always + QLatin1Char(' ')));
    // Skips the fixed sentence and the space after it, leaving what is said while build hosts are
    // closed.
    const QString blockedSentence = closed.mid(always.size() + 1);
    EXPECT_TRUE(blockedSentence.endsWith(QStringLiteral("실패할 수 있어요.")));
    EXPECT_EQ(blockedSentence.count(QStringLiteral(". ")), 0) << "one sentence";

    const QString open = TeamNetworkSwitches::summary(
        core::AgentNetworkPolicy{.cli = core::AgentCli::claude, .buildHostsAllowed = true, .loginAllowed = true});
    EXPECT_EQ(open, always + QStringLiteral(" 빌드·패키지 호스트도 열려요. 업로드가 가능한 호스트(storage.googleapis.com · github.com · "
                                            "api.github.com)도 함께 열리니 신뢰하는 저장소에서만 켜세요. 로그인·토큰 갱신 호스트(claude.ai "
                                            "· platform.claude.com · console.anthropic.com)도 열려요."));
    const QString loginOnly =
        TeamNetworkSwitches::summary(core::AgentNetworkPolicy{.cli = core::AgentCli::codex, .loginAllowed = true});
    // Login adds its sentence after the closed text instead of replacing it, because the build
    // hosts are still closed here.
    EXPECT_EQ(loginOnly, closed + QStringLiteral(" 로그인·토큰 갱신 호스트(auth.openai.com)도 열려요."));
}
