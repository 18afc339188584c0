/*
 * Passes batches of paths between threads in the order pushed, with one mutex guarding both the
 * deque and `finished_`. That flag is never reset, so later pushes are dropped. Batches already
 * queued survive `finish` but not `abandon`.
 */
#include "workspace/search/search_file_queue.h"

namespace varnel::workspace {

void SearchFileQueue::push(QList<QString> paths)
{
    {
        const std::lock_guard lock(mutex_);
        if (finished_ || paths.isEmpty())
            return;
        batches_.push_back(std::move(paths));
    }
    ready_.notify_one();
}

void SearchFileQueue::finish()
{
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    ready_.notify_all();
}

void SearchFileQueue::abandon()
{
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
        batches_.clear();
    }
    ready_.notify_all();
}

bool SearchFileQueue::take(QList<QString>& paths)
{
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return finished_ || !batches_.empty(); });
    // The wait is over, so an empty deque here means `finished_` is set.
    if (batches_.empty())
        return false;
    paths = std::move(batches_.front());
    batches_.pop_front();
    return true;
}

} // namespace varnel::workspace
