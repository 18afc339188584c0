/*
 * Lets a caller skip work instead of queueing it behind other jobs.
 */
#include "preview_inspector/inspector/exclusive_queue.h"

namespace varnel::preview_inspector {

QCoro::Task<bool> ExclusiveQueue::tryRun(std::function<QCoro::Task<void>()> job)
{
    // Running jobs count as pending too.
    if (!queue_.isIdle())
        co_return false;
    co_await queue_.run<void>(std::move(job));
    co_return true;
}

} // namespace varnel::preview_inspector
