/*
 * Clears the loading flag on suspend and tells listeners, until dispose sets a one-way flag after
 * which suspend changes and signals nothing.
 */
#include "projects_app/deployment/operational_log_controller.h"

namespace varnel::projects_app {

OperationalLogController::OperationalLogController(RemoteProjectAccess access, QObject* parent)
    : QObject(parent), access_(std::move(access))
{
}

QCoro::Task<void> OperationalLogController::suspend()
{
    if (disposed_)
        co_return;
    loading_ = false;
    emit changed();
}

void OperationalLogController::dispose()
{
    disposed_ = true;
}

} // namespace varnel::projects_app
