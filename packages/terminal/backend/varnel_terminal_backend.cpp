/*
 * Derives the byte stream from output() by re-encoding each chunk; once the caller releases the
 * returned stream, further text is dropped.
 */
#include "terminal/backend/varnel_terminal_backend.h"

namespace varnel::terminal {

std::shared_ptr<core::ByteStream> VarnelTerminalBackend::outputBytes()
{
    auto bytes = std::make_shared<core::ByteStream>();
    output()->listen([weak = std::weak_ptr<core::ByteStream>(bytes)](const QString& text) {
        if (auto stream = weak.lock())
            stream->add(text.toUtf8());
    });
    return bytes;
}

} // namespace varnel::terminal
