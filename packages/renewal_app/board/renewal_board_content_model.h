#pragma once
// The session board's view state and what it derives: the filters, the folded project groups and
// the visible sessions, the three filter menus, the count and the grouped list. The search text is
// owned by the window: edits are reported with `queryEdited` and filtering follows `query` as the
// window hands it back. Filters and folds start empty each time the view appears.

#include "renewal_app/sessions/renewal_board_filter.h"
#include "renewal_app/sessions/renewal_session_item.h"
#include "renewal_app/sessions/renewal_session_items.h"
#include "vexa_kit/menu/dropdown_menu_host.h"

#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::renewal_app {

class RenewalBoardContentModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(bool listBoard READ listBoard WRITE setListBoard NOTIFY changed)
    Q_PROPERTY(int visibleCount READ visibleCount NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString projectValue READ projectValue NOTIFY changed)
    Q_PROPERTY(QString agentValue READ agentValue NOTIFY changed)
    Q_PROPERTY(QString statusValue READ statusValue NOTIFY changed)
    Q_PROPERTY(bool projectActive READ projectActive NOTIFY changed)
    Q_PROPERTY(bool agentActive READ agentActive NOTIFY changed)
    Q_PROPERTY(bool statusActive READ statusActive NOTIFY changed)
    // One map per project: path, name, done, total, collapsed, label (for assistive technology),
    // progress (0 to 1) and rows (RenewalSessionItem objects, none while folded).
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    Q_PROPERTY(QList<QObject*> visibleSessions READ visibleSessions NOTIFY changed)
    // The filter triggers' menus; each gets the entries of its filter.
    Q_PROPERTY(varnel::vexa_kit::DropdownMenuHost* projectMenu READ projectMenu WRITE setProjectMenu NOTIFY menusChanged)
    Q_PROPERTY(varnel::vexa_kit::DropdownMenuHost* agentMenu READ agentMenu WRITE setAgentMenu NOTIFY menusChanged)
    Q_PROPERTY(varnel::vexa_kit::DropdownMenuHost* statusMenu READ statusMenu WRITE setStatusMenu NOTIFY menusChanged)

public:
    explicit RenewalBoardContentModel(QObject* parent = nullptr);

    void setSessions(const QList<RenewalSession>& sessions);
    const QList<RenewalSession>& sessions() const { return items_.sessions(); }
    void setOnOpen(std::function<void(const RenewalSession&)> onOpen) { onOpen_ = std::move(onOpen); }

    const QString& query() const { return query_; }
    void setQuery(const QString& query);
    bool listBoard() const { return listBoard_; }
    void setListBoard(bool listBoard);
    const RenewalBoardFilters& filters() const { return filters_; }
    const RenewalBoardDerived& derived() const { return derived_; }
    int visibleCount() const { return int(derived_.visible.size()); }
    QString countText() const { return QStringLiteral("%1개 세션").arg(visibleCount()); }
    QString projectValue() const;
    QString agentValue() const;
    QString statusValue() const { return filters_.status.value_or(QStringLiteral("전체")); }
    bool projectActive() const { return derived_.selectedApp.has_value(); }
    bool agentActive() const { return !derived_.selectedAgents.isEmpty(); }
    bool statusActive() const { return filters_.status.has_value(); }
    QVariantList groups() const;
    QList<QObject*> visibleSessions() const;

    QList<vexa_kit::MenuItemRecord> projectMenuItems();
    QList<vexa_kit::MenuItemRecord> agentMenuItems();
    QList<vexa_kit::MenuItemRecord> statusMenuItems();
    vexa_kit::DropdownMenuHost* projectMenu() const { return projectMenu_; }
    void setProjectMenu(vexa_kit::DropdownMenuHost* host);
    vexa_kit::DropdownMenuHost* agentMenu() const { return agentMenu_; }
    void setAgentMenu(vexa_kit::DropdownMenuHost* host);
    vexa_kit::DropdownMenuHost* statusMenu() const { return statusMenu_; }
    void setStatusMenu(vexa_kit::DropdownMenuHost* host);

    // Empty path: every app.
    Q_INVOKABLE void selectApp(const QString& path);
    Q_INVOKABLE void setAgentSelected(const QString& agent, bool selected);
    Q_INVOKABLE void clearAgents();
    // Empty: every status.
    Q_INVOKABLE void selectStatus(const QString& group);
    Q_INVOKABLE void toggleGroup(const QString& path);
    // Clears the three filters and the search text.
    Q_INVOKABLE void resetFilters();
    Q_INVOKABLE void editQuery(const QString& text);
    Q_INVOKABLE void open(QObject* session);

signals:
    void changed();
    void menusChanged();
    // The search field's text after an edit (the window's onQueryChanged).
    void queryEdited(const QString& text);
    void openRequested(varnel::renewal_app::RenewalSessionItem* session);

private:
    void recompute();
    void pushMenus();

    QString query_;
    bool listBoard_ = true;
    RenewalBoardFilters filters_;
    QStringList collapsed_;
    RenewalBoardDerived derived_;
    RenewalSessionItems items_{this};
    std::function<void(const RenewalSession&)> onOpen_;
    QPointer<vexa_kit::DropdownMenuHost> projectMenu_;
    QPointer<vexa_kit::DropdownMenuHost> agentMenu_;
    QPointer<vexa_kit::DropdownMenuHost> statusMenu_;
};

} // namespace varnel::renewal_app
