#pragma once
// The hosted-git side of one project's deployments: starts a run of the project's workflow for a
// prepared request, finds the run of a request again when the dispatch answer was lost, cancels a
// run, resolves branch and tag names, and observes a run with its steps, its receipt and the live
// release. Every record the service answers is checked against the request before it is believed.
//
// The journal is written where a request's fate becomes known: pending before the dispatch, refused
// when the dispatch surely failed, and the run once its id is known. A dispatch whose effect cannot
// be known leaves the request pending, and recovery ties it to its run by the run's title; recovery
// itself never dispatches. The service serialises nothing.
#include "base/clock.h"
#include "base/json.h"
#include "projects_app/deployment/deployment_intent.h"
#include "projects_app/deployment/deployment_observation.h"
#include "projects_app/deployment/deployment_values.h"
#include "projects_app/deployment/github_deployment_api.h"
#include "projects_app/deployment/project_deployment_journal.h"

#include <QCoroTask>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::projects_app {

// The release document of the intent's environment, or none (no address, or nothing readable).
using DeploymentReleaseReader = std::function<QCoro::Task<std::optional<DeploymentReleaseObservation>>(DeploymentIntent)>;

class GitHubDeploymentService {
public:
    GitHubDeploymentService(std::shared_ptr<GitHubDeploymentApi> runner, std::shared_ptr<ProjectDeploymentJournal> journal,
                            DeploymentReleaseReader releaseReader, const Clock& clock = SystemClock::instance());

    QCoro::Task<DeploymentDispatch> dispatch(DeploymentIntent intent);
    // The request's one run, attached in the journal; none when no run carries its title.
    QCoro::Task<std::optional<qint64>> recover(DeploymentIntent intent);
    QCoro::Task<void> cancel(DeploymentIntent intent, qint64 runId);
    // The 40-digit commit a branch, tag or commit names.
    QCoro::Task<QString> resolveRevision(DeploymentConnection connection, QString ref);
    QCoro::Task<DeploymentObservation> observe(DeploymentIntent intent, qint64 runId);

    // The workflow record of the connection's file: a positive `id` and the file's path.
    QCoro::Task<Json> workflow(DeploymentConnection connection);
    // Pages 1 to 5 of 100 items, the list at `key` of each answer (or the answer itself); a short page
    // ends the reading, five full pages are `invalid`.
    QCoro::Task<Json> pages(QStringList path, std::optional<std::string> key, DeploymentQuery query = {});

private:
    QCoro::Task<qint64> workflowId(DeploymentConnection connection);
    QCoro::Task<DeploymentRun> readRun(DeploymentIntent intent, qint64 runId, qint64 workflowId);

    std::shared_ptr<GitHubDeploymentApi> runner_;
    std::shared_ptr<ProjectDeploymentJournal> journal_;
    DeploymentReleaseReader releaseReader_;
    const Clock& clock_;
};

} // namespace varnel::projects_app
