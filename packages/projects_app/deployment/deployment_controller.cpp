#include "projects_app/deployment/deployment_controller.h"

namespace varnel::projects_app {

DeploymentController::DeploymentController(QString actorName, RemoteProjectAccess access)
    : actorName_(std::move(actorName)), access_(std::move(access))
{
}

QCoro::Task<void> DeploymentController::stopObserving()
{
    observing_ = false;
    co_return;
}

void DeploymentController::dispose()
{
    observing_ = false;
    disposed_ = true;
}

} // namespace varnel::projects_app
