/*
 * Checks what a task's spec derives from its fields: the launch profile in effect and the network
 * policy. Both have a fallback, the profile to the provider's defaults and login to refused when
 * the tool has no login hosts.
 */
#include "agent_team_app/run_engine/team_task_definition.h"

#include "core/domain/agent_host_catalog.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using settings_app::AgentLaunchProfile;
using settings_app::CodingAgent;

TEST(TeamTaskSpec, EffectiveProfileIsTheCapturedOneOrTheProvidersDefaults)
{
    const TeamTaskSpec bare{.title = QStringLiteral("t"), .prompt = QStringLiteral("p"), .provider = CodingAgent::claude};
    EXPECT_EQ(bare.effectiveProfile(), AgentLaunchProfile{.agent = CodingAgent::claude});
    const AgentLaunchProfile captured{.agent = CodingAgent::claude, .model = QStringLiteral("opus"), .planOnly = true};
    TeamTaskSpec withProfile = bare;
    // Once set, the captured profile wins over the defaults made from `provider`.
    withProfile.launchProfile = captured;
    EXPECT_EQ(withProfile.effectiveProfile(), captured);
    EXPECT_EQ(withProfile.withTitle(QStringLiteral("other")).launchProfile, captured);
    EXPECT_EQ(withProfile.withTitle(QStringLiteral("other")).title, QStringLiteral("other"));
}

TEST(TeamTaskSpec, AllowsLoginOnlyForToolsWithLoginHosts)
{
    const QList<std::tuple<CodingAgent, core::AgentCli>> table{
        {CodingAgent::codex, core::AgentCli::codex},
        {CodingAgent::claude, core::AgentCli::claude},
        {CodingAgent::opencode, core::AgentCli::opencode},
    };
    for (const auto& [agent, cli] : table) {
        // Names the tool in a failure message, since the same expectations run for each row.
        SCOPED_TRACE(enumName(agent).toStdString());
        const TeamTaskSpec spec{.provider = agent, .allowBuildNetwork = true, .allowLoginNetwork = true};
        const core::AgentNetworkPolicy policy = spec.networkPolicy();
        EXPECT_EQ(policy.cli, cli);
        EXPECT_TRUE(policy.buildHostsAllowed);
        // The expected value is read from the catalog, so a change of a tool's login hosts does
        // not break this line; the opencode expectations after the loop are fixed and would need
        // an update.
        EXPECT_EQ(policy.loginAllowed, !core::AgentHostCatalog::loginHosts(cli).isEmpty());
        EXPECT_FALSE((TeamTaskSpec{.provider = agent}).networkPolicy().loginAllowed);
    }
    // The catalog as it stands: opencode signs in through no host of its own.
    EXPECT_FALSE((TeamTaskSpec{.provider = CodingAgent::opencode, .allowLoginNetwork = true}).networkPolicy().loginAllowed);
    EXPECT_EQ((TeamTaskSpec{.provider = CodingAgent::opencode, .allowLoginNetwork = true}).networkPolicy().key(),
              QStringLiteral("opencode"));
}
