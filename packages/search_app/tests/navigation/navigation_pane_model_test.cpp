/*
 * Checks the navigation model without a scene: first the free functions that turn a change count
 * into badge and spoken text, then the list of tab maps the model builds, then the path of a
 * press. A press enters selectTab as a string key and leaves through the callback given to
 * setSelectTab, while the model's own tab moves by setTab.
 */
#include "search_app/navigation/navigation_pane_model.h"

#include <QVariantMap>
#include <gtest/gtest.h>

namespace varnel::search_app {
namespace {

struct BadgeCase {
    int count;
    // No value means no badge at all, which is not the same as an empty text.
    std::optional<QString> badge;
    QString label;
};

class NavigationSourceControlBadge : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(NavigationSourceControlBadge, CountsChangesUpTo99AndSaysTheWholeCount)
{
    const BadgeCase& c = GetParam();
    EXPECT_EQ(navigationBadgeText(c.count), c.badge);
    EXPECT_EQ(navigationAccessibleLabel(NavigationTab::sourceControl, c.count), c.label);
    // The other tabs never carry the count.
    EXPECT_EQ(navigationAccessibleLabel(NavigationTab::explore, c.count), navigationTabInfo(NavigationTab::explore).label);
}

// The counts sit on both sides of each switch: 0 and 1 for no badge against a badge, 99 and 100
// for the number against "99+". The label is not capped, so 150 shows "99+" but is still read out
// as 150.
INSTANTIATE_TEST_SUITE_P(Counts, NavigationSourceControlBadge,
                         ::testing::Values(BadgeCase{0, std::nullopt, "소스 제어"},
                                           BadgeCase{1, "1", "소스 제어 — 변경 1개"},
                                           BadgeCase{7, "7", "소스 제어 — 변경 7개"},
                                           BadgeCase{99, "99", "소스 제어 — 변경 99개"},
                                           BadgeCase{100, "99+", "소스 제어 — 변경 100개"},
                                           BadgeCase{150, "99+", "소스 제어 — 변경 150개"}));

TEST(NavigationPaneModel, ListsTheTabsInOrderWithTheCurrentOneMarked)
{
    NavigationPaneModel model;
    model.setTab(NavigationTab::sourceControl);
    model.setChangeCount(7);
    const QVariantList tabs = model.tabs();
    // Fatal on purpose, because the loop indexes three entries and a shorter list would be read
    // past its end.
    ASSERT_EQ(tabs.size(), 3);
    const QStringList keys{"varnel.navigation.tab.explore", "varnel.navigation.tab.source_control", "varnel.navigation.tab.tasks"};
    const QStringList labels{"탐색기", "소스 제어 — 변경 7개", "작업"};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap tab = tabs[i].toMap();
        EXPECT_EQ(tab.value("key").toString(), keys[i]);
        EXPECT_EQ(tab.value("accessibleName").toString(), labels[i]);
        EXPECT_EQ(tab.value("current").toBool(), i == 1);
        EXPECT_FALSE(tab.value("tooltip").toString().isEmpty());
    }
    EXPECT_EQ(tabs[1].toMap().value("tooltip").toString(), "소스 제어");
}

TEST(NavigationPaneModel, HandsTheChosenTabToTheWorkbench)
{
    NavigationPaneModel model;
    QList<NavigationTab> chosen;
    // No callback is set yet, so this press has to be dropped and not replayed later: chosen holds
    // one tasks entry, from the second press.
    model.selectTab("tasks");
    model.setSelectTab([&chosen](NavigationTab tab) { chosen.append(tab); });
    model.selectTab("tasks");
    model.selectTab("sourceControl");
    model.selectTab("nowhere");
    EXPECT_EQ(chosen, (QList<NavigationTab>{NavigationTab::tasks, NavigationTab::sourceControl}));
    // The pane shows what the workbench sets, not what was pressed.
    EXPECT_EQ(model.tab(), NavigationTab::explore);
}

} // namespace
} // namespace varnel::search_app
