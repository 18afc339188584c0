/*
 * Passes a save's path and hash to the watcher running at that moment, or drops them when there is
 * none.
 */
#include "workspace/human_edit/watcher_expectations.h"

namespace varnel::workspace {

void WatcherExpectations::expectHashAfterWrite(const QString& path, const QString& hash) const
{
    if (!currentWatcher_)
        return;
    if (ExpectedWriteSink* watcher = currentWatcher_())
        watcher->expectHashAfterWrite(path, hash);
}

ExpectedWritesHook WatcherExpectations::hook() const
{
    // Captures a copy instead of `this`, so the hook stays callable after this object is gone.
    return [forwarder = *this](const QString& path, const QString& hash) { forwarder.expectHashAfterWrite(path, hash); };
}

} // namespace varnel::workspace
