#pragma once
// What the history list, the status badges and the environment cards show, decided from the
// controller's snapshots alone, so every rule is checked without a window.
#include "base/iso_time.h"
#include "projects_app/deployment/project_deployment_snapshot.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnel::projects_app {

struct DeploymentBadge {
    QString label;
    bool success = false;
    bool failure = false;
    bool running = false;
    bool operator==(const DeploymentBadge&) const = default;
};

enum class DeploymentBadgeTone { success, destructive, info, warning };
DeploymentBadgeTone badgeTone(const DeploymentBadge& badge);

// A history record's badge, from its state and its payload.
DeploymentBadge historyStatus(const DeploymentHistoryRecord& record);

struct DeploymentHistoryRow {
    QString path;
    QString projectName;
    DeploymentHistoryRecord record;
    QString version;
    QString environment;
    QString who;
    DeploymentBadge status;
    // Only successful records in page mode offer "자세히".
    bool details = false;
    // "deployment.history.<path>.<id>"
    QString key() const;
};

// No `projectPath`: page mode over every project. `filter` is "all" or an environment's name.
QList<DeploymentHistoryRow> deploymentHistoryRows(const QList<ProjectDeploymentSnapshot>& snapshots, const std::optional<QString>& projectPath,
                                                  const QString& filter, Timestamp now);

struct DeploymentCardOptions {
    std::optional<QString> projectPath;
    bool projectScoped = false;
    bool compact = false;
};

struct DeploymentEnvironmentCard {
    DeploymentEnvironment environment;
    DeploymentBadge badge;
    QString version;
    QString last;
    QString tooltip;
};

DeploymentEnvironmentCard deploymentEnvironmentCard(const QList<ProjectDeploymentSnapshot>& snapshots, DeploymentEnvironment environment,
                                                    const DeploymentCardOptions& options, Timestamp now);

// Local time as "2025-03-04 09:05:07.123", with the microseconds when they are not zero.
QString deploymentLocalTime(Timestamp time);

} // namespace varnel::projects_app
