/*
 * Puts the agent-team views on screen and ties each model's life to what is shown. Dialogs share
 * one path: the model is wrapped as an initial property, the dialog is awaited, and a model that
 * still exists afterwards is marked closed. The terminal is built inside a factory for the task
 * slot, or pushed as a route and awaited. Because views and models can go while a coroutine is
 * suspended, what is used after an await is held through QPointer. `agentTeamTaskScreens` packs
 * the same functions as callbacks for the task menu.
 */
#include "agent_team_app/pages/agent_team_screens.h"

#include "agent_team_app/history/agent_history_dialog_model.h"
#include "agent_team_app/pages/agent_team_task_actions.h"
#include "agent_team_app/pages/agent_team_task_dialog_model.h"
#include "agent_team_app/pages/agent_team_terminal_page.h"
#include "agent_team_app/pages/agent_team_terminal_route.h"
#include "agent_team_app/pages/force_worktree_dialog_model.h"
#include "agent_team_app/pages/team_dialog_show.h"
#include "base/async.h"
#include "renewal_app/task/renewal_task_scope.h"
#include "vexa_kit/dialog/show_dialog.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::agent_team_app {

namespace {

QUrl viewUrl(const char* file) { return QUrl(QStringLiteral("qrc:/varnel/agent_team_app/") + QLatin1String(file)); }

// The key has to match the property name the dialog views declare, since it is handed over as an
// initial property.
QVariantMap withModel(QObject* model) { return {{QStringLiteral("model"), QVariant::fromValue(model)}}; }

// Gives back the dialog's answer as a QVariant; only the force dialog reads it, the others just
// wait for the end.
QCoro::Task<QVariant> showModelDialog(QQuickItem* context, const char* file, QVariantMap initial, QString name)
{
    return showTeamDialog(context, QString::fromLatin1(file), std::move(initial), std::move(name));
}

} // namespace

// Run "r1" and task "t2" give "agent-team/r1/t2". The clean-up entry compares the slot's open id
// with the same text, so both have to change together.
QString agentTeamTerminalId(const QString& runId, const QString& taskId)
{
    return QStringLiteral("agent-team/") + runId + QLatin1Char('/') + taskId;
}

QCoro::Task<void> showAgentTeamTerminal(QQuickItem* context, AgentTeamController* controller, QString runId, QString taskId)
{
    if (auto* slot = renewal_app::RenewalTaskScope::maybeOf(context)) {
        const std::function<void()> close = slot->closer();
        // The factory captures copies because the slot may call it after this coroutine has
        // finished. A null result means no view could be made.
        slot->open(agentTeamTerminalId(runId, taskId), [controller, runId, taskId, close](QQuickItem* at) -> std::shared_ptr<QObject> {
            QQmlEngine* engine = at ? qmlEngine(at) : nullptr;
            if (!engine)
                return nullptr;
            // The page has no parent until the view exists, so the failure branch below has to
            // delete it by hand.
            auto* page = new AgentTeamTerminalPage(controller, runId, taskId, true, close);
            QQmlComponent component(engine, viewUrl("AgentTeamTerminalView.qml"));
            QObject* view = component.createWithInitialProperties({{QStringLiteral("page"), QVariant::fromValue<QObject*>(page)}});
            if (!view) {
                qWarning().noquote() << "The agent terminal failed to load:" << component.errorString();
                delete page;
                return nullptr;
            }
            // From here the view owns the page, and both go together.
            page->setParent(view);
            // Deletion waits for the event loop, so dropping the last reference from one of the
            // view's own handlers does not destroy it in the middle of that call.
            return std::shared_ptr<QObject>(view, [](QObject* made) { made->deleteLater(); });
        });
        co_return;
    }
    auto* stack = vexa_kit::OverlayRouteStack::rootOf(context);
    if (!stack)
        co_return;
    auto* route = new AgentTeamTerminalRoute(context);
    QPointer<AgentTeamTerminalRoute> held(route);
    QPointer<vexa_kit::OverlayRouteStack> heldStack(stack);
    // The close callback may be called late, so it checks that the route and the stack still exist
    // and that the route is still active before removing it.
    auto* page = new AgentTeamTerminalPage(controller, runId, taskId, false, [held, heldStack] {
        if (held && heldStack && held->isActive())
            heldStack->remove(held);
    });
    page->setParent(route);
    route->setPage(page);
    QPointer<AgentTeamTerminalPage> heldPage(page);
    stack->push(route);
    co_await route->popped();
    // The page is a child of the route and may have been deleted with it during the wait.
    if (heldPage)
        heldPage->markGone();
}

