#pragma once
// The bridge of one project root from agent file requests to the workspace file gate. Announces
// every change of its proposals through `changed`.

#include "core/contract/agent_request.h"
#include "core/contract/file_edit_result.h"
#include "project_builder_app/managed/managed_agent_request_context.h"
#include "project_builder_app/managed/managed_file_proposal.h"
#include "workspace/gate/workspace_file_gate.h"
#include "workspace/lock/file_edit_lock_registry.h"

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <memory>

namespace varnel::project_builder_app {

// Runs one write of the bridge alone against everything else that changes the root's files, and
// gives back the write's result.
using ManagedExclusiveRunner = std::function<QCoro::Task<core::FileEditResult>(
    ManagedAgentRequestContext, std::function<QCoro::Task<core::FileEditResult>()>)>;
using ManagedBeforeWrite = std::function<QCoro::Task<void>(ManagedAgentRequestContext, QList<QString>)>;

struct ManagedAgentFileBridgeSetup {
    std::shared_ptr<workspace::FileWorkspaceGate> gate;
    std::shared_ptr<workspace::FileEditLockRegistry> leases;
    QString owner;
    ManagedBeforeWrite beforeWrite;
    ManagedExclusiveRunner exclusive;
};

class ManagedAgentFileBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<void> handle(ManagedAgentRequestContext context, std::shared_ptr<core::AgentRequestBase> request) = 0;
    // Gives a pending proposal its one decision; false when it no longer takes one.
    virtual bool decide(const QString& id, bool allow) = 0;
    // Refuses the session's pending proposals, waits for its running handlings and releases its
    // edit leases.
    virtual QCoro::Task<void> stop(ManagedAgentRequestContext context) = 0;
    // Refuses every pending proposal and waits for all handlings.
    virtual QCoro::Task<void> close() = 0;
    virtual void dispose() = 0;
    // In the order they were made.
    virtual QList<ManagedFileProposal> proposals() const = 0;

signals:
    void changed();
};

using ManagedAgentFileBridgeFactory = std::function<std::shared_ptr<ManagedAgentFileBridge>(ManagedAgentFileBridgeSetup)>;

// The program's bridge: reads and edits of agent sessions through the root's gate, edits as proposals
// that wait for the person's decision when the session asks for approval. Fails with an
// InvalidArgumentError without an owner.
std::shared_ptr<ManagedAgentFileBridge> makeManagedFileBridge(ManagedAgentFileBridgeSetup setup);

} // namespace varnel::project_builder_app
