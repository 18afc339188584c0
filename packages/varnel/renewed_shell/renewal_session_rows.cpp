#include "varnel/renewed_shell/renewal_session_rows.h"

#include "projects_app/registry/project_paths.h"

namespace varnel::app {

namespace {

const QString kManagedAgentName = QStringLiteral("Varnel AI");
const QString kNewSessionTitle = QStringLiteral("새 세션");
const QString kWaiting = QStringLiteral("대기");

} // namespace

QString managedAgentStatus(const project_builder_app::ManagedAgentConversation& conversation)
{
    using project_builder_app::ManagedAgentPhase;
    if (conversation.isShutDown())
        return QStringLiteral("종료됨");
    for (const auto& request : conversation.pendingRequests())
        if (request.waitsForApproval)
            return QStringLiteral("승인 대기");
    if (conversation.startPending())
        return QStringLiteral("준비 중");
    switch (conversation.phase()) {
    case ManagedAgentPhase::starting:
    case ManagedAgentPhase::authenticationRequired: return QStringLiteral("준비 중");
    case ManagedAgentPhase::responding: return QStringLiteral("응답 중");
    case ManagedAgentPhase::failed: return QStringLiteral("실패");
    case ManagedAgentPhase::stopped:
    case ManagedAgentPhase::closed: return QStringLiteral("멈춤");
    case ManagedAgentPhase::idle: break;
    }
    return kWaiting;
}

QList<renewal_app::RenewalSession> renewalSessionRows(const RenewalSessionSources& sources)
{
    QList<renewal_app::RenewalSession> rows = sources.agentTeam;
    for (const ManagedConversation& conversation : sources.conversations) {
        if (!conversation)
            continue;
        const QString project = conversation->project();
        QString name = projects_app::projectNameOf(project);
        for (const auto& entry : sources.projects) {
            if (projects_app::isSameProjectPath(entry.path, project)) {
                name = entry.name;
                break;
            }
        }
        const std::optional<QString> first = sources.firstMessage ? sources.firstMessage(*conversation) : std::nullopt;
        const auto open = sources.openManaged;
        rows.append({
            .id = conversation->id(),
            .projectPath = project,
            .projectName = name,
            .title = first && !first->isEmpty() ? *first : kNewSessionTitle,
            .status = managedAgentStatus(*conversation),
            .onOpen = [open, conversation] {
                if (open)
                    open(conversation);
            },
            .agent = kManagedAgentName,
            .teamTask = false,
        });
    }
    if (!sources.builderSessions)
        return rows;
    for (const auto& entry : sources.projects) {
        for (const auto& session : sources.builderSessions->sessionsFor(entry.path)) {
            const std::optional<QString> title = session.workspaceTitle();
            if (!title)
                continue;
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
