#pragma once
// The one implementation of ProcessLauncher: every child of the system starts here. Each launch
// builds the child's environment afresh from the allow-list and the login shell's PATH, gives agent
// launches the egress-proxy variables (refusing them when there is no proxy), wraps agent launches
// for containment when the runtime requires it, and runs the command without an intermediate shell.
//
// A bare executable name is looked up in the child's resolved PATH, never the program's own. The
// launcher keeps no per-launch state; children belong to whoever started them.

#include "base/async.h"
#include "base/clock.h"
#include "core/contract/desktop_platform.h"
#include "core/contract/environment_map.h"
#include "core/contract/process_launcher.h"
#include "core/contract/pty_spawner.h"
#include "core/contract/seatbelt_profile_source.h"
#include "toolchain/launcher/containment_runtime.h"
#include "toolchain/launcher/policy_proxy.h"

#include <memory>
#include <optional>

namespace varnel::toolchain {

class IoLaunchedProcess;

class ToolchainProcessLauncher final : public core::ProcessLauncher {
public:
    struct Options {
        // The egress proxy whose variables agent launches get; without one, agent launches fail.
        std::shared_ptr<PolicyProxy> policyProxy;
        // Without one, `startPty` fails with PtyUnavailable.
        std::shared_ptr<core::PtySpawner> ptySpawner;
        // Where agent containment profiles come from; the runtime is built from it by
        // `containmentRuntime`, which must then be given.
        std::shared_ptr<core::SeatbeltProfileSource> seatbeltProfiles;
        ContainmentRuntimeFactory containmentRuntime;
        core::DesktopPlatform platform = core::DesktopPlatform::linux;
        // Default: a snapshot of this process's environment, taken now and never refreshed.
        std::optional<core::EnvironmentMap> hostEnvironment;
        // Bounds the login-shell probe; default the real timers.
        varnel::TimerSource* timers = nullptr;
    };

    ToolchainProcessLauncher();
    explicit ToolchainProcessLauncher(Options options);
    ~ToolchainProcessLauncher() override;

    // Starts the login-shell PATH probe on the first call; every call returns the same operation.
    // Launches made while it runs wait for it.
    QCoro::Task<void> adoptLoginShellPath();
    const std::optional<QString>& loginShellPath() const { return loginShellPath_; }
    const core::EnvironmentMap& hostEnvironment() const { return hostEnvironment_; }

    // The exact environment a child of `request` gets. Raises StateError for an agent launch without
    // a proxy and EnvironmentNotAllowed for a requested variable outside the allow-list.
    core::EnvironmentMap resolveEnvironment(const core::ProcessLaunchRequest& request) const;

    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest request) override;
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override;
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest request) override;

    // This process's environment in its own order.
    static core::EnvironmentMap processEnvironment();

private:
    QCoro::Task<void> awaitLoginShellPath();
    QCoro::Task<void> probeLoginShellPath();
    QCoro::Task<std::optional<ContainedCommand>> contain(const core::ProcessLaunchRequest& request,
                                                         const core::EnvironmentMap& environment);
    std::optional<int> proxyPortOf(const core::EnvironmentMap& environment) const;
    QCoro::Task<std::shared_ptr<IoLaunchedProcess>> startChild(const core::ProcessLaunchRequest& request,
                                                               const core::EnvironmentMap& environment,
                                                               const std::optional<ContainedCommand>& contained);

    core::EnvironmentMap hostEnvironment_;
    core::DesktopPlatform platform_;
    std::shared_ptr<PolicyProxy> policyProxy_;
    std::shared_ptr<core::PtySpawner> ptySpawner_;
    std::unique_ptr<ContainmentRuntime> containment_;
    varnel::TimerSource& timers_;
    varnel::SharedOperation<void> probe_;
    std::optional<QString> loginShellPath_;
    varnel::Lifetime lifetime_{QStringLiteral("the process launcher")};
};

} // namespace varnel::toolchain
