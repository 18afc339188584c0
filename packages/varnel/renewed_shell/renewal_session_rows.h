#pragma once
// The main window's session list, assembled on every build: the agent team's rows as they come, then
// one row per managed conversation in the host's order, then the workspace chats of every registered
// project in registry order (only those with a title).

#include "project_builder_app/managed/managed_agent_conversation.h"
#include "project_builder_app/session/builder_session_store.h"
#include "projects_app/registry/project_entry.h"
#include "renewal_app/shell/renewal_session.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::app {

using ManagedConversation = std::shared_ptr<project_builder_app::ManagedAgentConversation>;

struct RenewalSessionSources {
    QList<renewal_app::RenewalSession> agentTeam;
    // Empty when the managed sessions were never made.
    QList<ManagedConversation> conversations;
    // The text of a conversation's first message, or none.
    std::function<std::optional<QString>(const project_builder_app::ManagedAgentConversation&)> firstMessage;
    QList<projects_app::ProjectEntry> projects;
    // Null: no workspace chats.
    const project_builder_app::BuilderSessionStore* builderSessions = nullptr;
    std::function<void(ManagedConversation)> openManaged;
    std::function<void(QString path, QString sessionId)> openChat;
};

QList<renewal_app::RenewalSession> renewalSessionRows(const RenewalSessionSources& sources);

} // namespace varnel::app
