#pragma once
// The behaviour of a session's menu view (qml/RenewalSessionMenu.qml): it hands the entries to the
// kit's context menu wrapped round the session's view, and toggles it from a button inside that
// view. An opening shows after the next frame and only while the view still exists; a trigger while
// the menu is open closes it instead. Clipboard writes go through a writer a test can replace.

#include "renewal_app/sessions/renewal_session_item.h"
#include "renewal_app/sessions/renewal_session_menu_items.h"
#include "vexa_kit/menu/context_menu_host.h"
#include "vexa_kit/menu/menu_glide.h"

#include <QJSValue>
#include <QPointF>
#include <QPointer>
#include <QQmlComponent>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::renewal_app {

class RenewalSessionMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::renewal_app::RenewalSessionItem* session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(varnel::vexa_kit::ContextMenuHost* host READ host WRITE setHost NOTIFY hostChanged)
    // Functions, or null: the open action (none: the session's own), the worktree opener (given the
    // path) and the agent settings.
    Q_PROPERTY(QJSValue openAction READ openAction WRITE setOpenAction NOTIFY actionsChanged)
    Q_PROPERTY(QJSValue openWorktreeAction READ openWorktreeAction WRITE setOpenWorktreeAction NOTIFY actionsChanged)
    Q_PROPERTY(QJSValue agentSettingsAction READ agentSettingsAction WRITE setAgentSettingsAction NOTIFY actionsChanged)
    // Icon views by lucide name.
    Q_PROPERTY(QVariantMap icons READ icons WRITE setIcons NOTIFY actionsChanged)
    Q_PROPERTY(QPointF anchor READ anchor NOTIFY anchorChanged)

public:
    explicit RenewalSessionMenuModel(QObject* parent = nullptr);

    RenewalSessionItem* session() const { return session_; }
    void setSession(RenewalSessionItem* session);
    vexa_kit::ContextMenuHost* host() const { return host_; }
    void setHost(vexa_kit::ContextMenuHost* host);
    QJSValue openAction() const { return openAction_; }
    void setOpenAction(const QJSValue& action);
    QJSValue openWorktreeAction() const { return openWorktreeAction_; }
    void setOpenWorktreeAction(const QJSValue& action);
    QJSValue agentSettingsAction() const { return agentSettingsAction_; }
    void setAgentSettingsAction(const QJSValue& action);
    QVariantMap icons() const { return icons_; }
    void setIcons(const QVariantMap& icons);
    QPointF anchor() const { return anchor_; }

    // C++ owners' actions; they win over the QML ones.
    void setActions(RenewalSessionMenuActions actions);
    void setClipboardWriter(std::function<void(QString)> writer) { writer_ = std::move(writer); }
    // The entries the menu shows now.
    QList<vexa_kit::MenuItemRecord> items() const;

    // The open operation for a point inside the view.
    Q_INVOKABLE void toggleAt(QPointF point);
    // What a button inside the view calls: the menu at its right edge, 32 below its top.
    Q_INVOKABLE void toggleFromButton();

signals:
    void sessionChanged();
    void hostChanged();
    void actionsChanged();
    void anchorChanged();

private:
    void refresh();
    RenewalSessionMenuActions effectiveActions() const;

    QPointer<RenewalSessionItem> session_;
    QPointer<vexa_kit::ContextMenuHost> host_;
    QJSValue openAction_;
    QJSValue openWorktreeAction_;
    QJSValue agentSettingsAction_;
    QVariantMap icons_;
    std::optional<RenewalSessionMenuActions> given_;
    std::function<void(QString)> writer_;
    QPointF anchor_;
};

} // namespace varnel::renewal_app
