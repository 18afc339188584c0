/*
 * Pins each task status to its integer value, Korean label, text name and membership of the active
 * set. One table drives the checks, with a row's position as the expected value.
 */
#include "agent_team_app/run_engine/team_task_status.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;

TEST(TeamTaskStatus, KeepsTheOrderLabelsAndActiveSet)
{
    const QList<std::tuple<TeamTaskStatus, QString, bool>> table{
        {TeamTaskStatus::queued, QStringLiteral("대기"), true},
        {TeamTaskStatus::preparing, QStringLiteral("준비 중"), true},
        {TeamTaskStatus::running, QStringLiteral("실행 중"), true},
        {TeamTaskStatus::review, QStringLiteral("검토 대기"), false},
        {TeamTaskStatus::completed, QStringLiteral("완료"), false},
        {TeamTaskStatus::failed, QStringLiteral("실패"), false},
        {TeamTaskStatus::cancelled, QStringLiteral("취소됨"), false},
        {TeamTaskStatus::interrupted, QStringLiteral("중단됨"), false},
    };
    // Without this, a status added at the end of the enum would go untested.
    ASSERT_EQ(enumCount<TeamTaskStatus>(), table.size());
    for (int i = 0; i < table.size(); ++i) {
        const auto& [status, text, active] = table.at(i);
        EXPECT_EQ(int(status), i);
        EXPECT_EQ(label(status), text);
        // Only `queued`, `preparing` and `running` are active; `review` and the statuses after it
        // are not.
        EXPECT_EQ(isActive(status), active) << toString(status).toStdString();
        EXPECT_EQ(parseEnum<TeamTaskStatus>(enumName(status)), status);
    }
    // toString() puts the type's name in front, unlike the enumName() that parseEnum() reads back.
    EXPECT_EQ(toString(TeamTaskStatus::review), QStringLiteral("TeamTaskStatus.review"));
    EXPECT_FALSE(parseEnum<TeamTaskStatus>(u"Running"));
}
