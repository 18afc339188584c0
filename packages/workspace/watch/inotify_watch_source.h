#pragma once
// Folder watches through one inotify instance. Sharing the instance lets a move between two
// watched folders pair its two halves by cookie, so the source folder's listener sees `moved` with
// the destination; a move whose other half is not watched arrives as `moved` without destination
// (out of the watched folders) or as `created` (in from elsewhere).

#include "workspace/watch/directory_watch_source.h"

namespace varnel::workspace {

class InotifyWatchSource final : public DirectoryWatchSource {
public:
    InotifyWatchSource();
    ~InotifyWatchSource() override;

    std::unique_ptr<DirectoryWatch> open(const QString& directory, Listener listener) override;

    struct Inotify;

private:
    std::shared_ptr<Inotify> inotify_;
};

} // namespace varnel::workspace
