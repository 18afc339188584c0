#pragma once
// What the human-edit writer tells ahead of a save: the path and the content hash the file will
// have, so that the change event the save causes is taken as the program's own write. The file
// change watcher is the sink; the writer only sees the hook.

#include <QString>
#include <functional>

namespace varnel::workspace {

class ExpectedWriteSink {
public:
    virtual ~ExpectedWriteSink() = default;
    // `path` is a workspace-relative key ('/'-separated, lexically normalised); `hash` is bare hex.
    // Records the pair and answers the hash.
    virtual QString expectHashAfterWrite(const QString& path, const QString& hash) = 0;
};

// The writer's hook: (workspace-relative path, bare hex hash about to be written).
using ExpectedWritesHook = std::function<void(const QString& path, const QString& hash)>;

} // namespace varnel::workspace
