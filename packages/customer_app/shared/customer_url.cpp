/*
 * Hands an address to the given opener and awaits its answer, or falls back to Qt's desktop
 * services.
 */
#include "customer_app/shared/customer_url.h"

#include <QDesktopServices>

namespace varnel::customer_app {

QCoro::Task<bool> openCustomerUrl(const CustomerUrlOpener& opener, QUrl address)
{
    if (opener)
        co_return co_await opener(std::move(address));
    co_return QDesktopServices::openUrl(address);
}

} // namespace varnel::customer_app
