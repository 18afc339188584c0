#pragma once
// One managed conversation with the model: each turn asks the provider for rounds, turns every tool
// call into a request on the event stream, waits until all of a round's requests are settled and
// feeds the results back, until the model answers without calls. It never touches files or
// processes itself. A turn that sees another generation than its own after a wait stops quietly.
#include "agent/runtime/tool_result_sink.h"
#include "agent/wire/llm_provider.h"
#include "base/clock.h"
#include "core/contract/agent_session.h"
#include "core/contract/file_edit_operation.h"

#include <QHash>
#include <chrono>
#include <optional>

namespace varnel::agent {

// The operation a write_file, delete_file or rename_file call asks for; none when the arguments
// break the tool's schema. Paths are kept as the model wrote them.
std::optional<core::FileEditOperation> fileEditOperationOf(const LlmToolCall& call);

class VarnelAgentSession final : public core::AgentSession {
    Q_OBJECT
public:
    static constexpr int maxRounds = 32;

    VarnelAgentSession(std::shared_ptr<LlmProvider> provider, QList<std::chrono::milliseconds> retryDelays,
                       std::shared_ptr<TimerSource> timers);

    QCoro::Task<void> send(core::UserTurn turn) override;
    QCoro::Task<void> cancel() override;
    QCoro::Task<void> dispose() override;

    const QList<LlmMessage>& history() const { return history_; }

private:
    using Pending = QHash<QString, std::shared_ptr<ToolResultSink>>;

    QCoro::Task<void> runTurnLoop(QString text, quint64 generation);
    QCoro::Task<std::optional<LlmTurnResult>> runRound(quint64 generation, CancelToken cancel);
    std::shared_ptr<ToolResultSink> dispatch(const LlmToolCall& call);
    bool isCurrent(quint64 generation) const { return !disposed_ && turnGeneration_.isCurrent(generation); }
    void fireStopSignal();
    void failPending(const core::AgentRequestError& error);
    void emitEvent(const core::AgentEvent& event);

    std::shared_ptr<LlmProvider> provider_;
    QList<std::chrono::milliseconds> retryDelays_;
    std::shared_ptr<TimerSource> timers_;
    QList<LlmMessage> history_;
    std::optional<CancelToken> stopSignal_;
    int requestCounter_ = 0;
    Generation turnGeneration_;
    bool busy_ = false;
    bool disposed_ = false;
    bool eventsClosed_ = false;
    // Shared with the sinks, which leave it when they complete.
    std::shared_ptr<Pending> pendingResults_ = std::make_shared<Pending>();
};

} // namespace varnel::agent
