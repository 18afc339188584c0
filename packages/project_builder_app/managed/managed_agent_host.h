#pragma once
// Owner of the managed agent conversations. Every change of a conversation, of the provider list or
// of the choice is announced through `changed`.

#include "base/clock.h"
#include "core/contract/agent_provider.h"
#include "core/contract/agent_request.h"
#include "core/contract/agent_runtime.h"
#include "project_builder/feedback/builder_selection.h"
#include "project_builder_app/managed/managed_agent_conversation.h"
#include "project_builder_app/managed/managed_agent_handoff.h"
#include "project_builder_app/managed/managed_agent_request_context.h"
#include "project_builder_app/managed/managed_editor_context.h"

#include <QCoroTask>
#include <QHash>
#include <QMap>
#include <QObject>
#include <chrono>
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
    QHash<core::AgentBackendKind, std::shared_ptr<core::AgentRuntime>> runtimes;
    std::function<QCoro::Task<void>(ManagedAgentRequestContext)> stopRequests;
    // Waits the hand-off acknowledgement limit; null means real time.
    std::shared_ptr<TimerSource> timers;
};

// Passing a conversation's work to a conversation on another provider. Hosts that cannot hand off
// refuse every action.
class ManagedAgentHandoffActions {
public:
    static constexpr std::chrono::milliseconds handoffTimeout = std::chrono::seconds(30);

    virtual ~ManagedAgentHandoffActions() = default;
    virtual bool canHandoff(const ManagedAgentConversation& conversation) const;
    // Some registered provider other than the conversation's own.
    virtual bool hasHandoffTarget(const ManagedAgentConversation& conversation) const;
    // The receiving conversation, held until the person confirms its acknowledgement.
    virtual QCoro::Task<std::shared_ptr<ManagedAgentConversation>> handoff(ManagedHandoffPacket packet,
                                                                          ManagedProviderKey targetKey, QString sourceId);
    virtual QCoro::Task<void> reviseHandoff(QString targetId, ManagedHandoffPacket packet);
    virtual QCoro::Task<void> continueHandoff(QString targetId);
    virtual void dismissHandoffFailure(QString sourceId);
};

class ManagedAgentHost : public QObject, public ManagedAgentHandoffActions {
    Q_OBJECT
public:
    using QObject::QObject;
    using Selection = std::shared_ptr<const project_builder::BuilderSelection>;

    // In start order.
    virtual QList<std::shared_ptr<ManagedAgentConversation>> conversations() const = 0;
    virtual QMap<ManagedProviderKey, core::AgentProvider> providers() const = 0;
    virtual std::optional<ManagedProviderKey> chosen() const { return std::nullopt; }
    // InvalidArgumentError "Unknown provider choice" when the host is closed or the key unknown.
    virtual void choose(ManagedProviderKey key) = 0;
    // Fails with a StateError when the host is closed, busy starting, the prompt blank or the
    // project empty. Completes once the session is open; the first turn runs on by itself.
    virtual QCoro::Task<std::shared_ptr<ManagedAgentConversation>> start(std::optional<ManagedEditorContext> editorContext,
                                                                         QString project, QString prompt,
                                                                         bool requireApproval) = 0;
    // StateError "Managed session cannot accept this turn" when the conversation cannot take it. A
    // failed turn shows in the conversation's phase and error, not here.
    virtual QCoro::Task<void> send(QString conversationId, QString text, std::optional<ManagedEditorContext> editorContext,
                                   std::optional<project_builder::PendingScreenFeedback> screenFeedback);
    virtual bool canSend(const ManagedAgentConversation& conversation) const;
    virtual QCoro::Task<void> stop(QString conversationId) = 0;
    // Shuts every conversation down and waits.
    virtual QCoro::Task<void> close() = 0;
    // Close with errors ignored, then no more notifications.
    virtual void dispose() = 0;
    virtual QCoro::Task<void> refreshProviders() = 0;
    // Refuses in every state this program reaches: nothing asks the person to sign in.
    virtual QCoro::Task<void> recheckAuthentication(QString conversationId);

    // False when the host is closed, the conversation unknown or shutting down, or nothing is picked.
    virtual bool addScreenFeedback(QString conversationId, QList<Selection> selections,
                                   std::optional<project_builder::ScreenFeedbackContext> context);
    virtual void clearScreenFeedback(QString conversationId);
    virtual void removeScreenFeedbackItem(QString conversationId, int number);
    virtual void includeScreenFeedbackContext(QString conversationId, bool include);

signals:
    void changed();
};

using ManagedAgentHostFactory = std::function<std::unique_ptr<ManagedAgentHost>(ManagedAgentHostSetup)>;

// The program's host: conversations over the registered runtimes' sessions. InvalidArgumentError
// "Actual owner and matching runtime kinds are required" for an empty owner or a runtime that is
// missing or registered under a kind that is not its own.
std::unique_ptr<ManagedAgentHost> makeManagedAgentHost(ManagedAgentHostSetup setup);

} // namespace varnel::project_builder_app
