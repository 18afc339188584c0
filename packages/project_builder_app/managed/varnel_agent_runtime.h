#pragma once
// The in-process agent runtime handed to the managed sessions. The host has no runtime turns yet,
// so the runtime carries nothing but its identity.

namespace varnel::project_builder_app {

class VarnelAgentRuntime {
public:
    virtual ~VarnelAgentRuntime() = default;
};

} // namespace varnel::project_builder_app
