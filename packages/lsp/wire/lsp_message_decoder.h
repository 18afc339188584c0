#pragma once
// The base protocol's framing: "Content-Length: N\r\n\r\n" then N bytes of UTF-8 JSON. Decoding is
// tolerant: a header block without a usable length is dropped with its terminator, and a body that is
// not a JSON object is dropped; decoding goes on with what follows.
//
// The buffer is bounded: a server that announces (or streams) more than `maxBufferedBytes` without
// completing a frame would otherwise exhaust memory. Past the bound `decode` raises
// LspFrameOverflow after handing back nothing further; the owner then ends the connection.

#include "base/failures.h"
#include "base/json.h"
#include "lsp/wire/lsp_message.h"

#include <QByteArray>
#include <QList>

namespace varnel::lsp {

class LspFrameOverflow : public varnel::StateError {
public:
    explicit LspFrameOverflow(qsizetype limit);
};

class LspMessageDecoder {
public:
    static constexpr qsizetype defaultMaxBufferedBytes = qsizetype(64) * 1024 * 1024;

    explicit LspMessageDecoder(qsizetype maxBufferedBytes = defaultMaxBufferedBytes) : maxBuffered_(maxBufferedBytes) {}

    // The complete frame of one message: compact JSON in the object's own member order.
    static QByteArray encode(const varnel::Json& message);

    // The messages completed by `chunk`, in arrival order; the unfinished rest stays buffered.
    QList<LspMessage> decode(const QByteArray& chunk);
    qsizetype bufferedBytes() const { return buffer_.size(); }

private:
    QByteArray buffer_;
    // Where the next search for a header terminator may begin: earlier bytes were searched already.
    qsizetype scanFrom_ = 0;
    qsizetype maxBuffered_;
};

} // namespace varnel::lsp
