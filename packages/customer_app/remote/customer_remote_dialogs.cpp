// The delete, history and conversations dialogs: each over its own reading of the controller, so it
// follows every change while open, over a barrier that closes it on a tap.

#include "base/failures.h"
#include "customer_app/remote/customer_remote_area_model.h"
#include "customer_app/views/customer_dialog_options.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace varnel::customer_app {

namespace {

// Common path of the three dialogs. The model and the component are locals of the coroutine, so
// they live exactly as long as the dialog is awaited. A bad context or a load error reaches the
// caller as a StateError through the task.
QCoro::Task<void> showRemoteDialog(QQuickItem* context, CustomerRemoteController* controller, const char* file, const char* name,
                                   QVariantMap initial = {})
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine || !controller)
        throw StateError(QStringLiteral("The remote-app dialogs need a view made by a QML engine"));
    auto model = std::make_unique<CustomerRemoteAreaModel>(controller);
    // The unique_ptr owns the model. Without this the QML engine could claim the parentless object
    // and delete it a second time.
    QQmlEngine::setObjectOwnership(model.get(), QQmlEngine::CppOwnership);
    QQmlComponent content(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/") + QLatin1String(file)));
    if (content.isError())
        throw StateError(QStringLiteral("A remote-app dialog did not load: ") + content.errorString());
    initial.insert(QStringLiteral("model"), QVariant::fromValue<QObject*>(model.get()));
    vexa_kit::ShowDialogOptions options = customerDialogOptions();
    // The value is read as alpha, red, green, blue: alpha 0x99 is 153 of 255, so black at 60
    // percent.
    options.barrierColor = QColor::fromRgba(0x99000000);
    options.barrierDismissible = true;
    options.name = QLatin1String(name);
    QCoro::Task<QVariant> showing = vexa_kit::showDialogValue(vexa_kit::dialogBuilderOf(&content, initial), context, std::move(options));
    // Suspends until the dialog closes; returning earlier would destroy the model and component
    // under an open dialog.
    const QVariant closed = co_await std::move(showing);
    Q_UNUSED(closed);
}

} // namespace

// The app is taken by value, so the id and name stay valid if the controller's snapshot is
// replaced meanwhile.
QCoro::Task<void> showCustomerRemoteDeleteDialog(QQuickItem* context, CustomerRemoteController* controller, CustomerRemoteProject app)
{
    QCoro::Task<void> showing = showRemoteDialog(context, controller, "CustomerRemoteDeleteDialog.qml", "customer.remote.delete",
                                                 {{QStringLiteral("appId"), app.id}, {QStringLiteral("appName"), app.name}});
    co_await std::move(showing);
}

QCoro::Task<void> showCustomerRemoteHistory(QQuickItem* context, CustomerRemoteController* controller)
{
    QCoro::Task<void> showing = showRemoteDialog(context, controller, "CustomerRemoteHistoryDialog.qml", "customer.remote.history");
    co_await std::move(showing);
}

QCoro::Task<void> showCustomerRemoteConversations(QQuickItem* context, CustomerRemoteController* controller)
{
    QCoro::Task<void> showing =
        showRemoteDialog(context, controller, "CustomerRemoteConversationsDialog.qml", "customer.remote.conversations");
    co_await std::move(showing);
}

} // namespace varnel::customer_app
