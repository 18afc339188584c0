/*
 * Pins the Korean labels of the checks and the numeric place of some states and reasons, so that
 * moving an enum value, or inserting one before them, fails here.
 */
#include "agent_team_app/run_engine/team_check.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;

TEST(TeamCheck, KeepsOrdersAndLabels)
{
    EXPECT_EQ(label(TeamCheck::analyze), QStringLiteral("정적 분석"));
    EXPECT_EQ(label(TeamCheck::unit), QStringLiteral("단위 테스트"));
    EXPECT_EQ(label(TeamCheck::golden), QStringLiteral("골든 테스트"));
    EXPECT_EQ(label(TeamCheck::integration), QStringLiteral("통합 테스트"));
    EXPECT_EQ(enumCount<TeamCheckState>(), 9);
    EXPECT_EQ(int(TeamCheckState::interrupted), 8);
    EXPECT_EQ(int(TeamCheckReason::outputLimit), 10);
    EXPECT_EQ(parseEnum<TeamCheckReason>(u"pinnedSdkUnavailable"), TeamCheckReason::pinnedSdkUnavailable);
}
