#pragma once
// The server side of an in-memory transport: records every message the client sends and lets a test
// answer, push notifications and end the stream at exactly the moment it wants.

#include "lsp/wire/lsp_message_decoder.h"
#include "lsp/wire/lsp_transport.h"

#include <functional>
#include <memory>

namespace varnel::lsp::testing {

class ScriptedLspPeer {
public:
    // The transport handed to the client; it shares this peer's state.
    std::unique_ptr<LspTransport> transport();

    // Messages the client sent with this method, in order.
    QList<LspMessage> sent(const QString& method) const;
    QList<LspMessage> all() const { return received_; }
    std::optional<LspMessage> lastSent(const QString& method) const;

    void push(const varnel::Json& message);
    void pushBytes(const QByteArray& bytes) { stream_->add(bytes); }
    void reply(const varnel::Json& id, const varnel::Json& result);
    void endStream() { stream_->close(); }
    int closes() const { return closes_; }

    // Called for every message the client sends, after it was recorded.
    std::function<void(const LspMessage&)> onMessage;

private:
    friend class ScriptedTransport;
    std::shared_ptr<core::ByteStream> stream_ = std::make_shared<core::ByteStream>();
    LspMessageDecoder decoder_;
    QList<LspMessage> received_;
    int closes_ = 0;
};

} // namespace varnel::lsp::testing
