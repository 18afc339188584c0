#pragma once
// An agent-team feature over a bench's parts: its sandboxes launch bare on `path` (no containment,
// no proxy), git goes through a bare launcher, every repository is trusted, and the bench's fake time
// gives run ids and waits. `made` hears of each sandbox the feature makes.

#include "agent_team_app/run_engine/agent_team_feature.h"
#include "agent_team_app/testing/bare_team_launcher.h"
#include "agent_team_app/tests/run_engine/agent_team_controller_bench.h"

#include <functional>
#include <memory>

namespace varnel::agent_team_app::testing {

inline std::unique_ptr<AgentTeamFeature> makeTeamFeature(TeamBench& bench, QString path,
                                                         std::function<void(AgentTeamSandbox*)> made = {})
{
    AgentTeamFeature::Options options;
    options.clock = &bench.time;
    options.timers = &bench.time;
    return std::make_unique<AgentTeamFeature>(
        [path, made] {
            AgentTeamSandbox::Options sandboxOptions;
            sandboxOptions.openLauncher = [path](std::shared_ptr<toolchain::PolicyProxyServer>) -> QCoro::Task<std::shared_ptr<core::ProcessLauncher>> {
                co_return bareTeamLauncher(path);
            };
            auto sandbox = std::make_unique<AgentTeamSandbox>(std::move(sandboxOptions));
            if (made)
                made(sandbox.get());
            return sandbox;
        },
        QStringLiteral("scope"), bareTeamLauncher(QStringLiteral("/usr/bin:/bin")), bench.teamDirectory(),
        [](core::RepositoryKey) -> QCoro::Task<core::WorkspaceTrust> { co_return core::WorkspaceTrust::trusted; }, options);
}

} // namespace varnel::agent_team_app::testing
