/*
 * Turns a tool and two flags into a key, host lists and one combined allow list. The key and the
 * lists read the same three fields; a new field that changes the hosts must go into the key and
 * the hash too, or policies with different hosts would share a key.
 */
#include "core/domain/agent_network_policy.h"

#include "core/domain/agent_host_catalog.h"
#include "core/domain/sandbox_defaults.h"

#include <ostream>

namespace varnel::core {

QString AgentNetworkPolicy::key() const
{
    // The parts are added in a fixed order, so each combination of flags has a single spelling.
    QStringList parts{enumName(cli)};
    if (loginAllowed)
        parts.append(QStringLiteral("login"));
    if (buildHostsAllowed)
        parts.append(QStringLiteral("build"));
    return parts.join(QLatin1Char('+'));
}

QList<AgentHost> AgentNetworkPolicy::providerHosts() const
{
    QList<AgentHost> hosts = AgentHostCatalog::defaultHosts(cli);
    if (loginAllowed)
        hosts += AgentHostCatalog::loginHosts(cli);
    return hosts;
}

QList<DefaultHost> AgentNetworkPolicy::buildHosts() const
{
    if (!buildHostsAllowed)
        return {};
    // Names each build target instead of the project's own. A value added to BuildTarget has to be
    // added here too, or hosts serving only that target could be missed.
    return SandboxDefaults::hostsFor({BuildTarget::all, BuildTarget::android, BuildTarget::applePlatform});
}

HostAllowList AgentNetworkPolicy::allowList() const
{
    QList<QString> names;
    for (const AgentHost& host : providerHosts())
        names.append(host.host);
    for (const DefaultHost& host : buildHosts())
        names.append(host.host);
    return HostAllowList(names);
}

QString AgentNetworkPolicy::toString() const { return QStringLiteral("AgentNetworkPolicy(%1)").arg(key()); }

size_t qHash(const AgentNetworkPolicy& policy, size_t seed)
{
    return qHashMulti(seed, int(policy.cli), policy.buildHostsAllowed, policy.loginAllowed);
}

void PrintTo(const AgentNetworkPolicy& policy, std::ostream* out) { *out << policy.toString().toStdString(); }

} // namespace varnel::core
