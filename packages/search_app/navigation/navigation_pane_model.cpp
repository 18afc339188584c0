/*
 * Turns the current tab and the change count into the tab row's data for QML and passes a chosen
 * tab on to the workbench. The setters for the pane's state emit `changed` only when the value
 * differs. `selectTab` leaves `tab_` alone: the highlight moves once the workbench answers with
 * `setTab`. Tabs travel to QML as enum names in `tabs()` and come back as strings to parse.
 */
#include "search_app/navigation/navigation_pane_model.h"

#include <QVariantMap>

namespace varnel::search_app {
namespace {

constexpr int kBadgeLimit = 100;

} // namespace

std::optional<QString> navigationBadgeText(int changeCount)
{
    // Negative counts get no badge either. 99 still reads "99", and 100 is the first to read
    // "99+".
    if (changeCount < 1)
        return std::nullopt;
    return changeCount < kBadgeLimit ? QString::number(changeCount) : QStringLiteral("99+");
}

QString navigationAccessibleLabel(NavigationTab tab, int changeCount)
{
    const QString label = navigationTabInfo(tab).label;
    // Speaks the full count: with 250 changes the badge reads "99+" but the label says 250.
    if (tab == NavigationTab::sourceControl && changeCount > 0)
        return label + QStringLiteral(" — 변경 ") + QString::number(changeCount) + QStringLiteral("개");
    return label;
}

QString navigationTabKey(NavigationTab tab)
{
    switch (tab) {
    case NavigationTab::explore: return QStringLiteral("varnel.navigation.tab.explore");
    case NavigationTab::sourceControl: return QStringLiteral("varnel.navigation.tab.source_control");
    // Leaves the switch for the last return, so each path returns a key; without a `default`,
    // compilers can warn when a new tab has no case.
    case NavigationTab::tasks: break;
    }
    return QStringLiteral("varnel.navigation.tab.tasks");
}

NavigationPaneModel::NavigationPaneModel(QObject* parent) : QObject(parent) {}

void NavigationPaneModel::setSelectTab(std::function<void(NavigationTab)> select) { select_ = std::move(select); }

void NavigationPaneModel::setTab(NavigationTab tab)
{
    if (tab == tab_)
        return;
    tab_ = tab;
    emit changed();
}

void NavigationPaneModel::setChangeCount(int count)
{
    if (count == changeCount_)
        return;
    changeCount_ = count;
    emit changed();
}

void NavigationPaneModel::setHasSourceControl(bool has)
{
    if (has == hasSourceControl_)
        return;
    hasSourceControl_ = has;
    emit changed();
}

void NavigationPaneModel::setShowTabs(bool show)
{
    if (show == showTabs_)
        return;
    showTabs_ = show;
    emit changed();
}

QVariantList NavigationPaneModel::tabs() const
{
    QVariantList list;
    for (NavigationTab tab : {NavigationTab::explore, NavigationTab::sourceControl, NavigationTab::tasks}) {
        const NavigationTabInfo info = navigationTabInfo(tab);
        // Built anew on each read, since `accessibleName` follows the change count and `current`
        // follows the tab. A tab without a tooltip shows its label instead.
        list.append(QVariantMap{{QStringLiteral("tab"), enumName(tab)},
                                {QStringLiteral("key"), navigationTabKey(tab)},
                                {QStringLiteral("icon"), info.icon},
                                {QStringLiteral("tooltip"), info.tooltip.value_or(info.label)},
                                {QStringLiteral("accessibleName"), navigationAccessibleLabel(tab, changeCount_)},
                                {QStringLiteral("current"), tab == tab_}});
    }
    return list;
}

void NavigationPaneModel::selectTab(const QString& tab)
{
    const std::optional<NavigationTab> chosen = parseEnum<NavigationTab>(tab);
    // An unknown name or an unset callback makes the call do nothing.
    if (chosen && select_)
        select_(*chosen);
}

} // namespace varnel::search_app
