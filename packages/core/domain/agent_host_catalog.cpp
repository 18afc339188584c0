/*
 * Answers questions about one tool's host table by scanning it in table order. The default and
 * login lists are copies filtered by access, so a denied entry appears in neither, though lookup
 * still finds it.
 */
#include "core/domain/agent_host_catalog.h"

#include "core/domain/egress_host_table.h"

namespace varnel::core {

namespace {

QList<AgentHost> withAccess(AgentCli cli, AgentHostAccess access)
{
    QList<AgentHost> hosts;
    for (const AgentHost& host : AgentHostCatalog::of(cli))
        if (host.access == access)
            hosts.append(host);
    return hosts;
}

} // namespace

const QList<AgentHost>& AgentHostCatalog::of(AgentCli cli) { return detail::agentHostTable(cli); }

QList<AgentHost> AgentHostCatalog::defaultHosts(AgentCli cli) { return withAccess(cli, AgentHostAccess::always); }

QList<AgentHost> AgentHostCatalog::loginHosts(AgentCli cli) { return withAccess(cli, AgentHostAccess::loginOnly); }

std::optional<AgentHost> AgentHostCatalog::lookup(AgentCli cli, const QString& host)
{
    // Only the argument is normalized, so a table entry has to be stored trimmed and in lower case
    // to be found.
    const QString wanted = host.trimmed().toLower();
    for (const AgentHost& entry : of(cli))
        if (entry.host == wanted)
            return entry;
    return std::nullopt;
}

} // namespace varnel::core
