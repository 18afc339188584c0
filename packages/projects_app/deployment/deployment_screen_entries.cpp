/*
 * Converts finished cards and history rows into string-keyed maps for the views, and wraps two
 * controller calls as coroutines. The views find values by these keys, so a key can only be
 * renamed together with its readers. Whether a row is enabled is decided by the caller.
 */
#include "projects_app/deployment/deployment_screen_entries.h"

#include "projects_app/deployment/deployment_progress_model.h"

namespace varnel::projects_app {

QVariantMap deploymentCardEntry(const DeploymentEnvironmentCard& card)
{
    return {{QStringLiteral("name"), nameOf(card.environment)},
            {QStringLiteral("label"), label(card.environment)},
            {QStringLiteral("badge"), badgeEntry(card.badge)},
            {QStringLiteral("version"), card.version},
            {QStringLiteral("last"), card.last},
            {QStringLiteral("tooltip"), card.tooltip}};
}

QVariantMap deploymentHistoryEntry(const DeploymentHistoryRow& row, bool enabled)
{
    return {{QStringLiteral("key"), row.key()},
            {QStringLiteral("path"), row.path},
            {QStringLiteral("id"), row.record.id()},
            {QStringLiteral("version"), row.version},
            {QStringLiteral("app"), row.projectName},
            {QStringLiteral("environment"), row.environment},
            {QStringLiteral("who"), row.who},
            {QStringLiteral("badge"), badgeEntry(row.status)},
            {QStringLiteral("details"), row.details},
            {QStringLiteral("enabled"), enabled}};
}

QCoro::Task<void> resumeDeployment(QPointer<DeploymentController> controller, QString path, PendingDeployment pending)
{
    // A controller destroyed before the start ends the task normally, not as a failure, so whoever
    // awaits it carries on.
    if (!controller)
        co_return;
    // `path` and `pending` live in this coroutine's frame and so last until the controller's task
    // ends.
    QCoro::Task<void> resuming = controller->resume(path, pending);
    co_await std::move(resuming);
}

QCoro::Task<void> openDeploymentRecord(QPointer<DeploymentController> controller, QString path, DeploymentHistoryRecord record)
{
    if (!controller)
        co_return;
    QCoro::Task<void> opening = controller->openHistory(path, record);
    co_await std::move(opening);
}

} // namespace varnel::projects_app
