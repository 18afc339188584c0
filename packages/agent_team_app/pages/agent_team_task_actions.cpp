/*
 * Builds a task's menu from a snapshot: labels, disabled states and the presence of the stop entry
 * are fixed at that point, while the handlers later act on the live controller through a weak
 * pointer. Status changes and stopping go through `perform`, which turns an exception into a
 * failure dialog. Rename and clean-up instead hand callbacks to a dialog model, which awaits them
 * and shows their failures itself. The handlers are detached, so everything they need is copied
 * into closures and coroutine frames.
 */
#include "agent_team_app/pages/agent_team_task_actions.h"

#include "agent_team_app/pages/agent_team_failure_text.h"
#include "agent_team_app/pages/agent_team_screens.h"
#include "agent_team_app/pages/agent_team_task_dialog_model.h"
#include "agent_team_app/run_engine/agent_team_controller.h"
#include "base/async.h"
#include "renewal_app/task/renewal_task_scope.h"

#include <QPointer>

namespace varnel::agent_team_app {

namespace {

using vexa_core::CoreMenuItemKind;
using vexa_core::CoreMenuItemTone;

// Decides two entries at once: a busy task gets the stop entry and has its clean-up disabled, any
// other task the reverse.
bool busyStatus(TeamTaskStatus status)
{
    return status == TeamTaskStatus::queued || status == TeamTaskStatus::preparing || status == TeamTaskStatus::running;
}

// Takes its arguments by value, as the menu entry that started it may be gone before the action
// finishes.
QCoro::Task<void> perform(std::function<QCoro::Task<void>(QString)> showFailure, std::function<QCoro::Task<void>()> action)
{
    std::optional<QString> failure;
    try {
        co_await action();
    } catch (...) {
        // Only the text is saved here, because C++ does not allow `co_await` inside a catch
        // handler; the dialog is awaited after the block.
        failure = fullFailureText(std::current_exception());
    }
    if (failure && showFailure)
        co_await showFailure(*failure);
}

// The removals keep what they need in their own frames: the dialog may go while they run.
QCoro::Task<void> removeThen(QPointer<AgentTeamController> team, QString runId, QString taskId, bool force, std::function<void()> after)
{
    // With the controller gone this completes normally, which the dialog takes as success and
    // closes on.
    if (!team)
        co_return;
    co_await team->removeTask(runId, taskId, force);
    // Reached only when the removal did not throw, so a refused removal leaves the task's terminal
    // open.
    after();
}

QCoro::Task<std::optional<QString>> removePreserving(QPointer<AgentTeamController> team, QString runId, QString taskId,
                                                     std::function<void()> after)
{
    if (!team)
        co_return std::nullopt;
    // Not forced, but preserving: the reference that comes back names the backup. An empty result
    // makes the dialog close without showing a restore command.
    const std::optional<QString> reference = co_await team->removeTask(runId, taskId, false, true);
    after();
    co_return reference;
}

QCoro::Task<void> showTaskDialog(AgentTeamTaskScreens screens, AgentTeamTaskDialogModel* dialog)
{
    // The view may take the dialog over and delete it before the wait ends, so it is looked at
    // only through this pointer.
    QPointer<AgentTeamTaskDialogModel> shown(dialog);
    co_await screens.openTaskDialog(dialog);
    // Not taken over (no window to show it in): it goes now.
    if (shown && !shown->parent())
        shown->deleteLater();
}

vexa_kit::MenuItemRecord divider()
{
    vexa_kit::MenuItemRecord item;
    item.kind = CoreMenuItemKind::divider;
    return item;
}

} // namespace

QList<vexa_kit::MenuItemRecord> agentTeamTaskActions(AgentTeamTaskScreens screens, AgentTeamController* controller, QString runId,
                                                     TeamTaskSnapshot task)
{
    const bool busy = busyStatus(task.status);
    const QPointer<AgentTeamController> team(controller);
    const QString taskId = task.id;
    // Captures by reference, so it may be used only while the menu is being built and must not be
    // stored in an entry. The entries themselves capture by value.
    const auto icon = [&](const char* name) -> std::optional<QQmlComponent*> {
        if (!screens.icon)
            return std::nullopt;
        QQmlComponent* view = screens.icon(QString::fromLatin1(name));
        return view ? std::optional(view) : std::nullopt;
    };
    const auto performing = [screens, team](std::function<QCoro::Task<void>(AgentTeamController*)> step) {
        return [screens, team, step] {
            if (!team)
                return;
            // The step is called inside `perform`'s try block, so a throw while it is being
            // started is reported like one from the awaited task.
            detach(perform(screens.showFailure, [team, step] { return step(team); }), QStringLiteral("a task action"));
        };
    };

    QList<vexa_kit::MenuItemRecord> items;

    vexa_kit::MenuItemRecord history;
    history.label = QStringLiteral("작업 이력·체크포인트");
    history.onSelected = [screens, team, runId, taskId] {
        if (team && screens.openHistory)
            screens.openHistory(team, runId, taskId);
    };
    items.append(history);
    items.append(divider());

    vexa_kit::MenuItemRecord rename;
    rename.label = QStringLiteral("작업 이름 변경…");
    rename.icon = icon("pencil");
    rename.onSelected = [screens, team, runId, task] {
        if (!team || !screens.openTaskDialog)
            return;
        // The two empty callbacks switch off forcing and preserving, and the final true selects
        // the rename wording and the check for an empty name.
        auto* dialog = new AgentTeamTaskDialogModel(
            task, [team, runId, taskId = task.id](QString name) { return team->renameTask(runId, taskId, name); }, {}, {}, true);
        detach(showTaskDialog(screens, dialog), QStringLiteral("the rename dialog"));
    };
    items.append(rename);

    vexa_kit::MenuItemRecord status;
    status.label = QStringLiteral("상태 변경");
    status.icon = icon("circle-check");
    // Open only for tasks in review or completed. Inside, the entry for the current status is
    // disabled: a task in review can only be marked reviewed, a completed one only moved back.
    status.disabled = task.status != TeamTaskStatus::review && task.status != TeamTaskStatus::completed;
    vexa_kit::MenuItemRecord reviewed;
    reviewed.label = QStringLiteral("검토 완료로 표시");
    reviewed.disabled = task.status == TeamTaskStatus::completed;
    reviewed.onSelected = performing([runId, taskId](AgentTeamController* c) { return c->setReviewed(runId, taskId, true); });
    vexa_kit::MenuItemRecord back;
    back.label = QStringLiteral("검토 대기로 이동");
    back.disabled = task.status == TeamTaskStatus::review;
    back.onSelected = performing([runId, taskId](AgentTeamController* c) { return c->setReviewed(runId, taskId, false); });
    // The children are copied into the list, so both have to be complete before this line.
    status.children = {reviewed, back};
    items.append(status);

    if (busy) {
        vexa_kit::MenuItemRecord stop;
        stop.label = QStringLiteral("실행 중지");
        stop.icon = icon("square");
        stop.onSelected = performing([runId, taskId](AgentTeamController* c) { return c->cancelTask(runId, taskId); });
        items.append(stop);
    }
    items.append(divider());

    vexa_kit::MenuItemRecord cleanUp;
    // A task without a worktree has only its record to delete, and the label says so.
    cleanUp.label = task.worktreePath ? QStringLiteral("워크트리 정리…") : QStringLiteral("작업 기록 삭제…");
    cleanUp.tone = CoreMenuItemTone::critical;
    cleanUp.icon = icon("trash-2");
    cleanUp.disabled = busy;
    if (busy)
        cleanUp.description = QStringLiteral("실행을 먼저 중지해 주세요.");
    cleanUp.onSelected = [screens, team, runId, task] {
        if (!team || !screens.openTaskDialog)
            return;
        // The slot is looked up when the entry is chosen and held weakly, as the removal may end
        // after the window's slot has gone.
        QPointer<renewal_app::RenewalTaskController> slot = screens.taskSlot ? screens.taskSlot() : nullptr;
        // Has to equal what `agentTeamTerminalId` returns, or the comparison below never matches
        // and the terminal stays open.
        const QString shownId = QStringLiteral("agent-team/") + runId + QLatin1Char('/') + task.id;
        // The task's view leaves the slot with the task.
        const auto closeSlot = [slot, shownId] {
            // The slot may be showing another task by now, and that one is left alone.
            if (slot && slot->openId() == shownId)
                slot->close();
        };
        const QString taskId = task.id;
        // Three ways to remove: plain, forced, and with a backup. The dialog offers the last two
        // only after the plain one has failed with `WorktreeHasChanges`. The name passed to the
        // first callback has no use here and is ignored.
        auto* dialog = new AgentTeamTaskDialogModel(
            task, [team, runId, taskId, closeSlot](QString) { return removeThen(team, runId, taskId, false, closeSlot); },
            [team, runId, taskId, closeSlot] { return removeThen(team, runId, taskId, true, closeSlot); },
            [team, runId, taskId, closeSlot] { return removePreserving(team, runId, taskId, closeSlot); }, false);
        detach(showTaskDialog(screens, dialog), QStringLiteral("the clean-up dialog"));
    };
    items.append(cleanUp);
    return items;
}

QList<vexa_kit::MenuItemRecord> agentTeamTaskActions(QQuickItem* context, AgentTeamController* controller, QString runId,
                                                     TeamTaskSnapshot task)
{
    return agentTeamTaskActions(agentTeamTaskScreens(context), controller, std::move(runId), std::move(task));
}

} // namespace varnel::agent_team_app
