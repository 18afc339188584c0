/*
 * Runs the workbench's life from construction to tear-down and holds the simple window state.
 * `start` wires up the quit request and the menu, then, given a root, makes the writer, begins
 * reading the tree and lets the workspace scope call `createService` for each service. Background
 * work is detached and has to check the lifetime guard and `mounted_` after a wait before it
 * touches members. Tear-down clears `mounted_` first and then releases the services in dependency
 * order. The setters emit `changed` only when a value really differs, and that signal also renews
 * the preview panel.
 */
#include "varnel/workbench/varnel_workbench_state.h"

#include "varnel/managed/managed_workspace_sessions.h"
#include "projects_app/registry/project_paths.h"
#include "settings_app/terminal/terminal_shell_profile.h"
#include "core/contract/contract_not_registered_error.h"
#include "shell_app/menu/native_shell_menu.h"

#include "base/failures.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QUrl>

namespace varnel::app {

namespace {

// The shares are 606 / 776 and 170 / 776 and add up to 1. Chat mode starts with the terminal
// hidden, but its share is set all the same.
ui::VarnelShellLayout initialLayout(VarnelShellMode mode)
{
    QSet<ui::VarnelPaneId> hidden;
    if (mode == VarnelShellMode::chat)
        hidden.insert(ui::VarnelPaneId::terminal);
    // 606 : 170, the editor stack over the terminal.
    return ui::VarnelShellLayout(hidden, {{ui::VarnelPaneId::editorStack, 0.7809278350515464},
                                          {ui::VarnelPaneId::terminal, 0.2190721649484536}});
}

} // namespace

// The parameter is moved into `inputs_` first, so the later initialisers read `inputs_`. This
// relies on `inputs_` being declared before `timers_`, `root_`, `mode_` and `layout_`.
VarnelWorkbenchState::VarnelWorkbenchState(VarnelWorkbenchStateInputs inputs, QObject* parent)
    : QObject(parent),
      inputs_(std::move(inputs)),
      timers_(inputs_.timers ? *inputs_.timers : varnel::RealTimerSource::instance()),
      root_(inputs_.root),
      mode_(inputs_.initialMode),
      layout_(initialLayout(inputs_.initialMode))
{
    // Preferences given in the inputs win; the registry is asked only when there are none.
    if (!inputs_.preferences && inputs_.registry) {
        try {
            inputs_.preferences = inputs_.registry->get<core::PreferencesStore>();
        } catch (const core::ContractNotRegisteredError&) {
            // No preferences: the settings read their defaults.
        }
    }
    // The stores get a bare pointer, which may be null; `inputs_` owns the object. They are
    // therefore made only after the lookup above has settled which preferences apply.
    previewSettings_ = settings_app::PreviewSettingsStore(inputs_.preferences.get());
    terminalSettings_ = settings_app::TerminalSettingsStore(inputs_.preferences.get());
    if (!inputs_.loadTerminalProfile) {
        // The captured preferences are not read here. They are held because `store` points into
        // them.
        inputs_.loadTerminalProfile = [preferences = inputs_.preferences, store = terminalSettings_, timers = &timers_](
                                          settings_app::TerminalShellCatalog catalog, std::shared_ptr<core::ProcessLauncher> launcher) {
            (void)preferences;
            return settings_app::TerminalShellProfile::load(std::move(catalog), std::move(launcher), store, *timers);
        };
    }
    runOperations_ = ownRunOperations();
    previewPanelInputs_.setInspectRequests(&previewInspectRequests_);
    connect(this, &VarnelWorkbenchState::changed, this, &VarnelWorkbenchState::_refreshPreviewPanel);
    // No signal has been emitted yet, so the panel's first inputs are filled by hand.
    _refreshPreviewPanel();
}

// Tear-down still needs a whole object, so the lifetime ends after it. A coroutine that wakes
// later finds its guard dead and, by testing it before `mounted_`, never reads a destroyed member.
VarnelWorkbenchState::~VarnelWorkbenchState()
{
    tearDown();
    lifetime_.end();
}

// Works once, and not at all after tear-down. Without a root it stops after the menu and the
// preview preferences: no writer, tree or scope is made.
void VarnelWorkbenchState::start()
{
    if (started_ || tornDown_)
        return;
    started_ = true;
    // Set before any work is begun, because `createService` and the coroutines give up when they
    // find it false.
    mounted_ = true;
    // 1. The quit request reaches the close protocol.
    if (inputs_.quitRequest)
        inputs_.quitRequest->registerAnswer(this, [this] { return quitAnswer(); });
    // 2. Menu selections and the menu host's shortcuts come here.
    shell_app::NativeShellMenu::attach(this, [this](const QString& id) { onNativeMenuSelected(id); });
    // 3.
    detach(loadPreviewDisplay(), QStringLiteral("the preview display preferences"));
    // 4.
    if (!root_)
        return;
    // 5. The writer's saves are announced to whichever watcher runs then.
    expectations_ = std::make_unique<workspace::WatcherExpectations>(
        [this]() -> workspace::ExpectedWriteSink* { return watcher_ && !watcher_->isDisposed() ? watcher_.get() : nullptr; });
    // The watcher is made later, by the scope's opening. The sink is therefore looked up at the
    // time of a save and is null until then.
    writer_ = std::make_unique<workspace::HumanEditWriter>(*root_, expectations_->hook());
    // 6. Not awaited: the explorer shows the read's progress and its time-out.
    followExplorerRequests();
    detach(openWorkspaceTree(*root_), QStringLiteral("reading the workspace tree"));
    // 7.
    if (inputs_.registry) {
        launcher_ = inputs_.registry->get<core::ProcessLauncher>();
        const std::shared_ptr<core::DiagnosticsSink> sink = inputs_.registry->get<core::DiagnosticsSink>();
        diagnostics_ = std::dynamic_pointer_cast<editor::VarnelDiagnosticsSink>(sink);
        // Throwing here leaves `start` before the close actions and the scope exist, so
        // `servicesOpened` then has nothing to wait for.
        if (!diagnostics_)
            throw StateError(QStringLiteral("The registered diagnostics sink is not the editor's VarnelDiagnosticsSink."));
        tokens_ = inputs_.registry->get<core::SemanticTokenSink>();
    }
    // 8.
    ShellCloseActions::Services services{
        .buffers = [this] { return buffers_.get(); },
        .watcher = [this] { return watcher_.get(); },
        .languageServer = [this]() -> ShellCloseActions::LanguageServerStop {
            // Looked up when the close asks, since no service exists yet at this point. The
            // returned step holds the server itself, so the stop still works if tear-down clears
            // `languageServer_` first.
            const std::shared_ptr<language_app::LanguageServerService> server = languageServer_;
            if (!server)
                return {};
            return [server] { return server->stop(); };
        },
        .terminals = [this] { return terminals_.get(); },
        .diagnostics = diagnostics_,
        .managedNames = [this]() -> QStringList {
            if (!inputs_.managedSessions || !root_)
                return {};
            return inputs_.managedSessions->ownedNames(*root_);
        },
    };
    closeActions_ = std::make_shared<ShellCloseActions>(std::move(services));
    // 9. Not awaited here; the close protocol waits for it.
    scope_ = std::make_unique<shell_app::WorkspaceScope>(closeActions_);
    // Kept as a shared operation so that `servicesOpened` can wait for the same opening that runs
    // here.
    opening_ = varnel::SharedOperation<void>(
        scope_->open([this, guard = lifetime_.guard()](shell_app::WorkspaceScopeService service) {
            // The scope may ask for a service after a long wait, so the guard is checked before
            // `createService` is called on `this`.
            guard.check();
            return createService(service);
        }));
}

QCoro::Task<void> VarnelWorkbenchState::loadPreviewDisplay()
{
    const LifetimeGuard guard = lifetime_.guard();
    // A newer load takes a newer number, and an older one that finishes late is then dropped.
    const quint64 generation = previewGeneration_.next();
    const settings_app::PreviewSettingsStore store = previewSettings_;
    const settings_app::PreviewDisplayPreferences loaded = co_await store.displayPreferences();
    // `guard.alive()` has to stay first, as everything after it reads members. Preferences equal
    // to the current ones end here too and cause no rebuild.
    if (!(guard.alive() && mounted_) || !previewGeneration_.isCurrent(generation) || loaded == previewDisplay_)
        co_return;
    previewDisplay_ = loaded;
    emit changed();
}

// Synchronous: what needs time to stop is handed to detached coroutines that own their service, so
// the destructor can run this without waiting.
void VarnelWorkbenchState::tearDown()
{
    if (tornDown_)
        return;
    // Both flags change before anything is released, so a call that comes back in returns at once
    // and waiting coroutines count the workbench as gone.
    tornDown_ = true;
    mounted_ = false;
    // 1.
    if (inputs_.quitRequest)
        inputs_.quitRequest->removeAnswer(this);
    shell_app::NativeShellMenu::detach(this);
    // 2. The inspect controllers stop listening to their inspectors, which the preview view drops.
    disposePreviewInspectControllers();
    // 3. Pending git refreshes see a newer timer and generation and give up.
    gitTimer_.next();
    gitGeneration_.next();
    dropGitController();
    // 4.
    closeExplorer();
    // 5.
    QObject::disconnect(registrySync_);
    // 6.
    QObject::disconnect(watcherChanges_);
    // Closed first, because the problems work on the quick fixes, which in turn use the document
    // source and the server released below.
    if (problems_) {
        problems_->close();
        problems_.reset();
    }
    // The exchange empties the member at once, so `languageServer()` answers null while the
    // coroutine keeps the server alive until it has stopped.
    if (const std::shared_ptr<language_app::LanguageServerService> server = std::exchange(languageServer_, nullptr))
        detach([](std::shared_ptr<language_app::LanguageServerService> held) -> QCoro::Task<void> { co_await held->stop(); }(server),
               QStringLiteral("stopping the language server"));
    // Goes before the document source, to which it holds a bare pointer.
    quickFixes_.reset();
    if (documentSource_) {
        documentSource_->dispose();
        documentSource_.reset();
    }
    // A completed close may have disposed the watcher already; then only the pointer is dropped.
    if (const std::shared_ptr<workspace::FileChangeWatcher> watcher = std::exchange(watcher_, nullptr); watcher && !watcher->isDisposed())
        detach([](std::shared_ptr<workspace::FileChangeWatcher> held) -> QCoro::Task<void> { co_await held->dispose(); }(watcher),
               QStringLiteral("disposing the file watcher"));
    if (const std::shared_ptr<editor_app::EditorSessionBloc> session = std::exchange(editorSession_, nullptr); session && !session->isClosed())
        detach([](std::shared_ptr<editor_app::EditorSessionBloc> held) -> QCoro::Task<void> { co_await held->close(); }(session),
               QStringLiteral("closing the editor session"));
    if (const std::shared_ptr<editor::DocumentBufferRegistry> buffers = std::exchange(buffers_, nullptr))
        buffers->dispose();
    if (terminals_) {
        terminals_->dispose();
        terminals_.reset();
    }
}

// Stores the root as given but compares cleaned absolute paths, so going from "/w/app" to
// "/w/app/" keeps the git controller. Going from a root to none, or back, counts as a change.
// Nothing is emitted and no service is remade here.
void VarnelWorkbenchState::setRoot(std::optional<QString> root)
{
    const auto absolute = [](const std::optional<QString>& path) {
        return path ? std::optional<QString>(QDir::cleanPath(QFileInfo(*path).absoluteFilePath())) : std::nullopt;
    };
    if (absolute(root) != absolute(root_))
        dropGitController();
    root_ = std::move(root);
}

void VarnelWorkbenchState::setNavigationTab(search_app::NavigationTab tab)
{
    if (tab == navigationTab_)
        return;
    navigationTab_ = tab;
    emit changed();
}

void VarnelWorkbenchState::setExplorerFindMode(search_app::ExplorerFindMode mode)
{
    if (mode == explorerFindMode_)
        return;
    explorerFindMode_ = mode;
    emit changed();
}

void VarnelWorkbenchState::setBottomTab(terminal_app::BottomPaneTab tab)
{
    if (tab == bottomTab_)
        return;
    bottomTab_ = tab;
    emit changed();
}

void VarnelWorkbenchState::setSidebarCollapsed(bool collapsed)
{
    if (collapsed == sidebarCollapsed_)
        return;
    sidebarCollapsed_ = collapsed;
    // The app state is told before the views rebuild, and only of real changes.
    if (inputs_.sidebarCollapsedChanged)
        inputs_.sidebarCollapsedChanged(collapsed);
    emit changed();
}

void VarnelWorkbenchState::setSettingsShown(bool shown)
{
    if (shown == settingsShown_)
        return;
    settingsShown_ = shown;
    emit changed();
}

void VarnelWorkbenchState::setPreviewPlacement(PreviewPlacement placement)
{
    if (placement == previewPlacement_)
        return;
    previewPlacement_ = placement;
    emit changed();
}

void VarnelWorkbenchState::addInteractionController(const QString& id, editor_app::VarnelMonacoInteractionController* controller)
{
    // A second controller under the same id replaces the first. The table does not own them: its
    // guarded pointers turn null when a controller is deleted elsewhere.
    interactionControllers_.insert(id, controller);
}

void VarnelWorkbenchState::removeInteractionController(const QString& id)
{
    interactionControllers_.remove(id);
}

// Both sides are normalised before comparing, so differing spellings of one path still match; the
// first matching entry wins.
QString VarnelWorkbenchState::workspaceName() const
{
    if (!root_)
        return {};
    const QString normalised = projects_app::normalizeProjectPath(*root_);
    for (const projects_app::ProjectEntry& entry : inputs_.projectEntries)
        if (projects_app::normalizeProjectPath(entry.path) == normalised)
            return entry.name;
    // Cleaning removes a trailing slash, without which "/w/app/" would give an empty name instead
    // of "app".
    return QFileInfo(QDir::cleanPath(*root_)).fileName();
}

QString VarnelWorkbenchState::pathKeyOfUri(const QString& uri) const
{
    const QString file = QUrl(uri).toLocalFile();
    return root_ ? QDir(*root_).relativeFilePath(file) : file;
}

// Tells only that the opening has ended, not that it succeeded. It returns at once when no opening
// was begun, as in a workbench without a root.
QCoro::Task<void> VarnelWorkbenchState::servicesOpened()
{
    if (!opening_.isStarted())
        co_return;
    try {
        co_await opening_.future();
    } catch (...) {
        // A failed opening still lets the close go on.
    }
}

// False as long as there is no git controller, which is also the case after tear-down.
bool VarnelWorkbenchState::gitWriteRunning() const
{
    return gitController_ && gitController_->writing();
}

} // namespace varnel::app
