/*
 * Checks the figures at the top of the resource window as pure results: inputs go in, three cards
 * come out, and a flag chooses between the process view and the clean-up view. The tests follow
 * the inputs from nothing measured to fully measured, and pin the values at which a card changes
 * colour. Two helpers are tested on their own: the sum of folder sizes without double counting,
 * and the points of a sparkline.
 */
#include "agent_team_app/resources/resource_overview_cards.h"

#include <gtest/gtest.h>

using namespace varnel::agent_team_app;

namespace {

constexpr qint64 gib = qint64(1) << 30;

// The path also serves as the group, since only the folder matters for adding up sizes.
ResourceWorkspace sizedRow(const QString& id, const QString& path)
{
    ResourceWorkspace row;
    row.id = id;
    row.groupPath = path;
    row.path = path;
    return row;
}

// A complete reading with round figures: 10 GiB of memory, and 10 of 100 GiB free on the volume.
// The application is the only usage entry, so the CPU and memory cards show exactly its values.
ResourceOverviewInputs sampled(std::optional<double> cpu)
{
    ResourceOverviewInputs inputs;
    inputs.cores = 8;
    inputs.sampled = true;
    inputs.capacityChecked = true;
    inputs.capacity = {10 * gib, 100 * gib, 10 * gib};
    inputs.usage = {{QStringLiteral("application"), ResourceUsage{{}, gib, cpu}}};
    inputs.cpuHistory = {10, 20};
    inputs.memoryHistory = {1, 2};
    return inputs;
}

} // namespace

TEST(ResourceOverviewCards, BeforeTheFirstSampleTheCardsAreMeasuring)
{
    // Everything but the core count is left at its default, which stands for the time before any
    // answer has come.
    ResourceOverviewInputs inputs;
    inputs.cores = 4;
    QList<ResourceMetricCard> cards = resourceOverviewCards(inputs, false);
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0].value, QStringLiteral("측정 중"));
    EXPECT_EQ(cards[0].subtitle, QStringLiteral("전체 4코어 용량 기준"));
    EXPECT_EQ(cards[1].value, QStringLiteral("측정 중"));
    EXPECT_EQ(cards[1].subtitle, QStringLiteral("RSS 합계 · 공유 메모리 포함"));
    EXPECT_EQ(cards[2].value, QStringLiteral("측정 중"));
    EXPECT_EQ(cards[2].subtitle, QStringLiteral("Varnel가 실행된 볼륨"));

    // The capacity read ended without the volume's sizes.
    inputs.capacityChecked = true;
    // Once the read has ended, missing sizes are final, so the text changes from "measuring" to
    // "cannot be determined".
    EXPECT_EQ(resourceOverviewCards(inputs, false)[2].value, QStringLiteral("확인 불가"));
    // Unknown memory must not hold back the disk card, which needs only the other two values.
    inputs.capacity = {std::nullopt, 100 * gib, 10 * gib};
    cards = resourceOverviewCards(inputs, false);
    EXPECT_EQ(cards[2].value, QStringLiteral("10.00 GB 여유"));
    EXPECT_EQ(cards[2].subtitle, QStringLiteral("전체 100.00 GB"));
}

TEST(ResourceOverviewCards, ValuesAndColoursFollowTheThresholds)
{
    struct Case {
        double cpu;
        qint64 diskFree;
        QColor cpuColour;
        QColor diskColour;
    };
    // The pairs sit on either side of each limit. 75.0% CPU and 10 of 100 GiB free are already
    // red; 74.9% and 11 GiB are still blue.
    for (const Case& c : {Case{75.0, 10 * gib, resourceRed, resourceRed}, Case{74.9, 11 * gib, resourceBlue, resourceBlue}}) {
        ResourceOverviewInputs inputs = sampled(c.cpu);
        inputs.capacity.diskFreeBytes = c.diskFree;
        const QList<ResourceMetricCard> cards = resourceOverviewCards(inputs, false);
        EXPECT_EQ(cards[0].colour, c.cpuColour) << c.cpu;
        EXPECT_EQ(cards[2].colour, c.diskColour) << c.diskFree;
        EXPECT_EQ(cards[0].fraction, c.cpu / 100);
    }
    const QList<ResourceMetricCard> cards = resourceOverviewCards(sampled(12.34), false);
    EXPECT_EQ(cards[0].value, QStringLiteral("12.3%"));
    EXPECT_EQ(cards[0].history, (QList<double>{10, 20}));
    EXPECT_EQ(cards[1].value, QStringLiteral("1.00 GB"));
    EXPECT_EQ(cards[1].subtitle, QStringLiteral("전체 10.00 GB 중 10.0%"));
    EXPECT_EQ(cards[1].colour, resourceGreen);
    // The disk bar shows the used part: (100 - 10) / 100 = 0.9.
    EXPECT_EQ(cards[2].fraction, 0.9);
}

