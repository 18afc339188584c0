/*
 * Runs the dialog that creates a workspace: a model held in the coroutine's frame backs the QML
 * content while the show function waits for the route to close. Submitting marks the route busy
 * and awaits the controller, then either keeps the new workspace and closes, or leaves the dialog
 * open with the controller's error readable. The closed flag and the lifetime guard stop a late
 * reply from acting on a finished dialog. Switching workspace comes last, after the wait, from the
 * value the model kept.
 */
#include "customer_app/workspace_menu/customer_ide_create_workspace.h"

#include "base/async.h"
#include "customer_app/views/customer_dialog_options.h"
#include "vexa_kit/dialog/show_dialog.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::customer_app {

CustomerIdeCreateWorkspaceModel::CustomerIdeCreateWorkspaceModel(CustomerIdeWorkspaceController* controller, QObject* parent)
    : QObject(parent), controller_(controller)
{
    // The error text is read from the controller on demand, so its changes have to be passed on as
    // this model's own.
    if (controller)
        connect(controller, &CustomerIdeWorkspaceController::changed, this, &CustomerIdeCreateWorkspaceModel::changed);
}

void CustomerIdeCreateWorkspaceModel::setName(const QString& name)
{
    if (name == name_)
        return;
    name_ = name;
    emit changed();
}

QString CustomerIdeCreateWorkspaceModel::errorText() const
{
    return controller_ ? controller_->error().value_or(QString()) : QString();
}

void CustomerIdeCreateWorkspaceModel::setView(QQuickItem* view)
{
    view_ = view;
    emit changed();
}

void CustomerIdeCreateWorkspaceModel::setSubmitting(bool submitting)
{
    submitting_ = submitting;
    if (view_)
        if (vexa_kit::DialogRoute* route = vexa_kit::DialogRoute::enclosing(view_))
            route->setBusy(submitting);
    emit changed();
}

QCoro::Task<void> CustomerIdeCreateWorkspaceModel::submit()
{
    if (submitting_ || !controller_)
        co_return;
    // The model may be destroyed while the request is pending, so the guard is taken before the
    // wait and tested first after it, ahead of any member.
    const LifetimeGuard guard = lifetime_.guard();
    const QPointer<CustomerIdeWorkspaceController> controller = controller_;
    setSubmitting(true);
    QCoro::Task<std::optional<CustomerIdeWorkspace>> creating = controller->createWorkspace(name_);
    std::optional<CustomerIdeWorkspace> made = co_await std::move(creating);
    if (!guard.alive() || closed_)
        co_return;
    // Comes before the result is looked at, so a failure makes the form usable again for another
    // try.
    setSubmitting(false);
    if (made) {
        created_ = std::move(made);
        close();
    }
}

void CustomerIdeCreateWorkspaceModel::startSubmit() { detach(submit(), QStringLiteral("creating a team workspace")); }

void CustomerIdeCreateWorkspaceModel::cancel()
{
    if (!submitting_)
        close();
}

void CustomerIdeCreateWorkspaceModel::close()
{
    if (closed_)
        return;
    // Set before the route is told to close, so a repeated call, or a reply arriving during the
    // closing, does nothing more.
    closed_ = true;
    if (!view_)
        return;
    if (vexa_kit::DialogRoute* route = vexa_kit::DialogRoute::enclosing(view_)) {
        route->setBusy(false);
        route->close();
    }
}

QCoro::Task<void> showCreateIdeWorkspace(QQuickItem* context, CustomerIdeWorkspaceController* controller)
{
    QQmlEngine* engine = qmlEngine(context);
    if (!engine)
        throw StateError(QStringLiteral("The create-workspace dialog needs a view made by a QML engine"));
    // The controller can go away while the dialog is open; this pointer then turns null and the
    // switch below is skipped.
    const QPointer<CustomerIdeWorkspaceController> owner = controller;
    CustomerIdeCreateWorkspaceModel model(controller);
    // The model is a local of this coroutine, so the QML engine must never try to delete it.
    QQmlEngine::setObjectOwnership(&model, QQmlEngine::CppOwnership);
    QQmlComponent content(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerIdeCreateWorkspaceDialog.qml")));
    if (content.isError())
        throw StateError(QStringLiteral("The create-workspace dialog did not load: ") + content.errorString());
    const QVariantMap initial{{QStringLiteral("model"), QVariant::fromValue<QObject*>(&model)}};
    vexa_kit::ShowDialogOptions options = customerDialogOptions();
    options.barrierDismissible = false;
    options.name = QStringLiteral("ide.workspace.create.dialog");
    QCoro::Task<QVariant> shown = vexa_kit::showDialogValue(vexa_kit::dialogBuilderOf(&content, initial), context, std::move(options));
    co_await std::move(shown);
    if (model.created() && owner) {
        QCoro::Task<bool> switching = owner->selectWorkspace(model.created()->id);
        co_await std::move(switching);
    }
}

} // namespace varnel::customer_app
