#pragma once
// Carries the IDE AI turns of the one hosted-service client and gives every failure one of the
// contract's kinds, so the agent runtime and the chat never see a failure of the client itself.

#include "core/contract/ide_ai_failure.h"
#include "core/contract/ide_ai_transport.h"
#include "customer_app/data/customer_server_service.h"

#include <exception>

namespace varnel::app {

class DesktopIdeAiTransport final : public core::IdeAiTransport {
public:
    // `client` outlives the transport.
    explicit DesktopIdeAiTransport(customer_app::CustomerServerService& client) : client_(client) {}

    // The service's reply object unchanged; any failure raised as IdeAiFailure(kindOf(failure)).
    QCoro::Task<Json> turn(CancelToken cancel, Json turnJson, QString requestKey) override;

    // First match wins: the service's IDE AI code; HTTP 401 and 403 signedOut, 413 tooLarge, 429
    // rateLimited; a time-out; a failure of the connection or the HTTP client (offline); else failed.
    // A cancelled turn comes as the code "IDE_AI_CANCELLED", which no kind claims: failed.
    static core::IdeAiFailureKind kindOf(std::exception_ptr error);

private:
    customer_app::CustomerServerService& client_;
};

} // namespace varnel::app
