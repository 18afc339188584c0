#pragma once
// Opens non-recursive watches of single folders (their direct entries, every event type). The
// watcher takes any source; the system one is `InotifyWatchSource`.

#include "workspace/watch/raw_file_event.h"

#include <QCoroTask>
#include <functional>
#include <memory>

namespace varnel::workspace {

class DirectoryWatch {
public:
    virtual ~DirectoryWatch() = default;
    // After this completes no event of this watch is delivered.
    virtual QCoro::Task<void> close() = 0;
};

class DirectoryWatchSource {
public:
    using Listener = std::function<void(const RawFileEvent&)>;
    virtual ~DirectoryWatchSource() = default;
    // Raises FileSystemError when the folder cannot be watched.
    virtual std::unique_ptr<DirectoryWatch> open(const QString& directory, Listener listener) = 0;
};

} // namespace varnel::workspace
