#pragma once
// Where the result of one tool call arrives, once: from the request the host settles, or from the
// session refusing it on cancel or dispose, whichever comes first.
#include "base/completer.h"
#include "core/contract/agent_request_error.h"

#include <QString>
#include <functional>

namespace varnel::agent {

struct LlmToolOutcome {
    QString callId;
    // What the model gets back.
    QString text;
    bool isError = false;
    bool operator==(const LlmToolOutcome&) const = default;
};

class ToolResultSink {
public:
    explicit ToolResultSink(QString callId) : callId_(std::move(callId)) {}

    const QString& callId() const { return callId_; }
    bool isCompleted() const { return outcome_.isCompleted(); }
    void deliver(const QString& text);
    // "오류(<code name>): <message>"
    void deliverError(const core::AgentRequestError& error);
    QCoro::Task<LlmToolOutcome> future() const { return outcome_.future(); }
    // Runs once, when the sink completes.
    void onCompleted(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    void finish(LlmToolOutcome outcome);

    QString callId_;
    Completer<LlmToolOutcome> outcome_;
    std::function<void()> listener_;
};

} // namespace varnel::agent
