#include "customer_app/workspace_menu/customer_ide_workspace_views.h"

namespace varnel::customer_app {

CustomerIdeWorkspaceMenu::CustomerIdeWorkspaceMenu(CustomerIdeWorkspaceController* controller, QQuickItem* parent)
    : QQuickItem(parent), controller_(controller)
{
    setObjectName(QStringLiteral("varnel.ide_workspace.menu"));
}

CustomerIdeMembersWorkspacePage::CustomerIdeMembersWorkspacePage(CustomerIdeWorkspaceController* controller, QQuickItem* parent)
    : QQuickItem(parent), controller_(controller)
{
    setObjectName(QStringLiteral("varnel.ide_workspace.members"));
}

} // namespace varnel::customer_app
