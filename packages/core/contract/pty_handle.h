#pragma once
// A running child in a pseudo-terminal. `terminate` asks the child and its process group to end and
// forces them after the grace; every call after the first returns the first call's operation.

#include "core/contract/byte_stream.h"

#include <QByteArray>
#include <QCoroTask>
#include <chrono>
#include <memory>

namespace varnel::core {

class PtyHandle {
public:
    static constexpr std::chrono::milliseconds defaultGrace{2000};

    virtual ~PtyHandle() = default;
    virtual qint64 pid() const = 0;
    // What the terminal prints; one listener.
    virtual std::shared_ptr<ByteStream> output() = 0;
    virtual void write(const QByteArray& bytes) = 0;
    virtual void resize(int rows, int columns) = 0;
    virtual QCoro::Task<void> terminate(std::chrono::milliseconds grace = defaultGrace) = 0;
    virtual QCoro::Task<int> exitCode() = 0;
};

} // namespace varnel::core
