/*
 * Selects build hosts from the shared table and joins them with the person's own additions into an
 * allow list.
 */
#include "core/domain/sandbox_defaults.h"

#include "core/domain/egress_host_table.h"

namespace varnel::core {

const QList<DefaultHost>& SandboxDefaults::hosts() { return detail::buildHostTable(); }

QList<DefaultHost> SandboxDefaults::hostsFor(const QSet<BuildTarget>& targets)
{
    QList<DefaultHost> needed;
    for (const DefaultHost& host : hosts())
        if (host.neededFor(targets))
            needed.append(host);
    return needed;
}

HostAllowList SandboxDefaults::composeAllowedHosts(const QSet<BuildTarget>& targets, const QList<QString>& userAdded)
{
    QList<QString> names;
    for (const DefaultHost& host : hostsFor(targets))
        names.append(host.host);
    // Defaults come first, so they lead the list's order; an added host that repeats one is
    // dropped by HostAllowList.
    return HostAllowList(names + userAdded);
}

} // namespace varnel::core
