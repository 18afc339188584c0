#pragma once
// Where the hosted service is: VARNEL_API_BASE when set, else the address the build was configured
// with. The client checks it (https, or http on loopback only) when it is constructed.

#include <QUrl>

namespace varnel::customer_app {

QUrl configuredCustomerApiBase();

} // namespace varnel::customer_app
