#pragma once
// A model the agent session can run rounds against. A reply the provider cannot turn into a result
// raises LlmProviderFailure, which the session takes as the end of the conversation's transport.
#include "agent/wire/llm_message.h"
#include "base/async.h"
#include "base/failures.h"
#include "core/contract/agent_provider.h"

#include <QCoroTask>

namespace varnel::agent {

class LlmProviderFailure : public VarnelError {
public:
    LlmProviderFailure(QString providerId, QString message) : providerId_(std::move(providerId)), message_(std::move(message)) {}
    const QString& providerId() const { return providerId_; }
    const QString& message() const { return message_; }
    // "LlmProviderFailure(<providerId>): <message>"
    QString text() const override { return QStringLiteral("LlmProviderFailure(%1): %2").arg(providerId_, message_); }

private:
    QString providerId_;
    QString message_;
};

class LlmProvider {
public:
    virtual ~LlmProvider() = default;
    virtual core::AgentProvider describe() const = 0;
    // `cancel` ends the request in flight.
    virtual QCoro::Task<LlmTurnResult> runTurn(LlmTurnRequest request, CancelToken cancel) = 0;
};

} // namespace varnel::agent
