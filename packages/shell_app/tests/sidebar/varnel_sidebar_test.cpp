#include "shell_app/sidebar/varnel_sidebar.h"

#include "base/testing/fake_time.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::shell_app;

namespace {

// The clock at a fixed local time: 2026-03-18 10:30 wherever the tests run.
varnel::testing::FakeTime fixedNoon()
{
    const QDateTime now(QDate(2026, 3, 18), QTime(10, 30), Qt::LocalTime);
    return varnel::testing::FakeTime(timestampFromEpochMicros(now.toMSecsSinceEpoch() * 1000));
}

QDateTime local(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::LocalTime);
}

QStringList groupTitles(const VarnelSidebarPlan& plan)
{
    QStringList out;
    for (const VarnelSidebarGroup& g : plan.groups)
        out.append(g.title);
    return out;
}

QStringList keysOf(const VarnelSidebarGroup& group)
{
    QStringList out;
    for (const VarnelSidebarRow& r : group.rows)
        out.append(r.key);
    return out;
}

VarnelSidebarInputs dated()
{
    VarnelSidebarInputs in;
    in.conversations = {{QStringLiteral("undated"), std::nullopt, QStringLiteral("no time")},
        {QStringLiteral("yesterday"), QStringLiteral("진행 중"), QStringLiteral("login page")},
        {QStringLiteral("midnight"), QStringLiteral("완료"), QStringLiteral("checkout")},
        {QStringLiteral("old"), std::nullopt, QStringLiteral("Old Login flow")},
        {QStringLiteral("weekEdge"), std::nullopt, QStringLiteral("week edge")}};
    in.times = {{QStringLiteral("yesterday"), local(3, 17, 23, 59)}, {QStringLiteral("midnight"), local(3, 18, 0, 0)},
        {QStringLiteral("old"), local(3, 10, 23, 59)}, {QStringLiteral("weekEdge"), local(3, 11, 0, 0)}};
    in.selectedKey = QStringLiteral("midnight");
    return in;
}

} // namespace

TEST(VarnelSidebarTest, GroupsByLocalAgeWithUndatedLast)
{
    varnel::testing::FakeTime clock = fixedNoon();
    VarnelSidebarState state(clock);
    const VarnelSidebarPlan plan = state.plan(dated());
    EXPECT_EQ(groupTitles(plan), (QStringList{QStringLiteral("오늘"), QStringLiteral("지난 7일"),
                                     QStringLiteral("이전 대화"), QStringLiteral("대화")}));
    EXPECT_EQ(keysOf(plan.groups[0]), QStringList{QStringLiteral("midnight")});
    // Seven calendar days back starts at that day's midnight.
    EXPECT_EQ(keysOf(plan.groups[1]), (QStringList{QStringLiteral("yesterday"), QStringLiteral("weekEdge")}));
    EXPECT_EQ(keysOf(plan.groups[2]), QStringList{QStringLiteral("old")});
    EXPECT_EQ(keysOf(plan.groups[3]), QStringList{QStringLiteral("undated")});
    EXPECT_TRUE(plan.emptyText.isEmpty());
    EXPECT_EQ(plan.gapBetweenGroups, 16);
}

TEST(VarnelSidebarTest, RowsCarryKeySelectionAndStatus)
{
    varnel::testing::FakeTime clock = fixedNoon();
    const VarnelSidebarPlan plan = VarnelSidebarState(clock).plan(dated());
    const VarnelSidebarRow& today = plan.groups[0].rows[0];
    EXPECT_TRUE(today.selected);
    EXPECT_FALSE(today.busy);
    EXPECT_EQ(today.statusText, QStringLiteral("완료"));
    const VarnelSidebarRow& busy = plan.groups[1].rows[0];
    EXPECT_FALSE(busy.selected);
    EXPECT_TRUE(busy.busy);
    EXPECT_EQ(busy.statusText, QStringLiteral("진행 중"));
    EXPECT_EQ(varnelSidebarRowKey(QStringLiteral("a1")), QStringLiteral("varnel.sidebar.session.a1"));
}

TEST(VarnelSidebarTest, QueryIsTrimmedAndCaseBlind)
{
    varnel::testing::FakeTime clock = fixedNoon();
    VarnelSidebarState state(clock);
    state.toggleSearch();
    state.setQuery(QStringLiteral(" Login "));
    const VarnelSidebarPlan plan = state.plan(dated());
    EXPECT_EQ(groupTitles(plan), (QStringList{QStringLiteral("지난 7일"), QStringLiteral("이전 대화")}));
    EXPECT_EQ(plan.groups[0].rows[0].title, QStringLiteral("login page"));
}

TEST(VarnelSidebarTest, ClosingTheSearchClearsQueryAndRestoresTheList)
{
    varnel::testing::FakeTime clock = fixedNoon();
    VarnelSidebarState state(clock);
    int focusRequests = 0;
    QObject::connect(&state, &VarnelSidebarState::focusSearchRequested, [&focusRequests] { ++focusRequests; });
    state.toggleSearch();
    EXPECT_TRUE(state.plan(dated()).searchOpen);
    EXPECT_EQ(focusRequests, 1);
    state.setQuery(QStringLiteral("nothing matches"));
    EXPECT_EQ(state.plan(dated()).emptyText, QStringLiteral("검색 결과가 없습니다"));
    state.toggleSearch();
    EXPECT_FALSE(state.searchOpen());
    EXPECT_TRUE(state.query().isEmpty());
    EXPECT_EQ(focusRequests, 1);
    EXPECT_EQ(state.plan(dated()).groups.size(), 4);
}

TEST(VarnelSidebarTest, NoConversationsWinsOverAQuery)
{
    varnel::testing::FakeTime clock = fixedNoon();
    VarnelSidebarState state(clock);
    state.toggleSearch();
    state.setQuery(QStringLiteral("x"));
    const VarnelSidebarPlan plan = state.plan({});
    EXPECT_EQ(plan.emptyText, QStringLiteral("아직 대화가 없습니다"));
    EXPECT_TRUE(plan.groups.isEmpty());
}
