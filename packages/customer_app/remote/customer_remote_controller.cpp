#include "customer_app/remote/customer_remote_controller.h"

namespace varnel::customer_app {

CustomerRemoteController::CustomerRemoteController(CustomerServerService* service, QObject* parent)
    : QObject(parent), service_(service)
{
}

void CustomerRemoteController::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    service_ = nullptr;
    emit disposedChanged();
}

} // namespace varnel::customer_app
