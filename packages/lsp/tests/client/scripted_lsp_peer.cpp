/*
 * Implements the in-memory transport between a client and a scripted peer. Frames the client sends
 * are decoded into the peer's record and then offered to its callback, while replies are encoded
 * and added to the stream the client reads.
 */
#include "scripted_lsp_peer.h"

namespace varnel::lsp::testing {

class ScriptedTransport final : public LspTransport {
public:
    explicit ScriptedTransport(ScriptedLspPeer* peer) : peer_(peer) {}
    std::shared_ptr<core::ByteStream> incoming() override { return peer_->stream_; }
    void send(const QByteArray& frame) override
    {
        for (const LspMessage& message : peer_->decoder_.decode(frame)) {
            // Recording comes first, so a callback that calls `lastSent` already finds the message
            // it is handling.
            peer_->received_.append(message);
            if (peer_->onMessage)
                peer_->onMessage(message);
        }
    }
    QCoro::Task<void> close() override
    {
        ++peer_->closes_;
        peer_->stream_->close();
        co_return;
    }

private:
    // Not owned. The peer must outlive the transport, and so the client that holds it.
    ScriptedLspPeer* peer_;
};

std::unique_ptr<LspTransport> ScriptedLspPeer::transport() { return std::make_unique<ScriptedTransport>(this); }

QList<LspMessage> ScriptedLspPeer::sent(const QString& method) const
{
    QList<LspMessage> out;
    for (const LspMessage& message : received_)
        if (message.json().value("method", std::string()) == varnel::toStd(method))
            out.append(message);
    return out;
}

std::optional<LspMessage> ScriptedLspPeer::lastSent(const QString& method) const
{
    const auto matching = sent(method);
    if (matching.isEmpty())
        return std::nullopt;
    return matching.last();
}

void ScriptedLspPeer::push(const varnel::Json& message) { stream_->add(LspMessageDecoder::encode(message)); }

void ScriptedLspPeer::reply(const varnel::Json& id, const varnel::Json& result)
{
    varnel::Json message = varnel::Json::object();
    message["jsonrpc"] = "2.0";
    message["id"] = id;
    message["result"] = result;
    push(message);
}

} // namespace varnel::lsp::testing
