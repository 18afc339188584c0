#include "customer_app/remote/customer_remote_workspace.h"

#include "customer_app/remote/customer_remote_controller.h"

namespace varnel::customer_app {

CustomerRemoteWorkspace::CustomerRemoteWorkspace(QQuickItem* parent) : QQuickItem(parent)
{
    setObjectName(QStringLiteral("customer.remote.workspace"));
}

void CustomerRemoteWorkspace::setInputs(CustomerRemoteWorkspaceInputs inputs)
{
    controller_ = inputs.controller;
    inputs_ = std::move(inputs);
    emit inputsChanged();
}

} // namespace varnel::customer_app
