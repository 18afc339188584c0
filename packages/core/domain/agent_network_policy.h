#pragma once
// The network permissions of one agent run. Two policies with the same key admit the same hosts, so
// their owners run one egress proxy per key.

#include "core/domain/agent_cli.h"
#include "core/domain/agent_host.h"
#include "core/domain/default_host.h"
#include "core/domain/host_allow_list.h"

#include <QList>

namespace varnel::core {

struct AgentNetworkPolicy {
    AgentCli cli = AgentCli::codex;
    bool buildHostsAllowed = false;
    bool loginAllowed = false;

    // The tool's name, then "login", then "build" when allowed, joined with "+" ("codex+login+build").
    QString key() const;
    // The tool's `always` hosts, then its `loginOnly` hosts when signing in is allowed; never `denied` ones.
    QList<AgentHost> providerHosts() const;
    // The whole build-host table when build hosts are allowed, else none.
    QList<DefaultHost> buildHosts() const;
    HostAllowList allowList() const;

    bool operator==(const AgentNetworkPolicy&) const = default;
    // "AgentNetworkPolicy(<key>)"
    QString toString() const;
};

size_t qHash(const AgentNetworkPolicy& policy, size_t seed = 0);
void PrintTo(const AgentNetworkPolicy& policy, std::ostream* out);

} // namespace varnel::core
