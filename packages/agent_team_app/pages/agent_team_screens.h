#pragma once
// Opening the agent team's screens from a view: the task terminal (in the main window's task slot
// when there is one, else as a full-screen route), the history dialog, the task dialog, the
// force-worktree dialog and the report of a refused task change. Every dialog is modal and a click
// beside it does not close it.

#include <QCoroTask>
#include <QQuickItem>
#include <QString>
#include <optional>

namespace varnel::agent_team_app {

class AgentTeamController;
class AgentTeamTaskDialogModel;
class ForceWorktreeDialogModel;

// The id the task slot shows a task's terminal under.
QString agentTeamTerminalId(const QString& runId, const QString& taskId);

// Completes at once in the task slot; on a route when the route has closed.
QCoro::Task<void> showAgentTeamTerminal(QQuickItem* context, AgentTeamController* controller, QString runId, QString taskId);
QCoro::Task<void> showAgentHistory(QQuickItem* context, AgentTeamController* controller, std::optional<QString> runId = std::nullopt,
                                   std::optional<QString> taskId = std::nullopt);
// The dialogs' views take their models over (they are deleted with the view).
QCoro::Task<void> showAgentTeamTaskDialog(QQuickItem* context, AgentTeamTaskDialogModel* dialog);
// True after a completed forced clean-up.
QCoro::Task<bool> showForceWorktreeDialog(QQuickItem* context, ForceWorktreeDialogModel* dialog);
QCoro::Task<void> showAgentTeamTaskFailure(QQuickItem* context, QString description);

} // namespace varnel::agent_team_app
