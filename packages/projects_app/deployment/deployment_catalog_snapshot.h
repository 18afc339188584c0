#pragma once
// What one catalog load found: the versions a person can pick (the tags in the service's order, then
// the workflow ref when no tag bears its name) and the verified history, newest first.
#include "projects_app/deployment/deployment_history_record.h"
#include "projects_app/deployment/deployment_values.h"

#include <QList>
#include <QString>

namespace varnel::projects_app {

class DeploymentCatalogSnapshot {
public:
    DeploymentCatalogSnapshot() = default;
    DeploymentCatalogSnapshot(QList<DeploymentVersion> versions, QList<DeploymentHistoryRecord> history)
        : versions_(std::move(versions)), history_(std::move(history))
    {
    }

    const QList<DeploymentVersion>& versions() const { return versions_; }
    const QList<DeploymentHistoryRecord>& history() const { return history_; }
    // The first version at `sha`, else the commit's first 7 characters: how every screen names a commit.
    QString labelFor(const QString& sha) const;

    bool operator==(const DeploymentCatalogSnapshot&) const = default;

private:
    QList<DeploymentVersion> versions_;
    QList<DeploymentHistoryRecord> history_;
};

} // namespace varnel::projects_app