TEST(ResourceOverviewCards, AWorktreeInsideAMeasuredProjectIsNotCountedTwice)
{
    const QList<ResourceWorkspace> rows = {sizedRow(QStringLiteral("project"), QStringLiteral("/home/me/shop")),
                                           sizedRow(QStringLiteral("task"), QStringLiteral("/home/me/shop/.team/worktrees/task-1")),
                                           sizedRow(QStringLiteral("open"), QStringLiteral("/home/me/shop/")),
                                           sizedRow(QStringLiteral("sibling"), QStringLiteral("/home/me/shopping"))};
    QHash<QString, qint64> sizes = {{QStringLiteral("project"), 10 * gib}, {QStringLiteral("task"), 2 * gib}};
    // The task's 2 GiB lie inside the project's folder and are already part of its 10.
    EXPECT_EQ(resourceSizeOf(rows, sizes), 10 * gib);
    // A later row of the same folder replaces the earlier one; a folder that merely starts alike counts.
    sizes.insert(QStringLiteral("open"), 11 * gib);
    // "/home/me/shop/" is the same folder as "/home/me/shop", so its 11 replaces the 10.
    // "/home/me/shopping" shares the first letters but is no subfolder, so it adds 1, which makes
    // 12.
    sizes.insert(QStringLiteral("sibling"), gib);
    EXPECT_EQ(resourceSizeOf(rows, sizes), 12 * gib);
    // Only the worktree measured: it counts.
    EXPECT_EQ(resourceSizeOf(rows, {{QStringLiteral("task"), 2 * gib}}), 2 * gib);
}

TEST(ResourceOverviewCards, TheCleanupCardsWaitForTheDiskScan)
{
    ResourceOverviewInputs inputs = sampled(80);
    inputs.rows = {sizedRow(QStringLiteral("project"), QStringLiteral("/p")), sizedRow(QStringLiteral("task"), QStringLiteral("/p/w/t"))};
    inputs.eligible = [](const ResourceWorkspace& row) { return row.id == QLatin1String("task"); };
    // The checks ran, nothing was measured.
    inputs.scanned = {QStringLiteral("project"), QStringLiteral("task")};
    QList<ResourceMetricCard> cards = resourceOverviewCards(inputs, true);
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0].title, QStringLiteral("스캔한 워크스페이스"));
    EXPECT_EQ(cards[0].value, QStringLiteral("스캔 전"));
    EXPECT_EQ(cards[0].subtitle, QStringLiteral("0/2개 크기 확인"));
    EXPECT_EQ(cards[0].colour, resourceRed);
    EXPECT_EQ(cards[1].value, QStringLiteral("디스크 스캔 전"));
    EXPECT_EQ(cards[1].subtitle, QStringLiteral("0개 · 브랜치와 커밋 유지"));
    EXPECT_EQ(cards[2].title, QStringLiteral("디스크 · 현재 볼륨"));

    inputs.sizes = {{QStringLiteral("project"), 10 * gib}, {QStringLiteral("task"), 2 * gib}};
    cards = resourceOverviewCards(inputs, true);
    // The worktree lies inside the project, so the total stays at 10. The second card adds up only
    // deletable rows, where the task counts with its own 2 GiB.
    EXPECT_EQ(cards[0].value, QStringLiteral("10.00 GB"));
    EXPECT_EQ(cards[0].subtitle, QStringLiteral("2/2개 크기 확인"));
    EXPECT_EQ(cards[1].value, QStringLiteral("2.00 GB"));
    EXPECT_EQ(cards[1].subtitle, QStringLiteral("1개 · 브랜치와 커밋 유지"));
    EXPECT_EQ(cards[1].colour, resourceGreen);
}

TEST(ResourceOverviewCards, SparklinePoints)
{
    EXPECT_TRUE(resourceSparklinePoints({}, 64, 24).isEmpty());
    // One value makes no line, so fewer than two give no points.
    EXPECT_TRUE(resourceSparklinePoints({5}, 64, 24).isEmpty());
    // Two equal values: one straight line across the box.
    EXPECT_EQ(resourceSparklinePoints({3, 3}, 64, 24), (QList<QPointF>{{0, 2}, {64, 2}}));
    // Light load is drawn against a top of 1, near the bottom.
    EXPECT_EQ(resourceSparklinePoints({0, 0.5, 1}, 64, 24), (QList<QPointF>{{0, 24}, {32, 13}, {64, 2}}));
    // The points are spread evenly over the width, and y = height - value / top * (height - 2),
    // where top is the largest value but at least 1. Here 12 - 0.1 * 10 = 11 and 12 - 0.2 * 10 =
    // 10.
    EXPECT_EQ(resourceSparklinePoints({0.1, 0.2}, 10, 12), (QList<QPointF>{{0, 11}, {10, 10}}));
    // Above 1 the largest value sets the top, so 40 reaches y = 2 and 10 gives 12 - 0.25 * 10 =
    // 9.5. The 2 points kept free above hold for each height.
    EXPECT_EQ(resourceSparklinePoints({10, 40}, 10, 12), (QList<QPointF>{{0, 9.5}, {10, 2}}));
}
