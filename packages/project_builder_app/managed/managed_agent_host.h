#pragma once
// Owner of the managed agent conversations. Every change of a conversation, of the provider list or
// of the choice is announced through `changed`.

#include "agent/runtime/varnel_agent_runtime.h"
#include "core/contract/agent_provider.h"
#include "core/contract/agent_request.h"
#include "project_builder_app/managed/managed_agent_conversation.h"
#include "project_builder_app/managed/managed_agent_request_context.h"
#include "project_builder_app/managed/managed_editor_context.h"

#include <QCoroTask>
#include <QHash>
#include <QMap>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::project_builder_app {

struct ManagedProviderKey {
    core::AgentBackendKind backend = core::AgentBackendKind::varnelAgent;
    QString id;
    bool operator==(const ManagedProviderKey&) const = default;
    bool operator<(const ManagedProviderKey& other) const
    {
        return backend != other.backend ? backend < other.backend : id < other.id;
    }
};

// What a host is made with: the handler of its sessions' requests, the owner of their leases and
// proposals, the app's access check, the runtimes by backend kind and the hook that stops a
// session's requests.
struct ManagedAgentHostSetup {
    std::function<QCoro::Task<void>(ManagedAgentRequestContext, std::shared_ptr<core::AgentRequestBase>)> handler;
    QString ownerId;
    std::function<QCoro::Task<void>(ManagedAgentRequestContext)> requireManagedAccess;
    QHash<core::AgentBackendKind, std::shared_ptr<agent::VarnelAgentRuntime>> runtimes;
    std::function<QCoro::Task<void>(ManagedAgentRequestContext)> stopRequests;
};

class ManagedAgentHost : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // In start order.
    virtual QList<std::shared_ptr<ManagedAgentConversation>> conversations() const = 0;
    virtual QMap<ManagedProviderKey, core::AgentProvider> providers() const = 0;
    virtual void choose(ManagedProviderKey key) = 0;
    // Fails with a StateError when the host is closed, busy starting, the prompt blank or the
    // project empty.
    virtual QCoro::Task<std::shared_ptr<ManagedAgentConversation>> start(std::optional<ManagedEditorContext> editorContext,
                                                                         QString project, QString prompt,
                                                                         bool requireApproval) = 0;
    virtual QCoro::Task<void> stop(QString conversationId) = 0;
    // Shuts every conversation down and waits.
    virtual QCoro::Task<void> close() = 0;
    // Close with errors ignored, then no more notifications.
    virtual void dispose() = 0;
    virtual QCoro::Task<void> refreshProviders() = 0;

signals:
    void changed();
};

using ManagedAgentHostFactory = std::function<std::unique_ptr<ManagedAgentHost>(ManagedAgentHostSetup)>;

// The program's host until the agent runtime lands: conversations it starts sit idle, with no turns.
std::unique_ptr<ManagedAgentHost> makeStandInManagedAgentHost(ManagedAgentHostSetup setup);

} // namespace varnel::project_builder_app
