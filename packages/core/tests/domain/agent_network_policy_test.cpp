/*
 * Checks which network hosts an agent may reach. AgentNetworkPolicy combines a tool with a build
 * and a login flag and turns them into a HostAllowList, drawing on the per-tool AgentHostCatalog
 * and the build hosts in SandboxDefaults. The tests tie these tables together by position and
 * compare entries across them, so inserting or reordering an entry means updating the indexes
 * here.
 */
#include "core/domain/agent_host_catalog.h"
#include "core/domain/agent_network_policy.h"
#include "core/domain/sandbox_defaults.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

namespace {

// Gives the place of each chosen host in the default list, counted from 1. A host missing from
// that list would show as 0, because indexOf returns -1.
QList<int> positionsIn(const QList<DefaultHost>& chosen)
{
    QList<int> positions;
    for (const DefaultHost& host : chosen)
        positions.append(int(SandboxDefaults::hosts().indexOf(host)) + 1);
    return positions;
}

} // namespace

TEST(AgentNetworkPolicy, KeysNameToolThenLoginThenBuild)
{
    // The second field is build and the third is login, yet the key prints login before build. The
    // rows with a single flag set would expose a swap of the two.
    EXPECT_EQ((AgentNetworkPolicy{AgentCli::codex, false, false}.key()), QStringLiteral("codex"));
    EXPECT_EQ((AgentNetworkPolicy{AgentCli::codex, false, true}.key()), QStringLiteral("codex+login"));
    EXPECT_EQ((AgentNetworkPolicy{AgentCli::codex, true, false}.key()), QStringLiteral("codex+build"));
    EXPECT_EQ((AgentNetworkPolicy{AgentCli::claude, true, true}.toString()), QStringLiteral("AgentNetworkPolicy(claude+login+build)"));
}

TEST(AgentNetworkPolicy, ClaudeOpensItsModelApiAndSignInHostsOnlyWhenAsked)
{
    const HostAllowList plain = AgentNetworkPolicy{AgentCli::claude, false, false}.allowList();
    // Stops the test before first() is called on an empty list.
    ASSERT_EQ(plain.hosts().size(), 1);
    EXPECT_EQ(plain.hosts().first(), AgentHostCatalog::of(AgentCli::claude).first().host);
    // With login the count reaches 4, the size of the whole claude table checked further down.
    EXPECT_EQ((AgentNetworkPolicy{AgentCli::claude, false, true}.allowList().hosts().size()), 4);
}

TEST(AgentNetworkPolicy, DeniedCodexHostsOpenOnlyAsBuildHosts)
{
    QList<QString> denied;
    for (const AgentHost& host : AgentHostCatalog::of(AgentCli::codex))
        if (host.access == AgentHostAccess::denied)
            denied.append(host.host);
    // Both the loop and the at(0) and at(1) calls below rely on exactly two denied entries.
    ASSERT_EQ(denied.size(), 2);
    // Login without build here, build without login on the next line. Together they show that
    // build access is what opens the denied hosts and that login does not.
    const HostAllowList withoutBuild = AgentNetworkPolicy{AgentCli::codex, false, true}.allowList();
    const HostAllowList withBuild = AgentNetworkPolicy{AgentCli::codex, true, false}.allowList();
    for (const QString& host : denied) {
        EXPECT_FALSE(withoutBuild.allows(host)) << host.toStdString();
        EXPECT_TRUE(withBuild.allows(host)) << host.toStdString();
    }
    // Ties the denied entries to the defaults: index 2 is position 3, chosen for every target
    // below, and index 13 is position 14, chosen there only for applePlatform.
    EXPECT_EQ(denied.at(0), SandboxDefaults::hosts().at(2).host);
    EXPECT_EQ(denied.at(1), SandboxDefaults::hosts().at(13).host);
}

TEST(AgentHostCatalog, TablesHoldTheirEntriesInOrder)
{
    EXPECT_EQ(AgentHostCatalog::of(AgentCli::claude).size(), 4);
    EXPECT_EQ(AgentHostCatalog::of(AgentCli::codex).size(), 5);
    EXPECT_EQ(AgentHostCatalog::of(AgentCli::opencode).size(), 6);
    EXPECT_TRUE(AgentHostCatalog::loginHosts(AgentCli::opencode).isEmpty());
    EXPECT_EQ(AgentHostCatalog::defaultHosts(AgentCli::codex).size(), 2);
    // Shared roles name the same host for both tools.
    EXPECT_EQ(AgentHostCatalog::of(AgentCli::opencode).at(3).host, AgentHostCatalog::of(AgentCli::claude).at(0).host);
    EXPECT_EQ(AgentHostCatalog::of(AgentCli::opencode).at(4).host, AgentHostCatalog::of(AgentCli::codex).at(0).host);

    const QString api = AgentHostCatalog::of(AgentCli::claude).at(0).host;
    // Lookup trims blanks and ignores case, so the padded upper-case name finds the same entry.
    EXPECT_EQ(AgentHostCatalog::lookup(AgentCli::claude, QStringLiteral("  ") + api.toUpper()), AgentHostCatalog::of(AgentCli::claude).at(0));
    // A port is not stripped by lookup, so the name with :443 finds nothing. The next line shows
    // that a host of one tool is unknown to another.
    EXPECT_FALSE(AgentHostCatalog::lookup(AgentCli::claude, api + QStringLiteral(":443")));
    EXPECT_FALSE(AgentHostCatalog::lookup(AgentCli::codex, api));
}

TEST(SandboxDefaults, ChoosesHostsByBuildTarget)
{
    EXPECT_EQ(SandboxDefaults::hosts().size(), 14);
    // Positions 1 to 3 are the base that an empty target set also gets. Android adds 4 to 11, and
    // applePlatform skips those and adds 12 to 14.
    EXPECT_EQ(positionsIn(SandboxDefaults::hostsFor({BuildTarget::android})), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(positionsIn(SandboxDefaults::hostsFor({BuildTarget::applePlatform})), (QList<int>{1, 2, 3, 12, 13, 14}));
    EXPECT_EQ(positionsIn(SandboxDefaults::hostsFor({})), (QList<int>{1, 2, 3}));

    // No target gives the three base hosts, and the user's own host follows as the fourth. Unlike
    // lookup, this path drops the :443 and also lowers the case.
    const HostAllowList composed = SandboxDefaults::composeAllowedHosts({}, {QStringLiteral("Mine.example:443")});
    EXPECT_EQ(composed.hosts().size(), 4);
    EXPECT_EQ(composed.hosts().last(), QStringLiteral("mine.example"));
}
