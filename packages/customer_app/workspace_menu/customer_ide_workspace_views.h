#pragma once
// The title bar's team-workspace switcher and the members page, until they land: each holds the
// workspace controller it is built with and shows nothing of its own.

#include "customer_app/ide_workspace/customer_ide_workspace_controller.h"

#include <QPointer>
#include <QQuickItem>

namespace varnel::customer_app {

class CustomerIdeWorkspaceMenu : public QQuickItem {
    Q_OBJECT
public:
    explicit CustomerIdeWorkspaceMenu(CustomerIdeWorkspaceController* controller, QQuickItem* parent = nullptr);
    CustomerIdeWorkspaceController* controller() const { return controller_; }

private:
    QPointer<CustomerIdeWorkspaceController> controller_;
};

class CustomerIdeMembersWorkspacePage : public QQuickItem {
    Q_OBJECT
public:
    explicit CustomerIdeMembersWorkspacePage(CustomerIdeWorkspaceController* controller, QQuickItem* parent = nullptr);
    CustomerIdeWorkspaceController* controller() const { return controller_; }

private:
    QPointer<CustomerIdeWorkspaceController> controller_;
};

} // namespace varnel::customer_app
