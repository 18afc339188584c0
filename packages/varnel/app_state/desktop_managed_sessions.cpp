/*
 * Joins a scope's managed sessions to the app state: calls go straight through to the sessions,
 * and changes come back through one replaceable listener. The constructor splits the app state's
 * inputs between the sessions and the attention notices that watch them.
 */
#include "varnel/app_state/desktop_managed_sessions.h"

namespace varnel::app {

DesktopManagedSessions::DesktopManagedSessions(ManagedSessionInputs inputs, std::shared_ptr<core::AgentRuntime> runtime,
                                               project_builder_app::ManagedAgentParts parts)
{
    sessions_ = std::make_unique<ManagedWorkspaceSessions>(std::move(inputs.localAllowed), inputs.managedOwner,
                                                           std::move(inputs.requireManagedAccess), std::move(inputs.beforeManagedWrite),
                                                           std::move(runtime), std::move(inputs.unmanagedBusy), std::move(parts));
    // The notice callback may be empty; the lambda then drops the notice instead of calling it.
    auto notify = std::move(inputs.notify);
    attention_ = std::make_unique<ManagedSessionAttention>(*sessions_, [notify](const settings_app::DesktopAttention& attention) {
        if (notify)
            notify(attention);
    });
}

DesktopManagedSessions::~DesktopManagedSessions()
{
    QObject::disconnect(listening_);
}

QCoro::Task<void> DesktopManagedSessions::close()
{
    return sessions_->close();
}

QCoro::Task<void> DesktopManagedSessions::closeProject(QString root)
{
    return sessions_->closeProject(std::move(root));
}

void DesktopManagedSessions::finishedDeparture(const QString& root)
{
    sessions_->finishedDeparture(root);
}

int DesktopManagedSessions::writesInProgress() const
{
    return sessions_->writesInProgress();
}

// Counts a conversation that is still starting even if it reads as shut down. With one starting,
// one running and one shut down, the result is 2.
int DesktopManagedSessions::liveConversations() const
{
    int live = 0;
    for (const auto& conversation : sessions_->host().conversations()) {
        if (conversation->startPending() || !conversation->isShutDown())
            ++live;
    }
    return live;
}

// Holds one listener at a time: a new one replaces the last, and an empty one just stops the
// calls.
void DesktopManagedSessions::setListener(std::function<void()> listener)
{
    QObject::disconnect(listening_);
    if (listener)
        listening_ = QObject::connect(sessions_.get(), &ManagedWorkspaceSessions::changed, std::move(listener));
}

void DesktopManagedSessions::disposeAttention()
{
    attention_->dispose();
}

void DesktopManagedSessions::dispose()
{
    // Disconnected first, so changes signalled during disposal no longer reach the listener.
    QObject::disconnect(listening_);
    sessions_->dispose();
}

} // namespace varnel::app
