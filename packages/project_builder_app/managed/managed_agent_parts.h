#pragma once
// The two parts the managed sessions build: the host and one file bridge per root. The program uses
// the stand-in host and the real bridge; tests give scriptable ones.

#include "project_builder_app/managed/managed_agent_file_bridge.h"
#include "project_builder_app/managed/managed_agent_host.h"

namespace varnel::project_builder_app {

struct ManagedAgentParts {
    ManagedAgentHostFactory host;
    ManagedAgentFileBridgeFactory bridge;
    static ManagedAgentParts standIns() { return {&makeStandInManagedAgentHost, &makeManagedFileBridge}; }
};

} // namespace varnel::project_builder_app
