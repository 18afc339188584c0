/*
 * Runs the confirmation dialog for signing out or deleting an account. The show function keeps the
 * model in its own coroutine frame, hands it to the QML content and waits for the dialog to end.
 * The view calls back through startSubmit and cancel; submit awaits the controller, then either
 * closes the route or shows the error. The submitting flag blocks a second request and a cancel,
 * and is mirrored to the route as its busy state.
 */
#include "customer_app/account/customer_account_dialog.h"

#include "base/async.h"
#include "customer_app/views/customer_dialog_options.h"
#include "vexa_kit/dialog/show_dialog.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::customer_app {

CustomerAccountDialogModel::CustomerAccountDialogModel(CustomerController* controller, bool deleting, QObject* parent)
    : QObject(parent), controller_(controller), deleting_(deleting)
{
}

QString CustomerAccountDialogModel::accountEmail() const
{
    return controller_ && controller_->snapshot() ? controller_->snapshot()->account.email : QString();
}

void CustomerAccountDialogModel::setEmail(const QString& email)
{
    if (email == email_)
        return;
    email_ = email;
    emit changed();
}

QString CustomerAccountDialogModel::title() const
{
    return deleting_ ? QStringLiteral("계정을 삭제할까요?") : QStringLiteral("로그아웃할까요?");
}

QString CustomerAccountDialogModel::actionText() const
{
    if (submitting_)
        return QStringLiteral("처리 중…");
    return deleting_ ? QStringLiteral("계정 삭제") : QStringLiteral("로그아웃");
}

bool CustomerAccountDialogModel::actionEnabled() const
{
    if (submitting_)
        return false;
    // An account without an address can never be confirmed by typing nothing.
    return !deleting_ || (!accountEmail().isEmpty() && email_.trimmed() == accountEmail());
}

// The route is looked up from the view on each call, so the busy state is simply not passed on
// while no view is set.
void CustomerAccountDialogModel::setSubmitting(bool submitting)
{
    submitting_ = submitting;
    if (view_)
        if (vexa_kit::DialogRoute* route = vexa_kit::DialogRoute::enclosing(view_))
            route->setBusy(submitting);
    emit changed();
}

QCoro::Task<void> CustomerAccountDialogModel::submit()
{
    if (submitting_ || !controller_ || !actionEnabled())
        co_return;
    // The model can be destroyed while the request runs. The guard must be asked first after the
    // await, before any member is read.
    const LifetimeGuard guard = lifetime_.guard();
    QPointer<CustomerController> controller = controller_;
    errorText_.clear();
    setSubmitting(true);
    bool done = false;
    if (deleting_)
        done = co_await controller->signOut(email_.trimmed());
    else
        done = co_await controller->signOut();
    if (!guard.alive() || closed_)
        co_return;
    if (done) {
        close();
        co_return;
    }
    // The controller may also be gone by now, in which case the error text stays empty.
    errorText_ = controller && controller->errorText() ? *controller->errorText() : QString();
    setSubmitting(false);
}

void CustomerAccountDialogModel::startSubmit() { detach(submit(), QStringLiteral("confirming the account dialog")); }

void CustomerAccountDialogModel::cancel()
{
    if (!submitting_)
        close();
}

void CustomerAccountDialogModel::close()
{
    if (closed_)
        return;
    // Set before the signal, so a handler that calls back into close returns at once.
    closed_ = true;
    // Closing the route takes the view, and this model with it, at once.
    QPointer<CustomerAccountDialogModel> self = this;
    emit closed();
    if (!self || !view_)
        return;
    if (vexa_kit::DialogRoute* route = vexa_kit::DialogRoute::enclosing(view_)) {
        // After a successful request the route is still marked busy, because submit closes without
        // calling setSubmitting(false).
        route->setBusy(false);
        route->close();
    }
}

QCoro::Task<void> showCustomerAccountDialog(QQuickItem* context, CustomerController* controller, bool deleting)
{
    QQmlEngine* engine = qmlEngine(context);
    if (!engine)
        throw StateError(QStringLiteral("The account dialog needs a view made by a QML engine"));
    CustomerAccountDialogModel model(controller, deleting);
    // The model lives in this coroutine's frame, so the QML engine must not take ownership and
    // delete it.
    QQmlEngine::setObjectOwnership(&model, QQmlEngine::CppOwnership);
    QQmlComponent content(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerAccountDialog.qml")));
    if (content.isError())
        throw StateError(QStringLiteral("The account dialog did not load: ") + content.errorString());
    const QVariantMap initial{{QStringLiteral("model"), QVariant::fromValue<QObject*>(&model)}};
    vexa_kit::ShowDialogOptions options = customerDialogOptions();
    // Black at alpha 0x99, 153 of 255, or 60 percent opaque.
    options.barrierColor = QColor::fromRgba(0x99000000);
    options.barrierDismissible = false;
    options.name = QStringLiteral("customer.account");
    co_await vexa_kit::showDialogValue(vexa_kit::dialogBuilderOf(&content, initial), context, std::move(options));
}

} // namespace varnel::customer_app
