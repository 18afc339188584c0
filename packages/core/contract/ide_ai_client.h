#pragma once
// The one way turns reach the hosted model: checks the local limits, gives every call a fresh request
// key, and turns every transport or reply failure into an IdeAiFailure. It keeps no state between
// turns and never retries; a retried turn is a new request.

#include "base/async.h"
#include "core/contract/ide_ai_reply.h"
#include "core/contract/ide_ai_transport.h"
#include "core/contract/ide_ai_turn.h"

#include <QCoroTask>
#include <QString>

namespace varnel::core {

class IdeAiClient {
public:
    // `transport` must outlive the client.
    explicit IdeAiClient(IdeAiTransport& transport);

    // Fails with IdeAiFailure(tooLarge) before sending when the turn breaks a limit; a transport
    // failure other than IdeAiFailure and a malformed reply both become IdeAiFailure(failed).
    QCoro::Task<IdeAiReply> turn(IdeAiTurn turn, CancelToken cancel = {});

    // 32 lower-case hexadecimal digits from 16 bytes of the system's secure random source.
    static QString newRequestKey();

private:
    IdeAiTransport& transport_;
};

} // namespace varnel::core
