/*
 * Picks the service address at run time: the environment variable wins over the compiled-in
 * default, and an empty variable counts as unset.
 */
#include "customer_app/data/customer_api_base.h"

#include <QByteArray>

#ifndef VARNEL_DEFAULT_API_BASE
#define VARNEL_DEFAULT_API_BASE "http://127.0.0.1:8787/"
#endif

namespace varnel::customer_app {

QUrl configuredCustomerApiBase()
{
    const QByteArray fromEnvironment = qgetenv("VARNEL_API_BASE");
    return QUrl(QString::fromUtf8(fromEnvironment.isEmpty() ? QByteArray(VARNEL_DEFAULT_API_BASE) : fromEnvironment));
}

} // namespace varnel::customer_app
