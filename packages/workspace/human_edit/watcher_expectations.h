#pragma once
// The workbench's forwarder from its root writer to whichever file watcher is running now. The writer
// is made before the watcher and outlives several of them, so the hook asks for the current watcher
// at each save; with none running a save is simply not announced.

#include "workspace/human_edit/expected_write_sink.h"

namespace varnel::workspace {

class WatcherExpectations {
public:
    // Answers the running watcher, or nullptr.
    using CurrentWatcher = std::function<ExpectedWriteSink*()>;

    explicit WatcherExpectations(CurrentWatcher currentWatcher) : currentWatcher_(std::move(currentWatcher)) {}

    void expectHashAfterWrite(const QString& path, const QString& hash) const;
    // The hook to hand to HumanEditWriter; it holds its own copy of the getter.
    ExpectedWritesHook hook() const;

private:
    CurrentWatcher currentWatcher_;
};

} // namespace varnel::workspace
