#pragma once
// The text-level interface to a running terminal child: decoded output, text input, resize,
// termination and the exit code. Observing backends wrap one and pass every operation through.

#include "core/contract/byte_stream.h"
#include "terminal/backend/text_stream.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <memory>

namespace varnel::terminal {

class VarnelTerminalBackend {
public:
    virtual ~VarnelTerminalBackend() = default;

    // The child's output decoded as UTF-8; one listener.
    virtual std::shared_ptr<TextStream> output() = 0;
    // The same output as UTF-8 bytes, for an emulator that decodes them itself. A backend is read
    // either way, once. This one encodes the text again; a backend with the child's bytes at hand
    // hands them over as they came.
    virtual std::shared_ptr<core::ByteStream> outputBytes();
    // Sends text to the child; ignored once disposed.
    virtual void write(const QString& text) = 0;
    // False, and nothing reaches the terminal, when disposed or when either size is below 1.
    virtual bool resize(int columns, int rows) = 0;
    virtual QCoro::Task<void> terminate(std::chrono::milliseconds grace) = 0;
    // Effective once: refuses further writes and resizes, then ends the child.
    virtual QCoro::Task<void> dispose() = 0;
    virtual QCoro::Task<int> exitCode() = 0;
};

} // namespace varnel::terminal
