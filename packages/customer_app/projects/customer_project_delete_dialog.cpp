/*
 * Runs the confirmation dialog for deleting a project, from showing it to closing its route. The
 * show coroutine owns the model and waits for the dialog, while submit sends the request and
 * either shows an error or dismisses. Controller changes can dismiss the dialog as well, so both
 * paths meet in dismiss, where a closing flag lets only the first call act. The view must be set
 * before the route can be marked busy or closed.
 */
#include "customer_app/projects/customer_project_delete_dialog.h"

#include "base/async.h"
#include "base/failures.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/views/customer_dialog_options.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/dialog/dialog_route.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::customer_app {

CustomerProjectDeleteDialogModel::CustomerProjectDeleteDialogModel(CustomerController* controller, CustomerProject project,
                                                                   QObject* parent)
    : QObject(parent), controller_(controller), project_(std::move(project))
{
    // The account is recorded at opening, so that later checks can tell when another one has taken
    // its place.
    owner_ = currentOwner();
    if (controller_)
        connect(controller_, &CustomerController::changed, this, &CustomerProjectDeleteDialogModel::controllerChanged);
}

std::optional<QString> CustomerProjectDeleteDialogModel::currentOwner() const
{
    if (!controller_)
        return std::nullopt;
    if (controller_->signedInUserId())
        return controller_->signedInUserId();
    if (controller_->snapshot())
        return controller_->snapshot()->account.email;
    return std::nullopt;
}

bool CustomerProjectDeleteDialogModel::targetPresent() const
{
    // Without a recorded owner the target counts as absent, even if nobody is signed in now
    // either.
    if (!controller_ || !controller_->snapshot() || !owner_ || currentOwner() != owner_)
        return false;
    const QList<CustomerProject>& projects = controller_->snapshot()->projects;
    return std::any_of(projects.cbegin(), projects.cend(), [this](const CustomerProject& p) { return p.id == project_.id; });
}

void CustomerProjectDeleteDialogModel::setConfirmation(const QString& text)
{
    if (text == confirmation_)
        return;
    confirmation_ = text;
    emit changed();
}

bool CustomerProjectDeleteDialogModel::submitEnabled() const
{
    return !deleting_ && controller_ && !controller_->busy() && !controller_->building() && confirmation_.trimmed() == project_.name;
}

void CustomerProjectDeleteDialogModel::setView(QQuickItem* view)
{
    view_ = view;
    emit changed();
}

void CustomerProjectDeleteDialogModel::setDeleting(bool deleting)
{
    deleting_ = deleting;
    if (view_)
        if (vexa_kit::DialogRoute* route = vexa_kit::DialogRoute::enclosing(view_))
            route->setBusy(deleting);
    emit changed();
}

QCoro::Task<void> CustomerProjectDeleteDialogModel::submit()
{
    // startSubmit can be called without asking submitEnabled, so its conditions are checked again
    // here, along with closing, browsing and the target's presence.
    if (deleting_ || closing_ || !controller_ || controller_->busy() || controller_->building() || controller_->browsing()
        || !targetPresent() || confirmation_.trimmed() != project_.name)
        co_return;
    // The model may be destroyed while the request is awaited; the guard lives in the coroutine,
    // so it can be asked before any member is touched.
    const LifetimeGuard guard = lifetime_.guard();
    QPointer<CustomerController> controller = controller_;
    errorText_.clear();
    setDeleting(true);
    bool deleted = false;
    deleted = co_await controller->deleteProject(project_, confirmation_);
    if (!guard.alive() || closing_ || !view_)
        co_return;
    // A failure stays on screen only while the app is still there to retry; success, or a target
    // that has gone meanwhile, goes on to dismiss.
    if (!deleted && targetPresent() && controller && !controller->disposed()) {
        errorText_ = controller->errorText().value_or(QString());
        if (errorText_.isEmpty())
            errorText_ = fallbackError;
        setDeleting(false);
        co_return;
    }
    dismiss();
}

void CustomerProjectDeleteDialogModel::startSubmit() { detach(submit(), QStringLiteral("deleting an app")); }

void CustomerProjectDeleteDialogModel::cancel()
{
    if (!deleting_)
        dismiss();
}

void CustomerProjectDeleteDialogModel::controllerChanged()
{
    if (closing_ || !view_)
        return;
    // During a delete the app may vanish from the snapshot before the request returns; the dialog
    // then stays open and submit closes it. A change of account closes it even then.
    if (currentOwner() == owner_ && (deleting_ || targetPresent())) {
        emit changed();
        return;
    }
    dismiss();
}

void CustomerProjectDeleteDialogModel::dismiss()
{
    if (closing_)
        return;
    closing_ = true;
    if (controller_)
        disconnect(controller_, nullptr, this, nullptr);
    // Captures the guarded view pointer instead of this, because the callback may run after the
    // model is gone; a deleted view makes it do nothing.
    const auto close = [view = view_] {
        if (!view)
            return;
        if (vexa_kit::DialogRoute* route = vexa_kit::DialogRoute::enclosing(view)) {
            // An account change during a request gets here with the route still marked busy, so
            // the mark is cleared before closing.
            route->setBusy(false);
            route->close();
        }
    };
    vexa_kit::FrameScheduler* scheduler = view_ ? vexa_kit::VexaKitServices::of(view_).frameScheduler() : nullptr;
    // Without a view or a scheduler there is no frame to wait for, so the close is tried at once.
    if (!scheduler) {
        close();
        return;
    }
    scheduler->addPostFrameCallback(view_, close);
}

QCoro::Task<void> showCustomerProjectDeleteDialog(QQuickItem* context, CustomerController* controller, CustomerProject project)
{
    QQmlEngine* engine = qmlEngine(context);
    if (!engine)
        throw StateError(QStringLiteral("The app delete dialog needs a view made by a QML engine"));
    // The model and the component live in this coroutine's frame, which lasts until the awaited
    // dialog has closed.
    CustomerProjectDeleteDialogModel model(controller, std::move(project));
    // The model is not heap-allocated, so the QML engine must never try to delete it.
    QQmlEngine::setObjectOwnership(&model, QQmlEngine::CppOwnership);
    QQmlComponent content(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerProjectDeleteDialog.qml")));
    if (content.isError())
        throw StateError(QStringLiteral("The app delete dialog did not load: ") + content.errorString());
    const QVariantMap initial{{QStringLiteral("model"), QVariant::fromValue<QObject*>(&model)}};
    vexa_kit::ShowDialogOptions options = customerDialogOptions();
    options.barrierColor = QColor::fromRgba(0x99000000);
    // A click on the barrier must not close the dialog, as that would bypass cancel's check for a
    // running delete.
    options.barrierDismissible = false;
    options.name = QStringLiteral("customer.project.delete");
    co_await vexa_kit::showDialogValue(vexa_kit::dialogBuilderOf(&content, initial), context, std::move(options));
}

} // namespace varnel::customer_app
