#pragma once
// The system's one model provider: every round is a turn of the hosted service's IDE-AI client with
// purpose `agent`, no system text and the agent's tools.
#include "agent/wire/llm_provider.h"
#include "core/contract/ide_ai_client.h"
#include "core/contract/ide_ai_message.h"
#include "core/contract/ide_ai_tool_call.h"

namespace varnel::agent {

class ServerLlmProvider final : public LlmProvider {
public:
    // `client` must outlive the provider.
    explicit ServerLlmProvider(core::IdeAiClient* client) : client_(client) {}

    core::AgentProvider describe() const override;
    QCoro::Task<LlmTurnResult> runTurn(LlmTurnRequest request, CancelToken cancel) override;

    // Groups consecutive messages of one side into one IDE-AI message; tool results travel on the
    // user side, and a message with nothing to send is left out.
    static QList<core::IdeAiMessage> encodeMessages(const QList<LlmMessage>& messages);
    // The call's decoded argument object. `lenient` (a cut-off reply) turns text that is not a JSON
    // object into an empty object instead of an LlmProviderFailure.
    static Json argumentsOf(const core::IdeAiToolCall& call, bool lenient);

private:
    core::IdeAiClient* client_;
};

} // namespace varnel::agent
