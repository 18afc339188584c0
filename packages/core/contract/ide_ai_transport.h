#pragma once
// Carries one turn to the hosted service and brings back its reply object. The application's
// implementation sits on the hosted-service client; tests use a fake.

#include "base/async.h"
#include "base/json.h"

#include <QCoroTask>
#include <QString>

namespace varnel::core {

class IdeAiTransport {
public:
    virtual ~IdeAiTransport() = default;

    // Sends `turnJson` under `requestKey` and returns the reply object. When `cancel` fires the
    // request is abandoned. Failures the transport can classify are raised as IdeAiFailure.
    virtual QCoro::Task<Json> turn(CancelToken cancel, Json turnJson, QString requestKey) = 0;
};

} // namespace varnel::core
