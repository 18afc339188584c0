// The workbench's service factory: what each service of the scope's opening creates.

#include "varnel/workbench/varnel_workbench_state.h"

#include "editor_app/external_change/external_change.h"
#include "runner/preview/preview_source_watch.h"
#include "settings_app/terminal/terminal_shell_profile.h"
#include "toolchain/launcher/posix_login_shell.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QUrl>

namespace varnel::app {

namespace {

// A task that finishes at once, for a hook that has to return a task when there is nothing left to
// do.
QCoro::Task<void> nothing()
{
    co_return;
}

// The arguments are taken by value because the coroutine outlives the call that starts it. `held`
// keeps the server alive until the answer arrives; a server already gone yields a failure result
// instead of an exception.
QCoro::Task<lsp::LspQuickFixResult> quickFixesOf(std::weak_ptr<language_app::LanguageServerService> server, QString uri,
                                                 core::Diagnostic diagnostic)
{
    const std::shared_ptr<language_app::LanguageServerService> held = server.lock();
    if (!held)
        co_return lsp::LspQuickFixResult::failure(QStringLiteral("The language server is not running."));
    co_return co_await held->requestQuickFixes(std::move(uri), std::move(diagnostic));
}

// Used by `openTerminals` only when the inputs bring no environment of their own.
core::EnvironmentMap processEnvironment()
{
    core::EnvironmentMap environment;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const QString& name : system.keys())
        environment.set(name, system.value(name));
    return environment;
}

} // namespace

// Run by the scope's opening for one service at a time. A case whose requirements are missing
// finishes without creating its service and leaves the member null, so later cases and the
// accessors have to test for null.
QCoro::Task<void> VarnelWorkbenchState::createService(shell_app::WorkspaceScopeService service)
{
    using Service = shell_app::WorkspaceScopeService;
    // A workbench torn down while an earlier step waited makes nothing more.
    if (!mounted_)
        co_return;
    switch (service) {
    case Service::documentBuffers:
        buffers_ = std::make_shared<editor::DocumentBufferRegistry>(timers_);
        // `start` makes the writer only when there is a root, so without one there are buffers but
        // no editor session.
        if (writer_)
            editorSession_ = std::make_shared<editor_app::EditorSessionBloc>(buffers_.get(), *writer_);
        // The task-file watch is never opened in this program.
        co_return;
    case Service::ignoreRules:
        // The ignore matcher comes from the tree reading.
        co_return;
    case Service::fileWatcher:
        if (!root_)
            co_return;
        watcher_ = std::make_shared<workspace::FileChangeWatcher>(*root_, timers_);
        // The handler looks up `editorSession_` on each change instead of holding it, so a closed
        // or dropped session simply receives nothing. The connection is stored because tear-down
        // cuts it before it drops the watcher and the session.
        watcherChanges_ = connect(watcher_.get(), &workspace::FileChangeWatcher::changes, this,
                                  [this](const workspace::FileChange& change) {
                                      if (editorSession_ && !editorSession_->isClosed())
                                          editorSession_->add(editor_app::ExternalChangeDetected{change});
                                  });
        if (buffers_)
            registrySync_ = connect(buffers_.get(), &editor::DocumentBufferRegistry::changed, this,
                                    [this] { syncWatchedDocuments(); });
        // The signal reports only later changes; this first call covers documents that were opened
        // before the watcher existed.
        syncWatchedDocuments();
        co_return;
    case Service::terminalSessions:
        if (!root_)
            co_return;
        co_await openTerminals();
        co_return;
    case Service::runConfigurations:
        if (root_) {
            QCoro::Task<void> detecting = _detectRunTargets(*root_);
            co_await std::move(detecting);
        }
        co_return;
    case Service::languageServer:
        // The launcher, diagnostics sink and token sink that the server is built with are fetched
        // in `start` only when there is a registry.
        if (root_ && inputs_.registry)
            openLanguageServer();
        co_return;
    }
}

// Loads the shell profile first, since the session manager's environment, shell and shell error
// all come from it. The caller has checked `root_`, which is dereferenced below.
QCoro::Task<void> VarnelWorkbenchState::openTerminals()
{
    const LifetimeGuard guard = lifetime_.guard();
    settings_app::TerminalShellCatalog catalog(
        core::DesktopPlatform::linux, inputs_.environment ? *inputs_.environment : processEnvironment(),
        [](const QString& path) { return QFileInfo(path).isFile(); });
    QCoro::Task<settings_app::TerminalShellProfile> loading = inputs_.loadTerminalProfile(std::move(catalog), launcher_);
    const settings_app::TerminalShellProfile profile = co_await std::move(loading);
    // Left the window while the profile loaded: no terminals for a gone workbench.
    if (!(guard.alive() && mounted_))
        co_return;
    // Stored before `changed` is emitted, so a view that rebuilds on the signal finds the profile
    // and the manager together.
    terminalProfile_ = std::make_shared<const settings_app::TerminalShellProfile>(profile);
    terminal_app::TerminalSessionManager::Options options;
    // The stores read the preferences on each call, so a change in the settings reaches the next use.
    const std::shared_ptr<core::PreferencesStore> preferences = inputs_.preferences;
    const settings_app::PreviewSettingsStore preview = previewSettings_;
    // The settings stores are built over a bare pointer to the preferences. Capturing the shared
    // pointer beside the store keeps that pointer valid for as long as the manager holds the
    // callback.
    options.reflectOnSave = [preferences, preview]() { return preview.reflectOnSave(); };
    options.sourceWatches = runner::systemPreviewSourceWatches(timers_);
    options.environment = profile.environment;
    options.launcher = launcher_;
    const settings_app::TerminalSettingsStore settings = terminalSettings_;
    options.scrollbackLines = [preferences, settings]() { return settings.scrollbackLines(); };
    options.shellPath = profile.shell.shell();
    options.shell = std::make_shared<toolchain::PosixLoginShell>(profile.shell);
    options.shellError = profile.error;
    options.workspacePath = *root_;
    options.timers = &timers_;
    terminals_ = std::make_unique<terminal_app::TerminalSessionManager>(std::move(options));
    // Forwarded as the workbench's own signal, so terminal changes also rebuild the views and the
    // preview panel.
    connect(terminals_.get(), &terminal_app::TerminalSessionManager::changed, this, &VarnelWorkbenchState::changed);
    emit changed();
}

