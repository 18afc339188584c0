#pragma once
// The title bar's team-workspace switcher.

#include "customer_app/ide_workspace/customer_ide_workspace_controller.h"
#include "customer_app/workspace_menu/customer_ide_workspace_menu_model.h"

#include <QPointer>
#include <QQuickItem>

namespace varnel::customer_app {

// Draws CustomerIdeWorkspaceMenuView over its own model once it is in a scene made by a QML engine,
// and takes the view's size as its own.
class CustomerIdeWorkspaceMenu : public QQuickItem {
    Q_OBJECT
public:
    explicit CustomerIdeWorkspaceMenu(CustomerIdeWorkspaceController* controller, QQuickItem* parent = nullptr);
    ~CustomerIdeWorkspaceMenu() override;
    CustomerIdeWorkspaceController* controller() const { return controller_; }
    CustomerIdeWorkspaceMenuModel* model() const { return model_; }

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void build();

    QPointer<CustomerIdeWorkspaceController> controller_;
    CustomerIdeWorkspaceMenuModel* model_;
    QPointer<QQuickItem> view_;
};

} // namespace varnel::customer_app
