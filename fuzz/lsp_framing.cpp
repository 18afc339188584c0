// The language server's output in arbitrary chunks (each chunk's length is one input byte, then the
// bytes): whole frames decode to messages, the rest stays buffered, and past the bound the decoder
// raises its overflow.
#include "lsp/wire/lsp_message_decoder.h"

#include <cstdint>

using namespace varnel::lsp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LspMessageDecoder decoder(4096);
    size_t at = 0;
    try {
        while (at < size) {
            const size_t length = std::min<size_t>(data[at] + 1, size - at - 1);
            const auto messages = decoder.decode(QByteArray(reinterpret_cast<const char*>(data + at + 1), qsizetype(length)));
            for (const LspMessage& message : messages) {
                // The views the client reads; each either answers or is a format error.
                try {
                    (void)message.id();
                    (void)message.method();
                    (void)message.params();
                    (void)message.result();
                    (void)message.error();
                } catch (const varnel::FormatError&) {
                }
            }
            at += 1 + length;
        }
    } catch (const LspFrameOverflow&) {
    }
    return 0;
}
