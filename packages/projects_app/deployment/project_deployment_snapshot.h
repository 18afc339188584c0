#pragma once
// One registered project's deployment state as the last refresh found it: its connection, what its
// catalog lists, the releases that could be read, its unresolved requests and the refresh's warning.
#include "projects_app/deployment/deployment_catalog_snapshot.h"
#include "projects_app/deployment/deployment_configuration.h"
#include "projects_app/deployment/deployment_observation.h"
#include "projects_app/deployment/project_deployment_journal.h"
#include "projects_app/registry/project_entry.h"

#include <QList>
#include <QString>
#include <map>
#include <optional>

namespace varnel::projects_app {

struct ProjectDeploymentSnapshot {
    ProjectEntry project;
    // None: the project has no connection file.
    std::optional<DeploymentConfiguration> configuration;
    // None while unconnected.
    std::optional<DeploymentCatalogSnapshot> catalog;
    // Only the environments whose release could be read.
    std::map<DeploymentEnvironment, DeploymentReleaseObservation> releases;
    // In journal order.
    QList<PendingDeployment> pending;
    std::optional<QString> message;
};

} // namespace varnel::projects_app
