#pragma once
// The menu entries of one agent task: its history, rename, status change, stop, and the clean-up of
// its worktree or record. The entries call the controller directly or open the history and task
// dialogs; a refused change is reported in a dialog of its own. The screens the entries open come
// through `AgentTeamTaskScreens`, which the window gives from its context and tests give by hand.

#include "agent_team_app/run_engine/team_task_snapshot.h"
#include "vexa_kit/menu/menu_entry.h"

#include <QCoroTask>
#include <QList>
#include <QQuickItem>
#include <QString>
#include <functional>

namespace varnel::renewal_app {
class RenewalTaskController;
}

namespace varnel::agent_team_app {

class AgentTeamController;
class AgentTeamTaskDialogModel;

struct AgentTeamTaskScreens {
    std::function<void(AgentTeamController* controller, QString runId, QString taskId)> openHistory;
    // Shows the task dialog until it closes; its view may take the dialog over.
    std::function<QCoro::Task<void>(AgentTeamTaskDialogModel* dialog)> openTaskDialog;
    // "작업을 변경하지 못했습니다" with the failure's full description; only while the menu's view is shown.
    std::function<QCoro::Task<void>(QString description)> showFailure;
    // The window's task slot, looked up when an entry is chosen; may give none.
    std::function<renewal_app::RenewalTaskController*()> taskSlot;
    // The icon view of a name ("pencil", "circle-check", "square", "trash-2"); may give none.
    std::function<QQmlComponent*(QString name)> icon;
};

// The screens of a view inside the main window: the kit's dialogs over `context`, the task scope
// above it.
AgentTeamTaskScreens agentTeamTaskScreens(QQuickItem* context);

QList<vexa_kit::MenuItemRecord> agentTeamTaskActions(AgentTeamTaskScreens screens, AgentTeamController* controller, QString runId,
                                                     TeamTaskSnapshot task);
QList<vexa_kit::MenuItemRecord> agentTeamTaskActions(QQuickItem* context, AgentTeamController* controller, QString runId,
                                                     TeamTaskSnapshot task);

} // namespace varnel::agent_team_app
