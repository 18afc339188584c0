#pragma once
// All remote work of one project under one configuration: the hosted-git runner and every `gh` it
// starts, the deployment service and catalog over it, the project's request journal, and one release
// probe per environment with an application address. Closing it stops everything it started, which
// is how the controller abandons a project's work; a closed backend is never used again.
//
// Coroutines of the service and catalog that are still suspended point into the backend, and QCoro
// tasks cannot be cancelled: whoever awaits one keeps the backend's shared pointer until the await
// ends. Closing therefore never destroys anything; it ends the waits (`closed`, or `uncertain` for a
// POST already sent; a probe read gives nothing).
#include "base/clock.h"
#include "core/contract/process_launcher.h"
#include "projects_app/deployment/deployment_configuration.h"
#include "projects_app/deployment/deployment_health_probe.h"
#include "projects_app/deployment/github_deployment_api.h"
#include "projects_app/deployment/github_deployment_catalog.h"
#include "projects_app/deployment/github_deployment_service.h"
#include "projects_app/deployment/project_deployment_journal.h"

#include <QCoroTask>
#include <QString>
#include <map>
#include <memory>
#include <optional>

namespace varnel::projects_app {

// The program takes the defaults; tests replace the clock, the timers, the hosted-git hosts and
// what the probes reach.
struct DeploymentBackendOptions {
    GitHubDeploymentSettings hosts;
    const Clock* clock = nullptr;
    TimerSource* timers = nullptr;
    DeploymentHealthProbeOptions probes;
};

class DeploymentProjectBackend {
public:
    // Built in this order: the runner, the journal of `root`, a probe per address, the service whose
    // release reader is the probe of the intent's environment, the catalog.
    static std::shared_ptr<DeploymentProjectBackend> live(DeploymentConfiguration configuration,
                                                          std::shared_ptr<core::ProcessLauncher> launcher, DeploymentAccessCheck access,
                                                          QString root, DeploymentBackendOptions options = {});
    ~DeploymentProjectBackend();
    DeploymentProjectBackend(const DeploymentProjectBackend&) = delete;
    DeploymentProjectBackend& operator=(const DeploymentProjectBackend&) = delete;

    const DeploymentConfiguration& configuration() const { return configuration_; }
    GitHubDeploymentService& service() const { return *service_; }
    GitHubDeploymentCatalog& catalog() const { return *catalog_; }
    ProjectDeploymentJournal& journal() const { return *journal_; }

    // The release the environment's app serves for this configuration's connection; none without an
    // address, when nothing readable came back, or once closed.
    QCoro::Task<std::optional<DeploymentReleaseObservation>> release(DeploymentEnvironment environment);
    // Final: kills every `gh` the runner still tracks and aborts every probe read.
    void close();

private:
    DeploymentProjectBackend(DeploymentConfiguration configuration) : configuration_(std::move(configuration)) {}

    DeploymentConfiguration configuration_;
    std::shared_ptr<GitHubDeploymentApi> runner_;
    std::shared_ptr<ProjectDeploymentJournal> journal_;
    std::map<DeploymentEnvironment, std::shared_ptr<DeploymentHealthProbe>> probes_;
    std::shared_ptr<GitHubDeploymentService> service_;
    std::unique_ptr<GitHubDeploymentCatalog> catalog_;
};

} // namespace varnel::projects_app
