#include "customer_app/remote/customer_remote_workspace.h"

#include "base/async.h"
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

void CustomerRemoteWorkspace::open(CustomerRemoteController* controller, const QString& projectId, const std::function<void()>& then)
{
    if (then)
        then();
    detach(controller->open(projectId), QStringLiteral("opening a remote app"));
}

void CustomerRemoteWorkspace::run(QQuickItem*, CustomerRemoteController* controller, CustomerRemoteCommand command,
                                  const std::function<void()>& then)
{
    switch (command) {
    case CustomerRemoteCommand::create:
        controller->startCreate();
        if (then)
            then();
        return;
    case CustomerRemoteCommand::newConversation:
        controller->newConversation();
        return;
    case CustomerRemoteCommand::conversations:
    case CustomerRemoteCommand::history:
        // Their dialogs come with the area's screens.
        return;
    case CustomerRemoteCommand::refreshPreview:
        detach(controller->refreshPreview(), QStringLiteral("refreshing a remote app's preview"));
        return;
    case CustomerRemoteCommand::restart:
        detachRemoteAction(controller->restart(), QStringLiteral("restarting a remote app's session"));
        return;
    case CustomerRemoteCommand::closeSession:
        detachRemoteAction(controller->closeSession(), QStringLiteral("closing a remote app's session"));
        return;
    case CustomerRemoteCommand::cancelTurn:
        detachRemoteAction(controller->cancel(), QStringLiteral("stopping a remote app's turn"));
        return;
    }
}

void CustomerRemoteWorkspace::leave(CustomerRemoteController* controller, const std::function<void()>& then)
{
    controller->leave();
    if (then)
        then();
}

} // namespace varnel::customer_app
