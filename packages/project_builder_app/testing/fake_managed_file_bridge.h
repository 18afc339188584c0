#pragma once
// Scriptable file bridges and the factory that opens them: the factory counts openings and fails one
// on demand; a bridge records its calls, can hold its handlings open and takes proposals from the test.

#include "base/completer.h"
#include "project_builder_app/managed/managed_agent_file_bridge.h"

#include <optional>

namespace varnel::project_builder_app::testing {

class FakeManagedFileBridge final : public ManagedAgentFileBridge {
public:
    explicit FakeManagedFileBridge(ManagedAgentFileBridgeSetup setup) : setup_(std::move(setup)) {}

    const ManagedAgentFileBridgeSetup& setup() const { return setup_; }
    void setProposals(QList<ManagedFileProposal> proposals);

    QCoro::Task<void> handle(ManagedAgentRequestContext context, std::shared_ptr<core::AgentRequestBase> request) override;
    // Records the decision and takes it.
    bool decide(const QString& id, bool allow) override
    {
        decisions.append({id, allow});
        return true;
    }
    QCoro::Task<void> stop(ManagedAgentRequestContext context) override;
    QCoro::Task<void> close() override;
    void dispose() override { ++disposals; }
    QList<ManagedFileProposal> proposals() const override { return proposals_; }

    QList<QString> handled; // request ids, in arrival order
    QList<QString> stoppedSessions;
    QList<std::pair<QString, bool>> decisions;
    int closes = 0;
    int disposals = 0;
    // While set and not completed, every handling waits for it.
    std::optional<varnel::Completer<>> handleGate;

private:
    ManagedAgentFileBridgeSetup setup_;
    QList<ManagedFileProposal> proposals_;
};

class FakeManagedFileBridges {
public:
    ManagedAgentFileBridgeFactory factory();

    int openings = 0;
    // The next opening fails with a StateError.
    bool failNext = false;
    QList<std::shared_ptr<FakeManagedFileBridge>> bridges;
};

} // namespace varnel::project_builder_app::testing
