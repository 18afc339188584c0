#pragma once
// The base editor's word on opening the app on a phone: send the preview link from the share page.

#include <QCoroTask>
#include <QQuickItem>

namespace varnel::customer_app {

class CustomerController;

// Shows the dialog over `context` and returns at once; "공유 링크 확인" closes it and shows the share
// page.
void showCustomerPhoneDialog(QQuickItem* context, CustomerController* controller);

// The same, completing once the dialog has closed and its answer was acted on.
QCoro::Task<void> runCustomerPhoneDialog(QQuickItem* context, CustomerController* controller);

} // namespace varnel::customer_app
