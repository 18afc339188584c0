/*
 * Reports what a workspace close would interrupt and carries out the steps that stop the
 * workbench's services. Each call fetches its service anew through a getter, and an unset getter
 * counts the same as one that yields null. The diagnostics sink is the exception: it is held
 * directly and shared.
 */
#include "varnel/workbench/shell_close_actions.h"


namespace varnel::app {

ShellCloseActions::ShellCloseActions(Services services) : services_(std::move(services)) {}

QStringList ShellCloseActions::dirtyPathKeys() const
{
    editor::DocumentBufferRegistry* registry = services_.buffers ? services_.buffers() : nullptr;
    if (!registry)
        return {};
    QStringList dirty;
    for (const QString& key : registry->openPathKeys()) {
        const std::shared_ptr<editor::EditorDocument> document = registry->find(key);
        if (document && document->hasUnsavedChanges())
            dirty.append(key);
    }
    return dirty;
}

QStringList ShellCloseActions::runningSessionNames() const
{
    QStringList names;
    if (terminal_app::TerminalSessionManager* terminals = services_.terminals ? services_.terminals() : nullptr)
        names.append(terminals->runningNames());
    if (services_.managedNames)
        names.append(services_.managedNames());
    return names;
}

QCoro::Task<void> ShellCloseActions::cancelSearches()
{
    // There is nothing to cancel here, so the step completes at once.
    co_return;
}

QCoro::Task<void> ShellCloseActions::stopLanguageServer()
{
    // The stop function and the sink are copied into locals, so the code after the await doesn't
    // read services_ again. An empty stop function skips straight to clearing.
    const LanguageServerStop stop = services_.languageServer ? services_.languageServer() : LanguageServerStop{};
    const std::shared_ptr<editor::VarnelDiagnosticsSink> sink = services_.diagnostics;
    std::exception_ptr failure;
    if (stop) {
        try {
            co_await stop();
        } catch (...) {
            // The failure is kept rather than thrown here, so that the diagnostics are cleared
            // first.
            failure = std::current_exception();
        }
    }
    if (sink)
        sink->clear();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> ShellCloseActions::terminateSessions()
{
    if (terminal_app::TerminalSessionManager* terminals = services_.terminals ? services_.terminals() : nullptr)
        co_await terminals->terminateAll();
}

QCoro::Task<void> ShellCloseActions::stopWatching()
{
    workspace::FileChangeWatcher* watcher = services_.watcher ? services_.watcher() : nullptr;
    // The check lets the step run a second time without disposing the watcher twice.
    if (watcher && !watcher->isDisposed())
        co_await watcher->dispose();
}

QCoro::Task<void> ShellCloseActions::releaseBuffers()
{
    if (editor::DocumentBufferRegistry* registry = services_.buffers ? services_.buffers() : nullptr)
        registry->releaseAll();
    co_return;
}

} // namespace varnel::app
