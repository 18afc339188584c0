#pragma once
// One debug-service job at a time, in call order. `tryRun` is for work that is better skipped than
// piled up (polls, health checks): it drops the job while any job is queued or running.

#include "base/async.h"

#include <QCoroTask>
#include <functional>
#include <optional>

namespace varnel::preview_inspector {

class ExclusiveQueue {
public:
    ExclusiveQueue() : queue_(QStringLiteral("the preview inspector")) {}

    // Starts after every earlier job finished; a failing job fails only its own caller.
    template <class T>
    QCoro::Task<T> run(std::function<QCoro::Task<T>()> job)
    {
        return queue_.run<T>(std::move(job));
    }

    // Runs `job` when nothing is pending; otherwise drops it and completes at once (false).
    QCoro::Task<bool> tryRun(std::function<QCoro::Task<void>()> job);

    // Jobs queued or running.
    bool isIdle() const { return queue_.isIdle(); }

private:
    SerialQueue queue_;
};

} // namespace varnel::preview_inspector
