#pragma once
// An agent-team task as a session of the main window (its dashboard, board and project detail): its
// run's repository as the project, the task's status, tool, error or branch, its terminal as the open
// action and its task actions as the menu's own entries.

#include "agent_team_app/run_engine/team_run_snapshot.h"
#include "renewal_app/sessions/renewal_session.h"

#include <QList>
#include <QQuickItem>

namespace varnel::agent_team_app {

class AgentTeamController;

// The open action and the menu entries keep `context` (where the terminal and the dialogs open) and
// the controller; without a context's engine the tool's label and logo views are none.
renewal_app::RenewalSession agentTeamSession(QQuickItem* context, AgentTeamController* controller, const TeamRunSnapshot& run,
                                             const TeamTaskSnapshot& task);
// One per task: runs in the controller's order (newest first), tasks in their order.
QList<renewal_app::RenewalSession> agentTeamSessions(QQuickItem* context, AgentTeamController* controller);

} // namespace varnel::agent_team_app
