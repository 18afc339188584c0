/*
 * Builds scripted model replies and runs a real agent session against a fake transport and a fake
 * clock. A test queues replies or failures on the transport, starts a turn with send(), and then
 * checks the recorded events, the requests picked out of them, and the session history. The host
 * callback runs inside event emission, so it can settle a request on the spot; a request it leaves
 * alone keeps the turn suspended until the test settles it, cancels or disposes.
 */
#pragma once
// A session over the in-process IDE-AI fake, with a test host that records every event and settles
// each request the way the test says (or holds it).
#include "agent/provider/server_llm_provider.h"
#include "agent/runtime/in_process_requests.h"
#include "agent/runtime/varnel_agent_runtime.h"
#include "agent/runtime/varnel_agent_session.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/contract/agent_event.h"
#include "core/testing/fake_ide_ai_transport.h"

#include <functional>

namespace varnel::agent::testing {

// The arguments travel as serialized text under inputJson, not as a nested object, so the session
// has to parse them as it would a real reply.
inline Json toolCall(const QString& id, const QString& name, const Json& arguments)
{
    return Json{{"id", id.toStdString()}, {"name", name.toStdString()}, {"inputJson", dumpJson(arguments).toStdString()}};
}

inline Json reply(const QString& text, const QList<Json>& calls = {}, const char* stopReason = nullptr)
{
    Json array = Json::array();
    for (const Json& call : calls)
        array.push_back(call);
    // Without an explicit reason the calls decide: none gives end_turn, one or more gives
    // tool_use. Passing "max_tokens" overrides both and scripts a cut-off round.
    const char* stop = stopReason ? stopReason : (calls.isEmpty() ? "end_turn" : "tool_use");
    return Json{{"text", text.toStdString()}, {"toolCalls", array}, {"stopReason", stop}};
}

struct AgentSessionFixture {
    varnel::testing::FakeIdeAiTransport transport;
    // The client is built from transport and the provider below receives the address of client, so
    // transport, client and runtime must stay in this order: members are initialised top down and
    // destroyed bottom up.
    core::IdeAiClient client{transport};
    std::shared_ptr<varnel::testing::FakeTime> time = std::make_shared<varnel::testing::FakeTime>();
    // The three durations are the waits between rate-limited attempts, measured on the fake clock,
    // so no test really sleeps.
    VarnelAgentRuntime runtime{
        std::make_shared<LlmProviderRegistry>(QList<std::shared_ptr<LlmProvider>>{std::make_shared<ServerLlmProvider>(&client)}),
        {std::chrono::seconds(2), std::chrono::seconds(5), std::chrono::seconds(10)}, time};
    std::shared_ptr<VarnelAgentSession> session;
    QList<core::AgentEvent> events;
    int closedSignals = 0;
    // Settles a request when it is emitted; by default the host holds every request.
    std::function<void(const core::AgentEvent&)> host = [](const core::AgentEvent&) {};

    AgentSessionFixture()
    {
        session = std::dynamic_pointer_cast<VarnelAgentSession>(
            varnel::testing::runTask(runtime.startSession(core::SessionRequest{QStringLiteral("varnel")})));
        // The event is stored before the host sees it. A host that settles at once can trigger the
        // next event inside this call, and that one would otherwise be recorded first. The lambda
        // captures this, so the fixture must stay where it was constructed.
        QObject::connect(session.get(), &core::AgentSession::eventEmitted, [this](const core::AgentEvent& event) {
            events.append(event);
            host(event);
        });
        QObject::connect(session.get(), &core::AgentSession::eventsClosed, [this] { ++closedSignals; });
    }

    // QCoro tasks start eagerly, so the turn has already run to its first suspension when this
    // returns. Tests rely on that to inspect requests before they await the task.
    QCoro::Task<void> send(const QString& text) { return session->send(core::UserTurn{text, {}}); }

    // Every request emitted so far, in order.
    QList<std::shared_ptr<core::AgentRequestBase>> requests() const
    {
        QList<std::shared_ptr<core::AgentRequestBase>> found;
        for (const core::AgentEvent& event : events)
            std::visit(
                [&](const auto& value) {
                    // Decided per variant alternative at compile time: pointers to a request type
                    // convert to the base pointer and are kept, plain values such as MessageDelta
                    // are skipped.
                    if constexpr (std::is_convertible_v<decltype(value), std::shared_ptr<core::AgentRequestBase>>)
                        found.append(value);
                },
                event);
        return found;
    }

    int count(std::size_t alternative) const
    {
        return int(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.index() == alternative; }));
    }

    // The tool messages of the history, as (call id, text, error).
    QList<LlmMessage> toolMessages() const
    {
        QList<LlmMessage> found;
        for (const LlmMessage& message : session->history())
            if (message.role() == LlmRole::tool)
                found.append(message);
        return found;
    }
};

} // namespace varnel::agent::testing
