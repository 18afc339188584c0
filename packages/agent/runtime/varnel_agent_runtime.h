#pragma once
// The in-process agent back end: sessions that run a tool loop over one of the registry's model
// providers, retrying a rate-limited round after each of the runtime's delays.
#include "agent/runtime/llm_provider_registry.h"
#include "base/clock.h"
#include "core/contract/agent_runtime.h"

#include <chrono>

namespace varnel::agent {

class VarnelAgentRuntime final : public core::AgentRuntime {
public:
    // `timers` waits the retry delays; null means real time.
    VarnelAgentRuntime(std::shared_ptr<const LlmProviderRegistry> registry, QList<std::chrono::milliseconds> retryDelays,
                       std::shared_ptr<TimerSource> timers = nullptr);

    const std::shared_ptr<const LlmProviderRegistry>& registry() const { return registry_; }
    const QList<std::chrono::milliseconds>& retryDelays() const { return retryDelays_; }

    QCoro::Task<QList<core::AgentProvider>> describeProviders() override;
    QCoro::Task<std::shared_ptr<core::AgentSession>> startSession(core::SessionRequest request) override;

private:
    std::shared_ptr<const LlmProviderRegistry> registry_;
    QList<std::chrono::milliseconds> retryDelays_;
    std::shared_ptr<TimerSource> timers_;
};

} // namespace varnel::agent