QCoro::Task<void> showAgentHistory(QQuickItem* context, AgentTeamController* controller, std::optional<QString> runId,
                                   std::optional<QString> taskId)
{
    auto* model = new AgentHistoryDialogModel(controller, std::move(runId), std::move(taskId), context);
    QPointer<AgentHistoryDialogModel> held(model);
    co_await showModelDialog(context, "AgentHistoryDialog.qml", withModel(model), QStringLiteral("team.history.dialog"));
    if (held)
        held->markClosed();
}

QCoro::Task<void> showAgentTeamTaskDialog(QQuickItem* context, AgentTeamTaskDialogModel* dialog)
{
    QPointer<AgentTeamTaskDialogModel> held(dialog);
    QPointer<QQuickItem> anchor(context);
    // Set before the dialog is shown, because the model's `force()` does nothing without this
    // callback.
    dialog->setShowForce([anchor](ForceWorktreeDialogModel* barrier) { return showForceWorktreeDialog(anchor, barrier); });
    co_await showModelDialog(context, "AgentTeamTaskDialog.qml", withModel(dialog), QStringLiteral("team.task.dialog"));
    if (held)
        held->markClosed();
}

QCoro::Task<bool> showForceWorktreeDialog(QQuickItem* context, ForceWorktreeDialogModel* dialog)
{
    QPointer<ForceWorktreeDialogModel> held(dialog);
    const QVariant answer = co_await showModelDialog(context, "ForceWorktreeDialog.qml", withModel(dialog), QStringLiteral("team.force.dialog"));
    if (held)
        held->markClosed();
    // An invalid QVariant converts to false, so a dialog that ends without an answer counts as not
    // cleaned up.
    co_return answer.toBool();
}

QCoro::Task<void> showAgentTeamTaskFailure(QQuickItem* context, QString description)
{
    QVariantMap initial;
    initial.insert(QStringLiteral("description"), description);
    co_await showModelDialog(context, "AgentTeamTaskFailureDialog.qml", initial, QStringLiteral("team.task.failure"));
}

// Keeps the view weakly, since the callbacks are copied into menu entries and coroutines that can
// outlast it. `icon` stays unset, so a menu built from these screens carries no icons.
AgentTeamTaskScreens agentTeamTaskScreens(QQuickItem* context)
{
    QPointer<QQuickItem> anchor(context);
    AgentTeamTaskScreens screens;
    screens.openHistory = [anchor](AgentTeamController* controller, QString runId, QString taskId) {
        if (anchor)
            detach(showAgentHistory(anchor, controller, runId, taskId), QStringLiteral("the task history"));
    };
    // A view that is gone is passed on as null instead of skipping the call: the caller awaits
    // this task and then checks whether the dialog found a parent.
    screens.openTaskDialog = [anchor](AgentTeamTaskDialogModel* dialog) -> QCoro::Task<void> {
        return showAgentTeamTaskDialog(anchor, dialog);
    };
    // Reported only while the menu's view is still on screen.
    screens.showFailure = [anchor](QString description) -> QCoro::Task<void> {
        return showAgentTeamTaskFailure(anchor && anchor->window() ? anchor.data() : nullptr, description);
    };
    // Looked up at each call, so the answer fits where the view sits at that moment.
    screens.taskSlot = [anchor]() -> renewal_app::RenewalTaskController* {
        return anchor ? renewal_app::RenewalTaskScope::maybeOf(anchor) : nullptr;
    };
    return screens;
}

} // namespace varnel::agent_team_app
