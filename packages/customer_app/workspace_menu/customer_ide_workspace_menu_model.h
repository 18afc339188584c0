#pragma once
// What the title area's team-workspace switcher shows and does, read from the workspace controller
// on every change: the trigger's text, one row per workspace of the accepted list, which entries are
// enabled, and the error and offline lines. Choosing runs the controller's operations; the views
// only lay out and paint.

#include "customer_app/ide_workspace/customer_ide_workspace_controller.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;
class QQuickItem;

namespace varnel::customer_app {

class CustomerIdeWorkspaceMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by CustomerIdeWorkspaceMenu")
    Q_PROPERTY(QString triggerText READ triggerText NOTIFY changed)
    Q_PROPERTY(bool triggerEnabled READ triggerEnabled NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool itemsEnabled READ itemsEnabled NOTIFY changed)
    Q_PROPERTY(bool invitationsEnabled READ invitationsEnabled NOTIFY changed)
    Q_PROPERTY(bool createEnabled READ createEnabled NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool offlineShown READ offlineShown NOTIFY changed)
    Q_PROPERTY(QColor logoBackdrop READ logoBackdrop CONSTANT)

public:
    static inline const QString noSelectionText = QStringLiteral("작업 공간 선택");

    explicit CustomerIdeWorkspaceMenuModel(CustomerIdeWorkspaceController* controller, QObject* parent = nullptr);

    QString triggerText() const;
    bool triggerEnabled() const { return controller_ && !controller_->switching(); }
    // {id, title, subtitle, avatar, selected} per workspace, in the list's order.
    QVariantList rows() const;
    bool itemsEnabled() const { return controller_ && !controller_->busy() && controller_->serverAvailable(); }
    bool invitationsEnabled() const { return controller_ && controller_->serverAvailable(); }
    bool createEnabled() const { return itemsEnabled(); }
    QString errorText() const;
    bool offlineShown() const { return controller_ && controller_->offline(); }
    // The logo's square is black in both themes.
    QColor logoBackdrop() const { return QColor(Qt::black); }

    // Starts the switch without waiting for it.
    Q_INVOKABLE void choose(const QString& id);
    // The received invitations over `context`, drawn by `content`; an acceptance refreshes the list.
    Q_INVOKABLE void showInvitations(QQmlComponent* content, QQuickItem* context);
    Q_INVOKABLE void showCreate(QQuickItem* context);

    // The first user-perceived character of `name`, or nothing for an empty name.
    static QString avatarOf(const QString& name);

signals:
    void changed();

private:
    QPointer<CustomerIdeWorkspaceController> controller_;
};

} // namespace varnel::customer_app
