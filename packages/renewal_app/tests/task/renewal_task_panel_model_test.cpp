/*
 * Checks how the task panel's model turns a flat list of sessions into groups by project, under a
 * filter and with folded groups. The total stays that of the whole list, whatever the filter or
 * folding hides.
 */
#include "renewal_app/task/renewal_task_panel_model.h"

#include "renewal_app/tests/sessions/renewal_session_fixture.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using testing::session;

// Writes each group as "name(count):id,id", so a single comparison covers the order of groups,
// their counts and their visible rows.
QStringList groupShapeOf(const QVariantList& groups)
{
    QStringList shape;
    for (const QVariant& value : groups) {
        const QVariantMap group = value.toMap();
        QStringList rows;
        for (QObject* row : group["rows"].value<QList<QObject*>>())
            rows << qobject_cast<RenewalSessionItem*>(row)->id();
        shape << group["name"].toString() + u'(' + group["count"].toString() + u')' + u':' + rows.join(u',');
    }
    return shape;
}

TEST(RenewalTaskPanelModel, FiltersGroupAndFoldRowsWhileTheHeaderCountsEverything)
{
    RenewalTaskPanelModel model;
    model.setSessions({session("/w/shop", "1", "실행 중"), session("/w/blog", "2", "검토 대기"), session("/w/shop", "3", "중단됨"),
                       session("/w/shop", "4", "대기")});
    EXPECT_EQ(model.totalCount(), 4);
    EXPECT_EQ(groupShapeOf(model.groups()), (QStringList{"shop(3):1,3,4", "blog(1):2"}));
    model.setFilter(1);
    EXPECT_EQ(groupShapeOf(model.groups()), (QStringList{"shop(1):1"}));
    // Filter 2 leaves sessions 2 and 3. Session 2 now comes first, so its group blog moves ahead
    // of shop.
    model.setFilter(2);
    EXPECT_EQ(groupShapeOf(model.groups()), (QStringList{"blog(1):2", "shop(1):3"}));

    // Folding goes by the project's path, so it outlasts the change of filter below: shop then
    // counts 3 but still lists no row.
    model.toggleGroup(QStringLiteral("/w/shop"));
    EXPECT_EQ(groupShapeOf(model.groups()), (QStringList{"blog(1):2", "shop(1):"})) << "a folded group keeps its header and count";
    model.setFilter(0);
    EXPECT_EQ(groupShapeOf(model.groups()), (QStringList{"shop(3):", "blog(1):2"}));
    EXPECT_EQ(model.totalCount(), 4);
}

TEST(RenewalTaskPanelModel, EmptyTextsDependOnTheFilter)
{
    RenewalTaskPanelModel model;
    model.setSessions({session("/w/shop", "1", "완료")});
    model.setFilter(1);
    EXPECT_TRUE(model.groups().isEmpty());
    EXPECT_EQ(model.emptyText(), "해당 상태의 작업이 없습니다.");
    EXPECT_EQ(model.totalCount(), 1);
    // With no filter and no sessions the text invites the user to start a task instead of naming a
    // status.
    model.setSessions({});
    model.setFilter(0);
    EXPECT_EQ(model.emptyText(), "아직 작업이 없습니다.\n새 작업을 시작해 보세요.");
}

} // namespace
} // namespace varnel::renewal_app
