/*
 * Assembles a process launcher for tests from a native pty spawner and fakes for the policy proxy,
 * the seatbelt profiles and the containment runtime. The caller chooses only the PATH.
 */
#include "agent_team_app/testing/bare_team_launcher.h"

#include "toolchain/launcher/toolchain_process_launcher.h"
#include "toolchain/pty/native_pty_spawner.h"
#include "toolchain/testing/fake_containment_runtime.h"
#include "toolchain/testing/fake_policy_proxy.h"
#include "toolchain/testing/fake_seatbelt_profile_source.h"

namespace varnel::agent_team_app::testing {

std::shared_ptr<core::ProcessLauncher> bareTeamLauncher(const QString& path)
{
    toolchain::ToolchainProcessLauncher::Options options;
    options.policyProxy = std::make_shared<toolchain::testing::FakePolicyProxy>();
    options.ptySpawner = std::make_shared<toolchain::NativePtySpawner>();
    options.seatbeltProfiles = std::make_shared<toolchain::testing::FakeSeatbeltProfileSource>(false);
    options.containmentRuntime = toolchain::testing::FakeContainmentRuntime::factory(
        false, std::nullopt, std::make_shared<toolchain::testing::FakeContainmentRuntime::Record>());
    // PATH is the single entry here, so a variable such as HOME that is set in the test process is
    // not handed over through this option.
    options.hostEnvironment = core::EnvironmentMap{{QStringLiteral("PATH"), path}};
    return std::make_shared<toolchain::ToolchainProcessLauncher>(std::move(options));
}

} // namespace varnel::agent_team_app::testing
