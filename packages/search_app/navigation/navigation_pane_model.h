#pragma once
// The navigation pane's logic for its QML view: the tab row's buttons with the source-control badge
// and their spoken labels, and which body shows. The workbench sets the current tab, the change count,
// whether a source-control panel exists and whether the tab row shows, and hears the chosen tab.

#include "search_app/explorer/explorer_functions.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::search_app {

// The count below 100, "99+" from 100 on; none at 0.
std::optional<QString> navigationBadgeText(int changeCount);
// The tab's label, except "소스 제어 — 변경 N개" for source control with changes.
QString navigationAccessibleLabel(NavigationTab tab, int changeCount);
// "varnel.navigation.tab." followed by "explore", "source_control" or "tasks".
QString navigationTabKey(NavigationTab tab);

class NavigationPaneModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The navigation pane's model is made in C++.")
    Q_PROPERTY(bool showTabs READ showTabs NOTIFY changed)
    // "explore", "sourceControl" or "tasks".
    Q_PROPERTY(QString currentTab READ currentTab NOTIFY changed)
    Q_PROPERTY(bool hasSourceControl READ hasSourceControl NOTIFY changed)
    // One map per tab in order: tab, key, icon, tooltip, accessibleName, current.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(bool badgeShown READ badgeShown NOTIFY changed)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(QString placeholderTitle READ placeholderTitle CONSTANT)
    Q_PROPERTY(QString placeholderDescription READ placeholderDescription CONSTANT)

public:
    explicit NavigationPaneModel(QObject* parent = nullptr);

    void setSelectTab(std::function<void(NavigationTab)> select);
    void setTab(NavigationTab tab);
    void setChangeCount(int count);
    // Whether the workbench gives a source-control panel (a workspace folder is open).
    void setHasSourceControl(bool has);
    void setShowTabs(bool show);

    NavigationTab tab() const { return tab_; }
    bool showTabs() const { return showTabs_; }
    QString currentTab() const { return enumName(tab_); }
    bool hasSourceControl() const { return hasSourceControl_; }
    QVariantList tabs() const;
    bool badgeShown() const { return navigationBadgeText(changeCount_).has_value(); }
    QString badgeText() const { return navigationBadgeText(changeCount_).value_or(QString()); }
    QString placeholderTitle() const { return QStringLiteral("소스 제어 준비 중"); }
    QString placeholderDescription() const { return QStringLiteral("워크스페이스를 열면 git 변경 사항을 볼 수 있습니다"); }

    Q_INVOKABLE void selectTab(const QString& tab);

signals:
    void changed();

private:
    std::function<void(NavigationTab)> select_;
    NavigationTab tab_ = NavigationTab::explore;
    int changeCount_ = 0;
    bool hasSourceControl_ = false;
    bool showTabs_ = false;
};

} // namespace varnel::search_app
