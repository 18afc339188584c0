#pragma once
// A running child started with pipes. Its owner ends it with `kill`; the launcher does not track it.

#include "core/contract/byte_sink.h"
#include "core/contract/byte_stream.h"

#include <QCoroTask>
#include <memory>

namespace varnel::core {

class LaunchedProcess {
public:
    virtual ~LaunchedProcess() = default;
    virtual qint64 pid() const = 0;
    virtual std::shared_ptr<ByteStream> stdout() = 0;
    virtual std::shared_ptr<ByteStream> stderr() = 0;
    virtual ByteSink& stdin() = 0;
    // Completes when the child has exited; a child ended by a signal gives minus the signal number.
    virtual QCoro::Task<int> exitCode() = 0;
    // Sends SIGTERM (a child started in a session of its own: SIGKILL to its whole group); false once
    // the child has exited.
    virtual bool kill() = 0;
};

} // namespace varnel::core
