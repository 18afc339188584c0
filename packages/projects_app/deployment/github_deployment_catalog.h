#pragma once
// What a project can deploy and what it has deployed, read fresh from the hosted-git service at
// every load: the versions, and the history of the deployment records the project's workflow wrote,
// each confirmed against its run. A record of another task, contract or workflow, or of an earlier
// attempt of its run, is passed over; any other record that does not fit fails the whole load, so
// the screens never show a history that was only partly believed. The catalog keeps nothing.
//
// A load costs at most 44 `gh` calls (tags, the ref, the workflow, the records, and a run and a
// status per record), which matters as loads repeat every 10 s while a run is observed.
#include "base/iso_time.h"
#include "projects_app/deployment/deployment_catalog_snapshot.h"
#include "projects_app/deployment/deployment_connection.h"
#include "projects_app/deployment/github_deployment_api.h"
#include "projects_app/deployment/github_deployment_service.h"

#include <QCoroTask>
#include <QStringList>
#include <memory>
#include <optional>

namespace varnel::projects_app {

class GitHubDeploymentCatalog {
public:
    static constexpr int kTagLimit = 100;
    static constexpr int kRecordLimit = 20;
    static constexpr int kChangeLines = 12;

    GitHubDeploymentCatalog(std::shared_ptr<GitHubDeploymentApi> runner, std::shared_ptr<GitHubDeploymentService> service);

    QCoro::Task<DeploymentCatalogSnapshot> load(DeploymentConnection connection);
    // "<file> · <status>" for the first 12 files changed from the live commit to the candidate, then
    // "외 <n>개 파일"; nothing is asked without a live commit or for the same commit.
    QCoro::Task<QStringList> changes(DeploymentConnection connection, std::optional<QString> fromSha, QString toSha);
    // When the run was requested, in UTC.
    QCoro::Task<Timestamp> requestedAt(DeploymentConnection connection, qint64 runId);

private:
    QCoro::Task<QList<DeploymentVersion>> readVersions(DeploymentConnection connection);
    // The listed record as history, or none when it belongs to another task, workflow or attempt.
    QCoro::Task<std::optional<DeploymentHistoryRecord>> record(DeploymentConnection connection, Json listed, qint64 workflowId);

    std::shared_ptr<GitHubDeploymentApi> runner_;
    std::shared_ptr<GitHubDeploymentService> service_;
};

} // namespace varnel::projects_app
