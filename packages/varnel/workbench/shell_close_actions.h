#pragma once
// The workbench's side of the workspace close: each step acts on whatever service the workbench
// holds at that moment (the getters are live and may yield nothing) and keeps no state of its own.
// Every step may run again after it ran once (a workbench torn down after a completed close stops
// its services a second time), so each one leaves an already stopped service alone.

#include "editor/buffer/document_buffer_registry.h"
#include "editor/diagnostics/varnel_diagnostics_sink.h"
#include "shell_app/scope/workspace_close_actions.h"
#include "terminal_app/session/terminal_session_manager.h"
#include "workspace/watch/file_change_watcher.h"

#include <QCoroTask>
#include <QStringList>
#include <functional>
#include <memory>

namespace varnel::app {

class ShellCloseActions final : public shell_app::WorkspaceCloseActions {
public:
    // Stops the language server; empty when there is none.
    using LanguageServerStop = std::function<QCoro::Task<void>()>;

    struct Services {
        std::function<editor::DocumentBufferRegistry*()> buffers;
        std::function<workspace::FileChangeWatcher*()> watcher;
        std::function<LanguageServerStop()> languageServer;
        std::function<terminal_app::TerminalSessionManager*()> terminals;
        std::shared_ptr<editor::VarnelDiagnosticsSink> diagnostics;
        // The managed sessions' names for the workspace root.
        std::function<QStringList()> managedNames;
    };

    explicit ShellCloseActions(Services services);

    // Open documents whose text differs from the disk, counting an edit that has not settled yet.
    QStringList dirtyPathKeys() const override;
    // Running terminals first, then the managed sessions.
    QStringList runningSessionNames() const override;
    QCoro::Task<void> cancelSearches() override;
    // Clears the diagnostics even when stopping fails, then passes the failure on.
    QCoro::Task<void> stopLanguageServer() override;
    QCoro::Task<void> terminateSessions() override;
    QCoro::Task<void> stopWatching() override;
    QCoro::Task<void> releaseBuffers() override;

private:
    Services services_;
};

} // namespace varnel::app
