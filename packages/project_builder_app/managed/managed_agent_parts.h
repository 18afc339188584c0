#pragma once
// The two parts the managed sessions build: the host and one file bridge per root. Tests give
// scriptable ones.

#include "project_builder_app/managed/managed_agent_file_bridge.h"
#include "project_builder_app/managed/managed_agent_host.h"

namespace varnel::project_builder_app {

struct ManagedAgentParts {
    ManagedAgentHostFactory host;
    ManagedAgentFileBridgeFactory bridge;
    static ManagedAgentParts program() { return {&makeManagedAgentHost, &makeManagedFileBridge}; }
};

} // namespace varnel::project_builder_app
