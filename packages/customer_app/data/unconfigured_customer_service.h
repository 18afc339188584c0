#pragma once

#include "base/async.h"
#include "base/json.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace varnel::customer_app {

// Stands in for the client when no service is configured: every operation fails with
// CustomerServiceUnavailable.
class UnconfiguredCustomerService {
public:
    QCoro::Task<Json> call(QString endpoint, QString method, Json payload);
    QCoro::Task<Json> ideAiTurn(QString requestKey, Json request, CancelToken abort);
    std::optional<QString> authenticatedUserId() const { return std::nullopt; }
};

} // namespace varnel::customer_app
