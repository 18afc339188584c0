#pragma once
// The deployment feature of a scope as far as the application drives it: it keeps what it was made
// with, and stops observing (no timer, no prepared deployment, no back end) or ends on request.
// Deploying itself comes with the deployment views.
#include "projects_app/deployment/remote_project_access.h"

#include <QCoroTask>
#include <QString>

namespace varnel::projects_app {

class DeploymentController {
public:
    DeploymentController(QString actorName, RemoteProjectAccess access);

    const QString& actorName() const { return actorName_; }
    const RemoteProjectAccess& access() const { return access_; }
    bool observing() const { return observing_; }
    bool disposed() const { return disposed_; }

    QCoro::Task<void> stopObserving();
    void dispose();

private:
    QString actorName_;
    RemoteProjectAccess access_;
    bool observing_ = false;
    bool disposed_ = false;
};

} // namespace varnel::projects_app
