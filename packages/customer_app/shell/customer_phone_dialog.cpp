/*
 * Shows the phone dialog from QML and acts on its answer. The coroutine loads the content, waits
 * for the dialog to close and opens the share page on request, while the plain function starts it
 * detached for callers that do not wait.
 */
#include "customer_app/shell/customer_phone_dialog.h"

#include "base/async.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/views/customer_dialog_options.h"
#include "vexa_kit/dialog/show_dialog.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::customer_app {

QCoro::Task<void> runCustomerPhoneDialog(QQuickItem* context, CustomerController* controller)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        throw StateError(QStringLiteral("The phone dialog needs a view made by a QML engine"));
    // The controller can be destroyed while the dialog is open, so it is checked again after the
    // wait.
    QPointer<CustomerController> target(controller);
    // Lives in the coroutine's frame, so the component outlasts the wait that uses it.
    QQmlComponent content(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerPhoneDialog.qml")));
    if (content.isError())
        throw StateError(QStringLiteral("The phone dialog did not load: ") + content.errorString());
    vexa_kit::ShowDialogOptions options = customerDialogOptions();
    // The colour is ARGB: alpha 0x99 is 153 of 255, a 60% black.
    options.barrierColor = QColor::fromRgba(0x99000000);
    options.name = QStringLiteral("customer.phone");
    const QVariant answer = co_await vexa_kit::showDialogValue(vexa_kit::dialogBuilderOf(&content), context, std::move(options));
    if (answer.toString() == u"share" && target)
        target->navigate(CustomerPage::share);
}

void showCustomerPhoneDialog(QQuickItem* context, CustomerController* controller)
{
    detach(runCustomerPhoneDialog(context, controller), QStringLiteral("the phone dialog"));
}

} // namespace varnel::customer_app
