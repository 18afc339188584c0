/*
 * Exercises the board's filters, groups and row opening on the model alone, without a scene. Menu
 * entries are driven through their own callbacks, as a click would do, and the results are read
 * back as values, counts and freshly built menus. The tests share one set of four sessions in two
 * projects.
 */
#include "renewal_app/board/renewal_board_content_model.h"

#include "renewal_app/tests/sessions/renewal_session_fixture.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using testing::session;
using vexa_kit::MenuItemRecord;

// A leading star marks an entry that is selected or checked, so one string list shows both the
// labels and the choice.
QStringList labelsOf(const QList<MenuItemRecord>& items)
{
    QStringList labels;
    for (const MenuItemRecord& item : items)
        labels << (item.selected || item.checked ? u'*' + item.label : item.label);
    return labels;
}

// Three sessions belong to shop and one to blog; only sessions 1 and 3 name an agent. The expected
// counts below rest on this.
QList<RenewalSession> contentFixture()
{
    return {session("/w/shop", "1", "실행 중", "Codex"), session("/w/blog", "2", "반영됨"), session("/w/shop", "3", "완료", "Claude"),
            session("/w/shop", "4", "검토 대기")};
}

TEST(RenewalBoardContentModel, FilterMenusOfferEveryChoiceAndSetTheFilters)
{
    RenewalBoardContentModel model;
    model.setSessions(contentFixture());
    EXPECT_EQ(labelsOf(model.projectMenuItems()), (QStringList{"모든 앱", "shop", "blog"}));
    EXPECT_EQ(labelsOf(model.statusMenuItems()),
              (QStringList{"모든 상태", "대기", "진행 중", "확인 대기", "멈춤", "실패", "완료", "반영됨"}));
    EXPECT_EQ(model.projectValue(), "전체");
    EXPECT_EQ(model.countText(), "4개 세션");

    // Entry 0 clears the filter, so the projects start at index 1, in the order in which the
    // sessions first name them.
    model.projectMenuItems()[1].onSelected();
    EXPECT_EQ(model.projectValue(), "shop");
    EXPECT_TRUE(model.projectActive());
    EXPECT_EQ(labelsOf(model.projectMenuItems()), (QStringList{"모든 앱", "*shop", "blog"}));
    EXPECT_EQ(model.countText(), "3개 세션");

    const QList<MenuItemRecord> agents = model.agentMenuItems();
    ASSERT_EQ(agents.size(), 3);
    EXPECT_EQ(agents[1].kind, vexa_core::CoreMenuItemKind::checkbox);
    // Claude is ticked before Codex and the value reads Claude first, while the menu keeps Codex
    // ahead of Claude.
    agents[2].onChanged(true);
    // The menu is fetched again because the earlier list is a copy from before Claude was ticked.
    model.agentMenuItems()[1].onChanged(true);
    EXPECT_EQ(model.agentValue(), "Claude · Codex");
    EXPECT_EQ(labelsOf(model.agentMenuItems()), (QStringList{"모든 에이전트", "*Codex", "*Claude"}));
    model.agentMenuItems()[2].onChanged(false);
    EXPECT_EQ(model.agentValue(), "Codex");

    model.statusMenuItems()[2].onSelected();
    EXPECT_EQ(model.statusValue(), "진행 중");
    // Shop, Codex and 진행 중 together leave only session 1.
    EXPECT_EQ(model.visibleCount(), 1);

    // A filter whose app vanished is ignored.
    model.setSessions({session("/w/blog", "2", "반영됨")});
    EXPECT_EQ(model.projectValue(), "전체");
    EXPECT_EQ(model.agentValue(), "전체");
}

TEST(RenewalBoardContentModel, ResetClearsFiltersAndReportsAnEmptyQuery)
{
    RenewalBoardContentModel model;
    model.setSessions(contentFixture());
    model.setQuery(QStringLiteral("없는 말"));
    model.selectApp(QStringLiteral("/w/shop"));
    model.setAgentSelected(QStringLiteral("Codex"), true);
    model.selectStatus(QStringLiteral("완료"));
    // The query alone matches no session, whatever the other three filters let through.
    EXPECT_EQ(model.visibleCount(), 0);
    QStringList edited;
    QObject::connect(&model, &RenewalBoardContentModel::queryEdited, [&](const QString& text) { edited << text; });
    model.resetFilters();
    // The cleared query must be reported exactly once, as an empty text, so that whoever owns the
    // search field can follow.
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited[0], QString());
    EXPECT_FALSE(model.projectActive() || model.agentActive() || model.statusActive());
    // The window hands the query back.
    model.setQuery({});
    EXPECT_EQ(model.visibleCount(), 4);
}

TEST(RenewalBoardContentModel, GroupsFoldTheirRowsButKeepTheirCountsOverAllSessions)
{
    RenewalBoardContentModel model;
    model.setSessions(contentFixture());
    // Only session 4, which is 검토 대기, falls under this status.
    model.selectStatus(QStringLiteral("확인 대기"));
    QVariantList groups = model.groups();
    ASSERT_EQ(groups.size(), 1);
    QVariantMap shop = groups[0].toMap();
    // The count ignores the status filter: session 3 is done out of shop's three sessions,
    // although only session 4 is listed.
    EXPECT_EQ(shop["label"].toString(), "shop, 1 / 3 완료");
    EXPECT_EQ(shop["doneText"].toString(), "1 / 3 완료");
    EXPECT_EQ(shop["rows"].value<QList<QObject*>>().size(), 1);
    EXPECT_FALSE(shop["collapsed"].toBool());

    model.toggleGroup(QStringLiteral("/w/shop"));
    shop = model.groups()[0].toMap();
    EXPECT_TRUE(shop["collapsed"].toBool());
    EXPECT_TRUE(shop["rows"].value<QList<QObject*>>().isEmpty());
    model.selectStatus({});
    EXPECT_TRUE(model.groups()[0].toMap()["collapsed"].toBool()) << "folds outlive filter changes";
}

TEST(RenewalBoardContentModel, OpeningARowRunsTheWindowsOpenWithThatSession)
{
    RenewalBoardContentModel model;
    model.setSessions(contentFixture());
    QStringList opened;
    model.setOnOpen([&](const RenewalSession& s) { opened << s.id; });
    // With no filter set the visible list keeps the session order, so index 2 is the session with
    // id 3.
    model.open(model.visibleSessions()[2]);
    EXPECT_EQ(opened, QStringList{"3"});
}

} // namespace
} // namespace varnel::renewal_app
