/*
 * Runs one opening of the resource manager from press to clean-up, and builds the button's view.
 * openWindow() marks the button open, awaits the controller, makes a monitor and a window model,
 * wires the model's hooks to dialogs over the anchor and then waits until the window is gone. The
 * coroutine frame owns the monitor, while the members monitor_ and window_ only watch. Clean-up
 * takes the same path after success and failure, and a failure is shown last.
 */
#include "agent_team_app/resources/resource_manager_button.h"

#include "agent_team_app/pages/agent_team_screens.h"
#include "agent_team_app/resources/agent_resource_workspaces.h"
#include "agent_team_app/resources/resource_manager_dialogs.h"
#include "agent_team_app/resources/resource_manager_model.h"
#include "agent_team_app/run_engine/agent_team_feature.h"
#include "base/async.h"
#include "base/failures.h"
#include "renewal_app/task/renewal_task_scope.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace varnel::agent_team_app {

ResourceManagerButtonModel::ResourceManagerButtonModel(AgentTeamFeature* feature, RowSource appRows, std::function<void(QString)> openPath,
                                                       Options options, QObject* parent)
    : QObject(parent), feature_(feature), appRows_(std::move(appRows)), openPath_(std::move(openPath)), options_(std::move(options))
{
    // An empty makeReader is filled in here once, so openWindow() can call it without a test.
    if (!options_.makeReader)
        options_.makeReader = [](std::shared_ptr<core::ProcessLauncher> launcher) { return std::make_unique<ResourceReader>(std::move(launcher)); };
}

ResourceManagerButtonModel::~ResourceManagerButtonModel() = default;

void ResourceManagerButtonModel::setAnchor(QQuickItem* anchor)
{
    if (anchor_ == anchor)
        return;
    anchor_ = anchor;
    emit changed();
}

void ResourceManagerButtonModel::press()
{
    if (!open_)
        detach(openWindow(), QStringLiteral("the resource manager"));
}

QCoro::Task<void> ResourceManagerButtonModel::openWindow()
{
    // press() tests this too, but openWindow() can also be called directly.
    if (open_)
        co_return;
    // The button model can be destroyed during any wait below, so members are touched after one
    // only once self has been tested.
    const QPointer<ResourceManagerButtonModel> self(this);
    // Set before the first wait, so a second press while the controller is still opening starts
    // nothing.
    open_ = true;
    emit changed();
    std::unique_ptr<ResourceMonitor> monitor;
    QPointer<ResourceManagerModel> window;
    std::exception_ptr failure;
    try {
        // Thrown inside the try, so a missing feature is reported the same way as a failed open.
        if (!feature_)
            throw StateError(AgentTeamFeature::closedMessage());
        AgentTeamController* controller = co_await feature_->open();
        // The view may have left its window during the wait; then no monitor or window is made.
        if (self && onScreen()) {
            const QPointer<renewal_app::RenewalTaskController> slot = renewal_app::RenewalTaskScope::maybeOf(anchor_);
            // Closes the open task only if it is the one just removed; another open task stays.
            const std::function<void(const QString&)> onRemoved = [slot](const QString& id) {
                if (slot && slot->openId() == id)
                    slot->close();
            };
            // The row source runs again and again while the monitor lives, so it holds the
            // controller weakly and gives an empty list once that has gone.
            const QPointer<AgentTeamController> team(controller);
            monitor = std::make_unique<ResourceMonitor>(
                options_.makeReader(controller->executor()->launcher()),
                [team, onRemoved, openPath = openPath_, appRows = appRows_] {
                    return team ? agentResourceWorkspaces(team, onRemoved, openPath, appRows ? appRows() : QList<ResourceWorkspace>())
                                : QList<ResourceWorkspace>();
                },
                options_.monitor);
            monitor_ = monitor.get();
            window = new ResourceManagerModel(monitor.get(), this);
            window_ = window;
            // The hooks watch the anchor instead of going through this model, so they stay
            // callable after either has gone.
            const QPointer<QQuickItem> anchor(anchor_);
            window->setConfirm([anchor](ResourceQuestion question) { return askResourceQuestion(anchor, std::move(question)); });
            window->setShowForce([anchor](ForceWorktreeDialogModel* dialog) { return showForceWorktreeDialog(anchor, dialog); });
            // Starts the monitor, or leaves it paused while the application is hidden.
            window->followLifecycle(static_cast<QWindow*>(anchor_->window()));
            emit changed();
            co_await showResourceManagerWindow(anchor_, window);
        }
    } catch (...) {
        // C++ forbids co_await inside a handler, so the exception is kept and reported after the
        // clean-up.
        failure = std::current_exception();
    }
    // The window's view owns it from the showing on; one never shown goes now.
    if (window) {
        // Marked closed before the monitor is disposed, so a stop or a question still pending in
        // the model finds closed_ set and changes nothing. A parent other than this means that the
        // view has taken the model over.
        window->markClosed();
        if (window->parent() == this)
            window->deleteLater();
    }
    if (monitor)
        monitor->dispose();
    monitor.reset();
    if (!self)
        co_return;
    if (onScreen()) {
        open_ = false;
        emit changed();
    }
    if (failure && onScreen())
        co_await showResourceOpenFailure(anchor_, currentExceptionText(failure));
}

QQuickItem* makeResourceManagerButton(QQuickItem* parent, AgentTeamFeature* feature, ResourceManagerButtonModel::RowSource appRows,
                                      std::function<void(QString)> openPath, ResourceManagerButtonModel::Options options)
{
    QQmlEngine* engine = parent ? qmlEngine(parent) : nullptr;
    if (!engine)
        return nullptr;
    // Has no parent until the view exists, so the failure branch below must delete it by hand.
    auto* model = new ResourceManagerButtonModel(feature, std::move(appRows), std::move(openPath), std::move(options));
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/varnel/agent_team_app/ResourceManagerButton.qml")));
    QObject* made = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(model)}});
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
        qWarning().noquote() << "The resource manager's button failed to load:" << component.errorString();
        // The created object can be null or something other than an item; deleting null does
        // nothing. It goes before the model it was given.
        delete made;
        delete model;
        return nullptr;
    }
    model->setParent(view);
    view->setParentItem(parent);
    // setParentItem() only places the view in the scene; this call gives it an owner.
    view->setParent(parent);
    return view;
}

} // namespace varnel::agent_team_app
