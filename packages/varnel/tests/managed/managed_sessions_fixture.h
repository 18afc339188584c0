#pragma once
// Managed sessions over the scriptable host and bridges and a real temporary workspace: the gate, the
// case probe, the lease registry and the mutation lane are the real ones.

#include "base/testing/run_task.h"
#include "varnel/tests/support/scripted_managed_sessions.h"
#include "core/contract/agent_request.h"
#include "core/testing/temp_workspace.h"
#include "project_builder_app/testing/fake_managed_agent_host.h"
#include "project_builder_app/testing/fake_managed_file_bridge.h"
#include "varnel/managed/managed_workspace_sessions.h"

#include <memory>

namespace varnel::app::testing {

using project_builder_app::testing::FakeManagedAgentHost;
using project_builder_app::testing::FakeManagedConversation;
using project_builder_app::testing::FakeManagedFileBridge;
using project_builder_app::testing::FakeManagedFileBridges;

// A task started now whose end the test can look at without awaiting it.
class TrackedTask {
public:
    explicit TrackedTask(QCoro::Task<void> task) : state_(std::make_shared<State>()) { drive(std::move(task), state_); }
    bool done() const { return state_->done; }
    const std::exception_ptr& failure() const { return state_->failure; }
    // Waits for the end and raises its failure.
    void finish() const
    {
        if (!varnel::testing::pumpUntil([state = state_] { return state->done; }))
            throw std::runtime_error("the tracked task did not end in time");
        if (state_->failure)
            std::rethrow_exception(state_->failure);
    }

private:
    struct State {
        bool done = false;
        std::exception_ptr failure;
    };
    static QCoro::Task<void> drive(QCoro::Task<void> task, std::shared_ptr<State> state)
    {
        try {
            co_await std::move(task);
        } catch (...) {
            state->failure = std::current_exception();
        }
        state->done = true;
    }
    std::shared_ptr<State> state_;
};

class ManagedSessionsTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        root = ManagedWorkspaceSessions::canonicalRoot(workspace.root());
        sessions = scriptedManagedSessions(host, bridges, [this] { return localAllowed; }, [this] { return busy; });
        QObject::connect(sessions.get(), &ManagedWorkspaceSessions::changed, [this] { ++notifications; });
    }

    static std::shared_ptr<core::AgentRequest<int>> request(const QString& id)
    {
        return std::make_shared<core::AgentRequest<int>>(id);
    }

    // Hands the request to the sessions as the host does.
    QCoro::Task<void> send(const FakeManagedConversation& conversation, std::shared_ptr<core::AgentRequestBase> agentRequest)
    {
        return host->setup().handler(host->contextOf(conversation), std::move(agentRequest));
    }

    std::shared_ptr<FakeManagedFileBridge> openBridgeFor(const FakeManagedConversation& conversation)
    {
        varnel::testing::runTask(send(conversation, request(QStringLiteral("opening"))));
        return bridges.bridges.last();
    }

    QString root;
    FakeManagedAgentHost* host = nullptr;
    FakeManagedFileBridges bridges;
    bool localAllowed = true;
    bool busy = false;
    int notifications = 0;
    std::unique_ptr<ManagedWorkspaceSessions> sessions;
};

} // namespace varnel::app::testing
