/*
 * Assembles one project's deployment objects and later ends the work they started. The service and
 * the catalog share one runner, and `release` shares its probes with the reader handed to the
 * service. Closing the runner and the probes therefore reaches work begun through either path. An
 * environment without a probe yields no observation rather than an error.
 */
#include "projects_app/deployment/deployment_project_backend.h"

namespace varnel::projects_app {

std::shared_ptr<DeploymentProjectBackend> DeploymentProjectBackend::live(DeploymentConfiguration configuration,
                                                                         std::shared_ptr<core::ProcessLauncher> launcher,
                                                                         DeploymentAccessCheck access, QString root,
                                                                         DeploymentBackendOptions options)
{
    const Clock& clock = options.clock ? *options.clock : SystemClock::instance();
    TimerSource& timers = options.timers ? *options.timers : RealTimerSource::instance();
    // The configuration is moved in here, so the lines below must read it through
    // `configuration_`.
    std::shared_ptr<DeploymentProjectBackend> backend(new DeploymentProjectBackend(std::move(configuration)));
    backend->runner_ = std::make_shared<GitHubDeploymentApi>(std::move(launcher), access, options.hosts, timers);
    backend->journal_ = std::make_shared<ProjectDeploymentJournal>(std::move(root), clock);
    // Must run before the reader below is made: its capture copies the map, so a probe added later
    // would be missing from the service's reads.
    for (const auto& [environment, address] : backend->configuration_.applicationUrls())
        backend->probes_.emplace(environment, std::make_shared<DeploymentHealthProbe>(address, access, options.probes));
    // The reader holds the probes themselves, so a read the service started never outlives its probe.
    DeploymentReleaseReader releaseReader =
        [probes = backend->probes_](DeploymentIntent intent) -> QCoro::Task<std::optional<DeploymentReleaseObservation>> {
        const auto found = probes.find(intent.environment());
        if (found == probes.end())
            co_return std::nullopt;
        const std::shared_ptr<DeploymentHealthProbe> probe = found->second;
        co_return co_await probe->call(std::move(intent));
    };
    backend->service_ = std::make_shared<GitHubDeploymentService>(backend->runner_, backend->journal_, std::move(releaseReader), clock);
    backend->catalog_ = std::make_unique<GitHubDeploymentCatalog>(backend->runner_, backend->service_);
    return backend;
}

DeploymentProjectBackend::~DeploymentProjectBackend()
{
    close();
}

QCoro::Task<std::optional<DeploymentReleaseObservation>> DeploymentProjectBackend::release(DeploymentEnvironment environment)
{
    const auto found = probes_.find(environment);
    if (found == probes_.end())
        co_return std::nullopt;
    // The local copy keeps the probe alive in the coroutine's frame while the read is suspended.
    const std::shared_ptr<DeploymentHealthProbe> probe = found->second;
    co_return co_await probe->read(configuration_.connection(), environment);
}

void DeploymentProjectBackend::close()
{
    // The destructor also comes here when `live` throws partway, and `runner_` may then still be
    // null.
    if (runner_)
        runner_->close();
    for (const auto& [environment, probe] : probes_)
        probe->close();
}

} // namespace varnel::projects_app
