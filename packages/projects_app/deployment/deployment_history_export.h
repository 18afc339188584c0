#pragma once
// The deployment history a person saves from the deployment page: every loaded history record of
// every project, as JSON indented by two spaces with texts as written (Korean names unescaped).
#include "projects_app/deployment/project_deployment_snapshot.h"

#include <QByteArray>
#include <QList>

namespace varnel::projects_app {

// One object per record, projects and records in order, each with "project", "repository",
// "version", "sha", "environment", "reportedStatus", "reportedRollback", "actor", "createdAt" and
// "runId"; "[]" when no project has a catalog.
QByteArray deploymentHistoryExport(const QList<ProjectDeploymentSnapshot>& snapshots);

} // namespace varnel::projects_app
