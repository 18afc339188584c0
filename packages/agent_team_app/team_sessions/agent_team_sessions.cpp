#include "agent_team_app/team_sessions/agent_team_sessions.h"

#include "agent_team_app/run_engine/agent_team_feature.h"
#include "agent_team_app/team_sessions/agent_team_session.h"
#include "agent_team_app/team_sessions/agent_team_session_rows.h"
#include "base/async.h"

namespace varnel::agent_team_app {

AgentTeamSessions::AgentTeamSessions(AgentTeamFeature* feature, QObject* parent) : QObject(parent), feature_(feature)
{
    if (feature_)
        detach(open(), QStringLiteral("opening the agent team for its sessions"));
}

QCoro::Task<void> AgentTeamSessions::open()
{
    const LifetimeGuard guard = lifetime_.guard();
    AgentTeamController* opened = nullptr;
    try {
        opened = co_await feature_->open();
    } catch (...) {
        // The agent-team page reports the failure; the window lists no team sessions.
        co_return;
    }
    if (!guard.alive())
        co_return;
    controller_ = opened;
    connect(opened, &AgentTeamController::changed, this, &AgentTeamSessions::rebuild);
    rebuild();
}

void AgentTeamSessions::setContext(QQuickItem* context)
{
    if (context == context_)
        return;
    context_ = context;
    // The open actions and menus keep the context, so every row is made again.
    shown_.reset();
    rebuild();
}

void AgentTeamSessions::rebuild()
{
    QList<renewal_app::RenewalSession> sessions = agentTeamSessions(context_, controller_);
    // A task's output changes the engine often and no session: the window is rebuilt only for what it shows.
    if (shown_ && *shown_ == sessions)
        return;
    QVariantList rows;
    for (const renewal_app::RenewalSession& session : sessions)
        rows.append(sessionRowOf(session));
    shown_ = std::move(sessions);
    rows_ = std::move(rows);
    emit sessionsChanged();
}

} // namespace varnel::agent_team_app
