#pragma once
// An agent runtime and its sessions driven by the test: it lists the providers the test sets, opens
// sessions when the test lets it, records every turn sent, and emits the events and settles the
// turns the test chooses.

#include "base/completer.h"
#include "core/contract/agent_runtime.h"

#include <QList>
#include <memory>
#include <optional>

namespace varnel::project_builder_app::testing {

class ScriptedAgentSession final : public core::AgentSession {
    Q_OBJECT
public:
    QCoro::Task<void> send(core::UserTurn turn) override;
    QCoro::Task<void> cancel() override;
    QCoro::Task<void> dispose() override;

    void emitEvent(const core::AgentEvent& event) { emit eventEmitted(event); }
    void delta(const QString& text, const QString& id) { emitEvent(core::MessageDelta{text, id}); }
    // Ends the running turn, or fails it with `error`.
    void finishTurn();
    void failTurn(std::exception_ptr error);
    bool turnRunning() const { return turn_.has_value(); }

    QList<core::UserTurn> turns;
    int cancels = 0;
    int disposals = 0;
    // While set and not completed, cancel waits for it.
    std::optional<Completer<>> cancelGate;
    // Thrown by cancel when set.
    std::exception_ptr cancelError;

private:
    std::optional<Completer<>> turn_;
};

class ScriptedAgentRuntime final : public core::AgentRuntime {
public:
    explicit ScriptedAgentRuntime(QList<core::AgentProvider> providers = {defaultProvider()})
        : providers(std::move(providers))
    {
    }
    static core::AgentProvider defaultProvider();

    QCoro::Task<QList<core::AgentProvider>> describeProviders() override;
    QCoro::Task<std::shared_ptr<core::AgentSession>> startSession(core::SessionRequest request) override;

    // The sessions opened so far, with the provider each was opened for.
    QList<std::shared_ptr<ScriptedAgentSession>> sessions;
    QList<QString> sessionProviders;
    QList<core::AgentProvider> providers;
    int describes = 0;
    // While set and not completed, describeProviders and startSession wait for it.
    std::optional<Completer<>> describeGate;
    std::optional<Completer<>> startGate;
    // Thrown by startSession when set.
    std::exception_ptr startError;
};

} // namespace varnel::project_builder_app::testing
