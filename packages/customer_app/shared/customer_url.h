#pragma once
// Opens an address outside the program: a provider's sign-in page in the browser, "mailto:" in the
// mail app. The hosted-service client's opener decides when it has one; otherwise the desktop's own
// handler does (xdg-open on Linux).

#include "customer_app/data/customer_server_service.h"

#include <QCoroTask>
#include <QUrl>

namespace varnel::customer_app {

// Whether the address was handed to something that opens it.
QCoro::Task<bool> openCustomerUrl(const CustomerUrlOpener& opener, QUrl address);

} // namespace varnel::customer_app
