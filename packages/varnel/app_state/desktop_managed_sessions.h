/*
 * Declares the owner of a scope's managed sessions, their attention notices and the connection to
 * the app state's listener. Teardown is in parts: dispose() leaves the notices alone, and
 * disposeAttention() ends them separately.
 */
#pragma once
// The managed agent sessions as the app state drives them: the scope's `ManagedWorkspaceSessions`
// with their attention notices, made from the app state's checks.
#include "varnel/app_state/varnel_app_features.h"
#include "varnel/managed/managed_session_attention.h"
#include "varnel/managed/managed_workspace_sessions.h"

#include <memory>

namespace varnel::app {

class DesktopManagedSessions final : public AppManagedSessions {
public:
    DesktopManagedSessions(ManagedSessionInputs inputs, std::shared_ptr<core::AgentRuntime> runtime,
                           project_builder_app::ManagedAgentParts parts = project_builder_app::ManagedAgentParts::program());
    ~DesktopManagedSessions() override;

    QCoro::Task<void> close() override;
    QCoro::Task<void> closeProject(QString root) override;
    void finishedDeparture(const QString& root) override;
    int writesInProgress() const override;
    int liveConversations() const override;
    void setListener(std::function<void()> listener) override;
    void disposeAttention() override;
    void dispose() override;

    // For callers that hold this concrete type; workspaceSessions() lends the same object through
    // the interface.
    ManagedWorkspaceSessions& sessions() const { return *sessions_; }
    ManagedWorkspaceSessions* workspaceSessions() const override { return sessions_.get(); }

private:
    std::unique_ptr<ManagedWorkspaceSessions> sessions_;
    // Built on a reference to *sessions_, so it must stay declared after it: members are destroyed
    // in reverse order, and the notices then go first.
    std::unique_ptr<ManagedSessionAttention> attention_;
    QMetaObject::Connection listening_;
};

} // namespace varnel::app