// Builds a chain in which each part uses the one before: buffers, document source, language
// server, quick fixes, problems. Tear-down takes it apart with the problems first and the document
// source after its users.
void VarnelWorkbenchState::openLanguageServer()
{
    if (!buffers_)
        return;
    const QString root = *root_;
    documentSource_ = std::make_unique<editor::EditorDocumentSource>(*buffers_, [root](const QString& key) {
        return QUrl::fromLocalFile(QDir(root).filePath(key)).toString();
    });
    languageServer_ = std::make_shared<language_app::LanguageServerService>(launcher_, documentSource_.get(), tokens_,
                                                                            diagnostics_, root, &timers_);
    // Weak, so the quick-fix hook does not keep the server alive after tear-down has let it go.
    const std::weak_ptr<language_app::LanguageServerService> server = languageServer_;
    const LifetimeGuard guard = lifetime_.guard();
    language_app::ProblemQuickFixUseCase::Hooks hooks{
        // Opening a problem comes with the workbench's commands.
        .openProblem = [this, guard](ui::VarnelProblemEntry entry, std::function<bool()> isCurrent) -> QCoro::Task<bool> {
            // With the workbench gone the hook still owes its caller a task, so it returns one
            // that answers false. The inner lambda captures nothing, so its coroutine needs no
            // closure that would end with this statement.
            if (!guard.alive())
                return []() -> QCoro::Task<bool> { co_return false; }();
            return openProblem(std::make_shared<const ui::VarnelProblemEntry>(std::move(entry)), std::move(isCurrent));
        },
        .flushEditorInput = [this, guard](QString pathKey) {
            return guard.alive() ? flushEditorInput(std::move(pathKey)) : nothing();
        },
        .captureEditorDocuments = [](QString) -> QCoro::Task<std::optional<language_app::ProblemQuickFixSnapshot::ViewList>> {
            // An empty list, not an empty optional: the capture succeeded and found no views.
            co_return language_app::ProblemQuickFixSnapshot::ViewList{};
        },
        .requestQuickFixes = [server](QString uri, core::Diagnostic diagnostic) {
            return quickFixesOf(server, std::move(uri), std::move(diagnostic));
        },
    };
    quickFixes_ = std::make_shared<language_app::ProblemQuickFixUseCase>(buffers_.get(), documentSource_.get(), std::move(hooks));
    problems_ = std::make_unique<language_app::ProblemsBloc>(
        quickFixes_, [this](const QString& uri) { return pathKeyOfUri(uri); }, diagnostics_.get(), &timers_);
    // The bottom pane follows the new bloc from this rebuild on.
    emit changed();
    const std::shared_ptr<language_app::LanguageServerService> starting = languageServer_;
    // The server is passed as a parameter and not captured, because the temporary closure dies at
    // the end of the statement while the parameter lives in the coroutine's frame until `start` is
    // done.
    detach([](std::shared_ptr<language_app::LanguageServerService> held) -> QCoro::Task<void> { co_await held->start(); }(starting),
           QStringLiteral("starting the language server"));
}

// Brings the watched documents in line with the open ones. It runs when the watcher is made and on
// every change of the registry, and does nothing while either of them is missing or the watcher is
// disposed.
void VarnelWorkbenchState::syncWatchedDocuments()
{
    if (!buffers_ || !watcher_ || watcher_->isDisposed())
        return;
    const QList<QString> open = buffers_->openPathKeys();
    const editor_app::WatcherSyncPlan plan =
        editor_app::watcherSyncPlan(QSet<QString>(open.begin(), open.end()), watcher_->watchedDocuments());
    // New documents are watched before others are let go, so a folder shared by both stays watched.
    const std::shared_ptr<workspace::FileChangeWatcher> watcher = watcher_;
    detach([](std::shared_ptr<workspace::FileChangeWatcher> held, editor_app::WatcherSyncPlan steps) -> QCoro::Task<void> {
        // One after the other, so every new watch is in place before the first old one ends. The
        // coroutine owns its copies of the watcher and the plan, so it does not depend on the
        // workbench.
        for (const QString& key : std::as_const(steps.toWatch))
            co_await held->watchDocument(key);
        for (const QString& key : std::as_const(steps.toUnwatch))
            co_await held->unwatchDocument(key);
    }(watcher, plan), QStringLiteral("syncing the watched documents"));
}

} // namespace varnel::app
