#pragma once
// What the page and the project panel hand their views: a card or a history row as a QML map, and
// the controller calls behind a row or a request, each a coroutine of its own values so that its
// task is made before it is awaited (GCC 12 mishandles by-value arguments of a call inside co_await).
#include "projects_app/deployment/deployment_controller.h"
#include "projects_app/deployment/deployment_screen_rows.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>

namespace varnel::projects_app {

QVariantMap deploymentCardEntry(const DeploymentEnvironmentCard& card);
QVariantMap deploymentHistoryEntry(const DeploymentHistoryRow& row, bool enabled);

QCoro::Task<void> resumeDeployment(QPointer<DeploymentController> controller, QString path, PendingDeployment pending);
QCoro::Task<void> openDeploymentRecord(QPointer<DeploymentController> controller, QString path, DeploymentHistoryRecord record);

} // namespace varnel::projects_app
