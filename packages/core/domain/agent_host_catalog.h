#pragma once
// The hosts each coding tool needs, in catalog order: open always, only while signing in, or never.

#include "core/domain/agent_cli.h"
#include "core/domain/agent_host.h"

#include <QList>
#include <optional>

namespace varnel::core {

class AgentHostCatalog {
public:
    static const QList<AgentHost>& of(AgentCli cli);
    static QList<AgentHost> defaultHosts(AgentCli cli);
    static QList<AgentHost> loginHosts(AgentCli cli);
    // `host` is trimmed and lower-cased only (no port or dot stripping).
    static std::optional<AgentHost> lookup(AgentCli cli, const QString& host);
};

} // namespace varnel::core
