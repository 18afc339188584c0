#pragma once
// What carries frames between the client and one language server: the server's output as byte
// chunks, one frame in per `send`, and `close` to end the server. Neither `send` nor `close` fails:
// a dead server shows up as requests that fail or time out.

#include "core/contract/byte_stream.h"

#include <QByteArray>
#include <QCoroTask>
#include <memory>

namespace varnel::lsp {

class LspTransport {
public:
    virtual ~LspTransport() = default;
    // The server's standard output; one subscriber.
    virtual std::shared_ptr<core::ByteStream> incoming() = 0;
    virtual void send(const QByteArray& frame) = 0;
    virtual QCoro::Task<void> close() = 0;
};

} // namespace varnel::lsp
