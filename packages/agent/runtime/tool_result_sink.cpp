#include "agent/runtime/tool_result_sink.h"

namespace varnel::agent {

void ToolResultSink::deliver(const QString& text)
{
    finish(LlmToolOutcome{callId_, text, false});
}

void ToolResultSink::deliverError(const core::AgentRequestError& error)
{
    finish(LlmToolOutcome{callId_, QStringLiteral("오류(%1): %2").arg(enumName(error.code()), error.message()), true});
}

void ToolResultSink::finish(LlmToolOutcome outcome)
{
    if (outcome_.isCompleted())
        return;
    auto listener = std::move(listener_);
    listener_ = nullptr;
    // The session forgets the sink before anyone waiting on it resumes.
    if (listener)
        listener();
    outcome_.complete(std::move(outcome));
}

} // namespace varnel::agent
