#pragma once
// What the workbench does for a close of its workspace; the scope decides only when each runs. The
// two lists are read when a close starts; each step completes when its service has stopped.

#include <QCoroTask>
#include <QStringList>

namespace varnel::shell_app {

class WorkspaceCloseActions {
public:
    virtual ~WorkspaceCloseActions() = default;

    // The unsaved documents now.
    virtual QStringList dirtyPathKeys() const = 0;
    // The running sessions now.
    virtual QStringList runningSessionNames() const = 0;
    // Ends running workspace searches; may have nothing to do.
    virtual QCoro::Task<void> cancelSearches() = 0;
    // Stops the workspace's language server and clears its diagnostics.
    virtual QCoro::Task<void> stopLanguageServer() = 0;
    // Terminates every terminal session of the workspace and waits until they are gone.
    virtual QCoro::Task<void> terminateSessions() = 0;
    virtual QCoro::Task<void> stopWatching() = 0;
    // Releases every document buffer of the workspace.
    virtual QCoro::Task<void> releaseBuffers() = 0;
};

} // namespace varnel::shell_app
