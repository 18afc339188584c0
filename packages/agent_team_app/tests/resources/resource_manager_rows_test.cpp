/*
 * Checks the pure functions behind the resource manager's rows: text for CPU and time, filtering
 * and ordering, grouping with summed usage, and the wording of status lines and questions. The
 * tests pass plain values in and compare the returned text or row ids, so no window, monitor or
 * process is involved. Filtering, grouping and the questions share the constant rows below, where
 * list order and project order differ on purpose. The expected strings are the exact Korean text
 * the user reads, so a change of wording has to be made here too.
 */
#include "agent_team_app/resources/resource_manager_rows.h"

#include <gtest/gtest.h>

using namespace varnel::agent_team_app;

namespace {

// The path is the group plus the id, so row "a" of /repo/shop gets /repo/shop/a, which the
// deletion question below prints. The detail stays empty unless given; for task rows it holds the
// branch.
ResourceWorkspace listRow(const QString& id, const QString& group, const QString& label, std::optional<QString> detail = std::nullopt)
{
    ResourceWorkspace row;
    row.id = id;
    row.groupPath = group;
    row.label = label;
    row.path = group + QStringLiteral("/") + id;
    row.kindLabel = QStringLiteral("검토");
    row.detail = std::move(detail);
    return row;
}

// An absent CPU means "not known yet", which the tests keep apart from a CPU of 0.
ResourceUsage usageOf(qint64 rss, std::optional<double> cpu) { return ResourceUsage{{}, rss, cpu}; }

QList<QString> idsOf(const QList<ResourceWorkspace>& rows)
{
    QList<QString> ids;
    for (const ResourceWorkspace& row : rows)
        ids.append(row.id);
    return ids;
}

// Four rows over two projects: "a" and "b" in /repo/shop, "c" in /repo/blog, "d" in /repo/shop.
const QList<ResourceWorkspace> listRows = {
    listRow(QStringLiteral("a"), QStringLiteral("/repo/shop"), QStringLiteral("로그인 고치기"), QStringLiteral("varnel/team/1/task-1")),
    listRow(QStringLiteral("b"), QStringLiteral("/repo/shop"), QStringLiteral("결제 화면")),
    listRow(QStringLiteral("c"), QStringLiteral("/repo/blog"), QStringLiteral("글 목록"), QStringLiteral("varnel/team/2/task-3")),
    listRow(QStringLiteral("d"), QStringLiteral("/repo/shop"), QStringLiteral("장바구니")),
};

} // namespace

TEST(ResourceManagerRows, CpuReadsOneDecimalOrADash)
{
    EXPECT_EQ(resourceCpuText(std::nullopt), QStringLiteral("—"));
    EXPECT_EQ(resourceCpuText(12.34), QStringLiteral("12.3%"));
    // Zero is a real reading, so it must not fall back to the dash.
    EXPECT_EQ(resourceCpuText(0), QStringLiteral("0.0%"));
}

TEST(ResourceManagerRows, FiltersAndOrdersAsEachViewAsks)
{
    // Each reading leaves out a different row: "b" has no size, "d" has no usage, and "c" is the
    // one that may not be deleted. "b" has usage but no CPU, which separates an unknown CPU from
    // missing usage.
    const ResourceRowReadings readings{
        {{QStringLiteral("a"), 300}, {QStringLiteral("c"), 900}, {QStringLiteral("d"), 100}},
        {{QStringLiteral("a"), usageOf(50, 1.0)}, {QStringLiteral("b"), usageOf(500, std::nullopt)}, {QStringLiteral("c"), usageOf(10, 40.0)}},
        [](const ResourceWorkspace& row) { return row.id != QLatin1String("c"); }};
    struct Case {
        const char* name;
        ResourceRowFilter filter;
        QList<QString> ids;
    };
    // Rows without a sort keep their list order, as "a", "b", "d" do in the clean-up view. The
    // last case shows that the clean-up options count only in that view: "c" stays although it is
    // not deletable, and "b" comes before "d", whereas sorting by size would give "c", "a", "d",
    // "b".
    const QList<Case> cases = {
        {"the branch of a task row is searched, in any case", {.query = QStringLiteral("VARNEL/TEAM/2"), .cleanupMode = true}, {"c"}},
        {"the group's full path is searched", {.query = QStringLiteral("/repo/shop"), .cleanupMode = true}, {"a", "b", "d"}},
        {"eligible only keeps deletable rows in the clean-up view", {.cleanupMode = true, .eligibleOnly = true}, {"a", "b", "d"}},
        {"by size, largest first and unmeasured last", {.cleanupMode = true, .sortBySize = true}, {"c", "a", "d", "b"}},
        {"the process view orders by memory, rows without usage last", {}, {"b", "a", "c", "d"}},
        {"by CPU an unknown CPU counts below every known one", {.sortKey = ResourceSortKey::cpu}, {"c", "a", "b", "d"}},
        {"by size stays on in the process view, where CPU still decides",
         {.eligibleOnly = true, .sortBySize = true, .sortKey = ResourceSortKey::cpu}, {"c", "a", "b", "d"}},
    };
    for (const Case& c : cases) {
        QList<QString> expected;
        for (const QString& id : c.ids)
            expected.append(id);
        EXPECT_EQ(idsOf(visibleResourceRows(listRows, c.filter, readings)), expected) << c.name;
    }
}

