#pragma once
// The in-process agent runtime handed to the managed sessions: its model providers and the waits
// before a failed model request is tried again. The host has no runtime turns yet, so the runtime
// carries what it was made with and nothing more.
#include "project_builder_app/runtime/llm_provider_registry.h"

#include <QList>
#include <chrono>
#include <memory>

namespace varnel::project_builder_app {

class VarnelAgentRuntime {
public:
    VarnelAgentRuntime() = default;
    VarnelAgentRuntime(std::shared_ptr<LlmProviderRegistry> registry, QList<std::chrono::milliseconds> retryDelays)
        : registry_(std::move(registry)), retryDelays_(std::move(retryDelays))
    {
    }
    virtual ~VarnelAgentRuntime() = default;

    // Null for a runtime made without providers.
    const std::shared_ptr<LlmProviderRegistry>& registry() const { return registry_; }
    const QList<std::chrono::milliseconds>& retryDelays() const { return retryDelays_; }

private:
    std::shared_ptr<LlmProviderRegistry> registry_;
    QList<std::chrono::milliseconds> retryDelays_;
};

} // namespace varnel::project_builder_app
