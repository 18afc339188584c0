/*
 * Flattens the deployment histories of all given projects into one JSON array and returns it as
 * bytes. Each row joins a history record with its project's name, the configured repository and
 * the catalog's label for the commit.
 */
#include "projects_app/deployment/deployment_history_export.h"

namespace varnel::projects_app {
namespace {

// Only a failure whose workflow says it put the previous release back counts as a rollback.
bool reportedRollback(const DeploymentHistoryRecord& record)
{
    const auto verified = record.payload().find("rollback_verified");
    // A record without a state never matches "failure", and a text "true" in the payload does not
    // count as the boolean.
    return record.state() == QStringLiteral("failure") && verified != record.payload().end() && verified->is_boolean() &&
           verified->get<bool>();
}

} // namespace

QByteArray deploymentHistoryExport(const QList<ProjectDeploymentSnapshot>& snapshots)
{
    // Made an array explicitly: a default Json is null, and with no records the export would read
    // "null" instead of "[]".
    Json rows = Json::array();
    for (const ProjectDeploymentSnapshot& snapshot : snapshots) {
        // Both are dereferenced below, so a project lacking either one contributes no rows.
        if (!snapshot.catalog || !snapshot.configuration)
            continue;
        for (const DeploymentHistoryRecord& record : snapshot.catalog->history()) {
            rows.push_back(Json{
                {"project", toStd(snapshot.project.name)},
                {"repository", toStd(snapshot.configuration->connection().repository())},
                {"version", toStd(snapshot.catalog->labelFor(record.sha()))},
                {"sha", toStd(record.sha())},
                {"environment", toStd(nameOf(record.environment()))},
                {"reportedStatus", record.state() ? Json(toStd(*record.state())) : Json(nullptr)},
                {"reportedRollback", reportedRollback(record)},
                {"actor", toStd(record.actor())},
                {"createdAt", toStd(formatIsoUtc(record.createdAt()))},
                {"runId", record.workflowRunId()},
            });
        }
    }
    return QByteArray::fromStdString(rows.dump(2));
}

} // namespace varnel::projects_app
