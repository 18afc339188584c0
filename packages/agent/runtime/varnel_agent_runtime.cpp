/*
 * Opens sessions on a provider looked up by id, giving each one its own copy of the retry delays
 * while the timer source is shared among them.
 */
#include "agent/runtime/varnel_agent_runtime.h"

#include "agent/runtime/varnel_agent_session.h"

namespace varnel::agent {

VarnelAgentRuntime::VarnelAgentRuntime(std::shared_ptr<const LlmProviderRegistry> registry,
                                       QList<std::chrono::milliseconds> retryDelays, std::shared_ptr<TimerSource> timers)
    : registry_(std::move(registry)), retryDelays_(std::move(retryDelays)),
      timers_(timers ? std::move(timers) : std::make_shared<RealTimerSource>())
{
}

QCoro::Task<QList<core::AgentProvider>> VarnelAgentRuntime::describeProviders()
{
    co_return registry_->describe();
}

// An unknown id is thrown inside the coroutine, so the caller meets the InvalidArgumentError when
// awaiting the task. The session shares ownership of the provider and can outlive this runtime.
QCoro::Task<std::shared_ptr<core::AgentSession>> VarnelAgentRuntime::startSession(core::SessionRequest request)
{
    std::shared_ptr<LlmProvider> provider = registry_->byId(request.providerId);
    if (!provider)
        throw InvalidArgumentError(QStringLiteral("providerId"), request.providerId,
                                   QStringLiteral("이 백엔드가 제공하지 않는 프로바이더다 — 선택지는 describeProviders() 가 내놓은 것뿐이다"));
    co_return std::make_shared<VarnelAgentSession>(std::move(provider), retryDelays_, timers_);
}

} // namespace varnel::agent
