#pragma once
// Everything the app state gives one workbench, as one value at construction. The workbench changes
// none of it; the root may later be replaced through `VarnelWorkbenchState::setRoot`.

#include "core/contract/contract_registry.h"
#include "core/contract/environment_map.h"
#include "core/contract/preferences_store.h"
#include "editor_app/disposition/close_disposition.h"
#include "projects_app/registry/project_entry.h"
#include "settings_app/preview/preview_settings_store.h"
#include "settings_app/terminal/terminal_settings_store.h"
#include "varnel/app_state/varnel_workbench_port.h"

#include "base/clock.h"

#include <QCoroTask>
#include <QList>
#include <QQuickItem>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::project_builder_app {
class BuilderSessionStore;
}
namespace varnel::settings_app {
class DesktopNotifications;
// Their header names the desktop platforms, one of which moc takes for a macro.
class TerminalShellCatalog;
struct TerminalShellProfile;
}

namespace varnel::app {

class HostQuitRequest;
class ManagedWorkspaceSessions;

struct VarnelWorkbenchStateInputs {
    using TerminalProfileLoader = std::function<QCoro::Task<settings_app::TerminalShellProfile>(
        settings_app::TerminalShellCatalog catalog, std::shared_ptr<core::ProcessLauncher> launcher)>;

    // None: no folder is open, and no service is made.
    std::optional<QString> root;
    // Holds the process launcher, the diagnostics sink (the editor's) and the semantic-token sink.
    std::shared_ptr<core::ContractRegistry> registry;
    VarnelShellMode initialMode = VarnelShellMode::chat;
    // Handed through to the panes; may be null.
    project_builder_app::BuilderSessionStore* builderSessions = nullptr;
    settings_app::DesktopNotifications* notifications = nullptr;
    QList<projects_app::ProjectEntry> projectEntries;
    // May be null.
    ManagedWorkspaceSessions* managedSessions = nullptr;
    // True when local features are allowed and no managed agent write is in progress.
    std::function<bool()> localAllowed;
    std::function<QCoro::Task<bool>(QString path, std::optional<VarnelShellMode> mode)> selectProject;
    std::function<void(QString path, projects_app::ProjectSource source, VarnelShellMode mode)> addProject;
    std::function<void(QString path)> removeProject;
    std::function<void()> openFolder;
    // Empty when no root is open.
    std::function<void()> closeWorkspace;
    std::function<void(QString name)> askNewApp;
    // Stops the app-wide agent features; a failure cancels a quit.
    std::function<QCoro::Task<void>()> closeAppFeatures;
    std::function<void()> newManagedSessionWithSelection;
    std::function<void()> newManagedSession;
    std::function<void(bool collapsed)> sidebarCollapsedChanged;

    // Where the application's quit request is answered; may be null.
    HostQuitRequest* quitRequest = nullptr;
    // Shows the disposition dialogs; without one every question answers cancel.
    editor_app::DispositionPresenter* dialogs = nullptr;
    QQuickItem* dialogContext = nullptr;
    // The app's preferences, where the explorer keeps its custom file order and the terminal and
    // preview settings live; none: the registry's preferences store when it holds one.
    std::shared_ptr<core::PreferencesStore> preferences;
    // The process environment the terminal catalog reads; default this process's.
    std::optional<core::EnvironmentMap> environment;
    // Must outlive the workbench; default the real timers.
    varnel::TimerSource* timers = nullptr;
    // Default TerminalShellProfile::load over the terminal settings and `timers`.
    TerminalProfileLoader loadTerminalProfile;
};

} // namespace varnel::app
