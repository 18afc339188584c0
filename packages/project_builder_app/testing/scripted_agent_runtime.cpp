/*
 * Holds a sent turn open on a completer until the test settles it: send parks its caller, and
 * finishTurn or failTurn resumes it; cancel and dispose go through finishTurn too. Copies of a
 * Completer share one state, so a coroutine waits on its local copy while the member may be reset
 * or replaced. A started session goes both to the caller and into sessions, where the test drives
 * it.
 */
#include "project_builder_app/testing/scripted_agent_runtime.h"

#include "base/failures.h"

namespace varnel::project_builder_app::testing {

QCoro::Task<void> ScriptedAgentSession::send(core::UserTurn turn)
{
    if (turn_)
        throw StateError(QStringLiteral("A turn is running"));
    turns.append(turn);
    const Completer<> running;
    turn_ = running;
    co_await running.future();
}

void ScriptedAgentSession::finishTurn()
{
    if (!turn_)
        return;
    // Emptied before it completes, so a sender resuming inside complete() finds no running turn
    // and may send the next.
    Completer<> running = *turn_;
    turn_.reset();
    running.complete();
}

void ScriptedAgentSession::failTurn(std::exception_ptr error)
{
    if (!turn_)
        return;
    Completer<> running = *turn_;
    turn_.reset();
    running.fail(std::move(error));
}

QCoro::Task<void> ScriptedAgentSession::cancel()
{
    ++cancels;
    if (cancelGate) {
        const Completer<> gate = *cancelGate;
        co_await gate.future();
    }
    finishTurn();
    if (cancelError)
        std::rethrow_exception(cancelError);
}

QCoro::Task<void> ScriptedAgentSession::dispose()
{
    if (disposals++ == 0) {
        finishTurn();
        emit eventEmitted(core::TransportClosed{});
        emit eventsClosed();
    }
    co_return;
}

core::AgentProvider ScriptedAgentRuntime::defaultProvider()
{
    return {QStringLiteral("scripted"), QStringLiteral("Scripted agent"), core::AgentBackendKind::varnelAgent, {}};
}

QCoro::Task<QList<core::AgentProvider>> ScriptedAgentRuntime::describeProviders()
{
    ++describes;
    // Copied before the gate: a held call returns the providers as they stood when it began.
    const QList<core::AgentProvider> listed = providers;
    if (describeGate) {
        const Completer<> gate = *describeGate;
        co_await gate.future();
    }
    co_return listed;
}

QCoro::Task<std::shared_ptr<core::AgentSession>> ScriptedAgentRuntime::startSession(core::SessionRequest request)
{
    if (startGate) {
        const Completer<> gate = *startGate;
        co_await gate.future();
    }
    if (startError)
        std::rethrow_exception(startError);
    auto session = std::make_shared<ScriptedAgentSession>();
    sessions.append(session);
    sessionProviders.append(request.providerId);
    co_return session;
}

} // namespace varnel::project_builder_app::testing
