/*
 * Throws from inside coroutines: the unreached co_return makes each method one, so the exception
 * surfaces when the task is awaited, not at the call.
 */
#include "customer_app/data/unconfigured_customer_service.h"

#include "customer_app/data/customer_errors.h"

namespace varnel::customer_app {

QCoro::Task<Json> UnconfiguredCustomerService::call(QString, QString, Json)
{
    throw CustomerServiceUnavailable();
    co_return Json();
}

QCoro::Task<Json> UnconfiguredCustomerService::ideAiTurn(QString, Json, CancelToken)
{
    throw CustomerServiceUnavailable();
    co_return Json();
}

} // namespace varnel::customer_app