TEST(ResourceManagerRows, GroupsFollowTheirFirstRowAndSumTheirUsage)
{
    // "c" is put first, so /repo/blog leads although /repo/shop has more rows. Inside a group the
    // rows keep the order they came in.
    const QList<ResourceRowGroup> groups = groupResourceRows({listRows[2], listRows[0], listRows[1], listRows[3]});
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].groupPath, QStringLiteral("/repo/blog"));
    EXPECT_EQ(idsOf(groups[1].rows), (QList<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")}));

    const qint64 mib = 1 << 20;
    // Unknown CPU is left out of the sum but its memory still counts: "a" and "b" give 1.5% and 3
    // + 1 = 4.0 MB. A group gets the dash only when no row has a CPU, and "d", absent from the
    // list, reads as having no processes.
    const ResourceUsageList usage = {{QStringLiteral("a"), usageOf(3 * mib, 1.5)}, {QStringLiteral("b"), usageOf(mib, std::nullopt)},
                                     {QStringLiteral("c"), usageOf(mib, std::nullopt)}};
    EXPECT_EQ(resourceGroupUsage(groups[1].rows, usage), QStringLiteral("1.5% CPU · 4.0 MB"));
    EXPECT_EQ(resourceGroupUsage(groups[0].rows, usage), QStringLiteral("— CPU · 1.0 MB"));
    EXPECT_EQ(resourceGroupUsage({listRows[3]}, usage), QStringLiteral("프로세스 없음"));
}

TEST(ResourceManagerRows, TheApplicationRowShowsOnlyWithoutASearchInTheProcessView)
{
    const ResourceUsageList measured = {{QStringLiteral("application"), usageOf(10, 2.0)}};
    EXPECT_TRUE(resourceShowsApplicationRow({}, measured));
    // "Varnel" would match the program's own group; a search hides it all the same.
    EXPECT_FALSE(resourceShowsApplicationRow({.query = QStringLiteral("Varnel")}, measured));
    EXPECT_FALSE(resourceShowsApplicationRow({.cleanupMode = true}, measured));
    // Without a reading for the application there is nothing to show, even in the process view
    // with no search.
    EXPECT_FALSE(resourceShowsApplicationRow({}, {}));
}

TEST(ResourceManagerRows, TheCleanupLinePrefersTheRemovalFailure)
{
    const QHash<QString, QString> removals = {{QStringLiteral("a"), QStringLiteral("삭제 실패")}};
    const QHash<QString, QString> checks = {{QStringLiteral("a"), QStringLiteral("검사 실패")}, {QStringLiteral("b"), QStringLiteral("변경 있음")}};
    // "a" has an entry in both maps, so this line decides which one wins.
    EXPECT_EQ(resourceCleanupStatus(QStringLiteral("a"), removals, checks, true), QStringLiteral("삭제 실패"));
    EXPECT_EQ(resourceCleanupStatus(QStringLiteral("b"), removals, checks, true), QStringLiteral("변경 있음"));
    // "c" has no failure at all, so the last argument picks the text: true for a row that may be
    // removed, false for one not yet checked.
    EXPECT_EQ(resourceCleanupStatus(QStringLiteral("c"), removals, checks, true), QStringLiteral("정리 가능 · 삭제 직전 다시 검사"));
    EXPECT_EQ(resourceCleanupStatus(QStringLiteral("c"), removals, checks, false), QStringLiteral("Git 상태 검사 전"));
}

TEST(ResourceManagerRows, TheQuestionsNameTheRows)
{
    EXPECT_EQ(resourceStopQuestion(listRows[0]),
              (ResourceQuestion{QStringLiteral("실행을 중지할까요?"),
                                QStringLiteral("로그인 고치기\n터미널 프로세스를 종료합니다. 작업 파일과 출력은 유지됩니다."), QStringLiteral("중지")}));
    // The title counts the rows, and the body lists each label with its path, separated by blank
    // lines, ahead of the general warning.
    const ResourceQuestion deletion = resourceDeletionQuestion({listRows[0], listRows[1]});
    EXPECT_EQ(deletion.title, QStringLiteral("워크트리 2개를 정리할까요?"));
    EXPECT_EQ(deletion.body, QStringLiteral("로그인 고치기\n/repo/shop/a\n\n결제 화면\n/repo/shop/b\n\n"
                                            "폴더와 작업 기록을 삭제합니다. 브랜치와 커밋은 남습니다. 실행 중이거나 변경·미추적·무시된 파일이 있는 항목은 삭제하지 않습니다."));
    EXPECT_EQ(deletion.confirmLabel, QStringLiteral("선택 항목 삭제"));
    EXPECT_EQ(resourceSampledText(QTime(9, 5, 7)), QStringLiteral("09:05:07 업데이트"));
    // The trailing slash must not lead to an empty name.
    EXPECT_EQ(resourceBaseName(QStringLiteral("/repo/shop/")), QStringLiteral("shop"));
}
