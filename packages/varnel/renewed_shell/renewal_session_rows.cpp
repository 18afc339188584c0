/*
 * Flattens three kinds of session into one list of rows that share a shape. Agent team rows are
 * copied unchanged, while managed conversations and workspace chats are converted here, each with
 * its own open action. The actions capture copies of the callbacks and not the sources, so a row
 * stays usable after the sources are gone.
 */
#include "varnel/renewed_shell/renewal_session_rows.h"

#include "project_builder_app/managed/managed_agent_status.h"
#include "projects_app/registry/project_paths.h"

namespace varnel::app {

namespace {

const QString kManagedAgentName = QStringLiteral("Varnel AI");
const QString kNewSessionTitle = QStringLiteral("새 세션");
const QString kWaiting = QStringLiteral("대기");

} // namespace

QList<renewal_app::RenewalSession> renewalSessionRows(const RenewalSessionSources& sources)
{
    QList<renewal_app::RenewalSession> rows = sources.agentTeam;
    for (const ManagedConversation& conversation : sources.conversations) {
        if (!conversation)
            continue;
        const QString project = conversation->project();
        // The name derived from the path stands in for a project that is not registered; otherwise
        // the first entry with the same path wins.
        QString name = projects_app::projectNameOf(project);
        for (const auto& entry : sources.projects) {
            if (projects_app::isSameProjectPath(entry.path, project)) {
                name = entry.name;
                break;
            }
        }
        // A missing callback, a missing message and an empty message all end in the default title.
        const std::optional<QString> first = sources.firstMessage ? sources.firstMessage(*conversation) : std::nullopt;
        const auto open = sources.openManaged;
        // The open action holds a shared pointer, so the conversation lives at least as long as
        // its row.
        rows.append({
            .id = conversation->id(),
            .projectPath = project,
            .projectName = name,
            .title = first && !first->isEmpty() ? *first : kNewSessionTitle,
            .status = project_builder_app::managedAgentStatus(*conversation),
            .onOpen = [open, conversation] {
                if (open)
                    open(conversation);
            },
            .agent = kManagedAgentName,
            .teamTask = false,
        });
    }
    // Without a store the list ends here, with the team and managed rows already in it.
    if (!sources.builderSessions)
        return rows;
    for (const auto& entry : sources.projects) {
        for (const auto& session : sources.builderSessions->sessionsFor(entry.path)) {
            const std::optional<QString> title = session.workspaceTitle();
            if (!title)
                continue;
            // Path and id are copied because the action runs later, when the loop's references no
            // longer exist.
            const auto open = sources.openChat;
            const QString path = entry.path;
            const QString id = session.id();
            rows.append({
                .id = id,
                .projectPath = path,
                .projectName = entry.name,
                .title = *title,
                .status = session.workspaceStatus().value_or(kWaiting),
                .onOpen = [open, path, id] {
                    if (open)
                        open(path, id);
                },
                .agent = std::nullopt,
                .teamTask = false,
            });
        }
    }
    return rows;
}

} // namespace varnel::app
