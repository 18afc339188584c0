/*
 * Assembles a process launcher in one coroutine: the proxy, terminal spawner, profile source and
 * runtime factory are gathered in one options value, the launcher is built from it, and the login
 * shell's PATH is adopted before the caller receives anything.
 */
#include "toolchain/containment/contained_agent_launcher.h"

#include "toolchain/containment/create_agent_seatbelt_profiles.h"
#include "toolchain/containment/seatbelt_runtime.h"
#include "toolchain/launcher/toolchain_process_launcher.h"
#include "toolchain/pty/native_pty_spawner.h"

namespace varnel::toolchain {

QCoro::Task<std::shared_ptr<core::ProcessLauncher>> containedAgentLauncher(std::shared_ptr<PolicyProxyServer> proxy,
                                                                           AgentWorktrees worktrees)
{
    ToolchainProcessLauncher::Options options;
    options.policyProxy = std::move(proxy);
    options.ptySpawner = std::make_shared<NativePtySpawner>();
    QCoro::Task<std::shared_ptr<core::SeatbeltProfileSource>> profiles = createAgentSeatbeltProfiles(std::move(worktrees));
    options.seatbeltProfiles = co_await std::move(profiles);
    options.containmentRuntime = SeatbeltRuntime::factory();
    // The options are moved in here, so every field must be set above this line.
    auto launcher = std::make_shared<ToolchainProcessLauncher>(std::move(options));
    co_await launcher->adoptLoginShellPath();
    co_return launcher;
}

} // namespace varnel::toolchain
