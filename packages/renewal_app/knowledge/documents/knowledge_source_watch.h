#pragma once
// The document change watcher's recursive watch of a project folder: one system watch per folder,
// the ignored folders and everything below them left out, folders that appear later watched as they
// come. It hands on every event of the watched folders as the system reported it.

#include "workspace/watch/directory_watch_source.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

namespace varnel::renewal_app {

class KnowledgeSourceWatch {
public:
    using Listener = std::function<void(const workspace::RawFileEvent&)>;

    // Watches the root at once and raises FileSystemError when it cannot; the folders below are
    // taken in a few at a time from the event loop, and one that cannot be watched is left out.
    KnowledgeSourceWatch(QString root, std::shared_ptr<workspace::DirectoryWatchSource> source, Listener listener);
    ~KnowledgeSourceWatch();
    KnowledgeSourceWatch(const KnowledgeSourceWatch&) = delete;
    KnowledgeSourceWatch& operator=(const KnowledgeSourceWatch&) = delete;

    int watchedFolderCount() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace varnel::renewal_app
