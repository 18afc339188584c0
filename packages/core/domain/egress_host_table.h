#pragma once
// The one table of outside hosts that agents and builds may reach: each coding tool's catalog and
// the default build hosts. The concrete names are ours to choose (each party's public endpoint for the
// role); entries that play the same role for two tools name the same host.

#include "core/domain/agent_cli.h"
#include "core/domain/agent_host.h"
#include "core/domain/default_host.h"

#include <QList>

namespace varnel::core {

// The default build hosts that other parts name by the role they play for a build (the settings'
// short reasons); the build-host table is written with the same names.
struct BuildHostNames {
    QString packageRegistry;
    QString sdkArtifacts;
    QString sourceHosting;
    QString gradleDistribution;
    QString googleMaven;
    QString mavenCentral;
    QString podContent;
    QString sourceHostingApi;
};

const BuildHostNames& buildHostNames();

} // namespace varnel::core

namespace varnel::core::detail {

const QList<AgentHost>& agentHostTable(AgentCli cli);
const QList<DefaultHost>& buildHostTable();

} // namespace varnel::core::detail
