/*
 * Checks how two process tables and a map of root pids become one usage row for each root, with
 * memory, CPU percent and the processes counted, and how byte sizes are shown. The tables are
 * built by hand, so pids, parents, CPU times and start marks can be set to the awkward cases:
 * nested roots, parent loops, reused pids and times that go backwards.
 */
#include "agent_team_app/resources/resource_usage.h"

#include <gtest/gtest.h>

using namespace varnel::agent_team_app;

namespace {

// Two calls with the same pid describe the same process unless a different start mark is given,
// because the mark defaults to one shared value.
ResourceProcess usageProcess(qint64 pid, qint64 parent, double cpu, qint64 rss = 1024, QString started = QStringLiteral("t0"))
{
    return ResourceProcess{pid, parent, rss, cpu, started, QStringLiteral("p") + QString::number(pid)};
}

QList<qint64> usagePids(const ResourceUsage& usage)
{
    QList<qint64> pids;
    for (const ResourceProcess& process : usage.processes)
        pids.append(process.pid);
    return pids;
}

} // namespace

TEST(ResourceUsageTest, ATasksDescendantsCountForItsRowAndNotForTheApplication)
{
    // 100 is the program; 200 a task's tool that it started, with a grandchild 201; 300 is a stranger;
    // 400 and 401 are each other's parents.
    const QList<ResourceProcess> before = {usageProcess(100, 1, 10), usageProcess(200, 100, 5), usageProcess(201, 200, 1),
                                           usageProcess(300, 1, 0)};
    // Neither 400 nor 401 leads up to a root, so the climb through parents has to end on the loop
    // and count them nowhere.
    const QList<ResourceProcess> now = {usageProcess(100, 1, 11, 4096), usageProcess(200, 100, 7), usageProcess(201, 200, 2, 2048),
                                        usageProcess(300, 1, 9), usageProcess(400, 401, 1), usageProcess(401, 400, 1)};
    // 200 is a root below another root. The nearest root wins, so 200 and 201 leave the
    // application's row with 100 alone.
    const QHash<qint64, QString> roots = {{100, QStringLiteral("application")}, {200, QStringLiteral("agent-team/r/task-1")}};
    const ResourceUsageList usage = attributeResources(4, now, roots, before, 2.0);
    ASSERT_EQ(usage.size(), 2);
    EXPECT_EQ(usage[0].first, QStringLiteral("application"));
    EXPECT_EQ(usagePids(usage[0].second), QList<qint64>{100});
    EXPECT_EQ(usage[0].second.rssBytes, 4096);
    // (11 - 10) s ÷ 2 s ÷ 4 cores × 100.
    EXPECT_DOUBLE_EQ(*usage[0].second.cpuPercent, 12.5);
    // The roots sit in a QHash, which has no fixed order, yet rows are read by index: the result
    // must come in a definite order.
    EXPECT_EQ(usage[1].first, QStringLiteral("agent-team/r/task-1"));
    EXPECT_EQ(usagePids(usage[1].second), (QList<qint64>{200, 201}));
    EXPECT_EQ(usage[1].second.rssBytes, 1024 + 2048);
    // (7 - 5) + (2 - 1) = 3 s of CPU, over 2 s and 4 cores, is 37.5 percent.
    EXPECT_DOUBLE_EQ(*usage[1].second.cpuPercent, 3.0 / 2.0 / 4 * 100);
}

TEST(ResourceUsageTest, OnlyTheSameProcessWithAGrowingTimeAddsCpu)
{
    const QHash<qint64, QString> roots = {{10, QStringLiteral("a")}, {20, QStringLiteral("b")}, {30, QStringLiteral("c")}};
    // 10's pid was reused by a new process; 20's time went down; 30 alone qualifies.
    const QList<ResourceProcess> before = {usageProcess(10, 1, 1, 1, QStringLiteral("old")), usageProcess(20, 1, 5),
                                           usageProcess(30, 1, 1)};
    const QList<ResourceProcess> now = {usageProcess(10, 1, 3, 1, QStringLiteral("new")), usageProcess(20, 1, 4), usageProcess(30, 1, 2)};
    const ResourceUsageList usage = attributeResources(1, now, roots, before, 1.0);
    ASSERT_EQ(usage.size(), 3);
    // A row without a usable process stays in the list with its CPU unset, which is different from
    // a measured zero.
    EXPECT_EQ(usage[0].second.cpuPercent, std::nullopt);
    EXPECT_EQ(usage[1].second.cpuPercent, std::nullopt);
    // (2 - 1) s over 1 s and 1 core.
    EXPECT_DOUBLE_EQ(*usage[2].second.cpuPercent, 100.0);

    // No interval or no processors: nothing can be computed.
    for (const auto& [cores, elapsed] : QList<std::pair<int, double>>{{1, 0.0}, {0, 1.0}})
        EXPECT_EQ(attributeResources(cores, now, roots, before, elapsed)[2].second.cpuPercent, std::nullopt);
}

// The unit is chosen from the exact byte count, before rounding: 1'073'741'823 is one byte short
// of 2^30, so it shows as 1024.0 MB, and the next byte gives 1.00 GB. Zero is a measured size; an
// unset one has its own text.
TEST(ResourceUsageTest, ResourceBytesSwitchesToGigabytesAtTwoToTheThirty)
{
    const QList<std::pair<std::optional<qint64>, QString>> cases = {
        {1'572'864, QStringLiteral("1.5 MB")},
        {1'073'741'823, QStringLiteral("1024.0 MB")},
        {1'073'741'824, QStringLiteral("1.00 GB")},
        {0, QStringLiteral("0.0 MB")},
        {std::nullopt, QStringLiteral("측정되지 않음")},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(resourceBytes(bytes), text);
}
