#pragma once
// What the app state fills the workbench with on every build, as one record, so the workbench
// receives the same wiring whichever window frame shows it.

#include "agent_team_app/resource_manager/agent_team_views.h"
#include "project_builder_app/managed/managed_agent_host.h"
#include "project_builder_app/session/builder_session_store.h"
#include "projects_app/registry/project_entry.h"
#include "varnel/app_state/varnel_workbench_port.h"
#include "varnel/renewed_shell/renewed_shell_values.h"

#include <QCoroTask>
#include <functional>
#include <optional>

namespace varnel::app {

class ManagedWorkspaceSessions;

struct NewRenewalSessionOptions {
    bool withEditorContext = false;
    QString initialPrompt;
    std::optional<project_builder_app::ManagedProviderKey> avoidProvider;
};

struct RenewedWorkbenchInputs {
    std::optional<QString> root;
    VarnelShellMode mode = VarnelShellMode::chat;
    project_builder_app::BuilderSessionStore* builderSessions = nullptr;
    QList<projects_app::ProjectEntry> projects;
    // None until made.
    ManagedWorkspaceSessions* managed = nullptr;
    std::function<bool()> localAccess;
    std::function<QCoro::Task<bool>(QString, std::optional<VarnelShellMode>)> selectProject;
    std::function<QCoro::Task<void>(QString, projects_app::ProjectSource, std::optional<VarnelShellMode>)> addProject;
    std::function<QCoro::Task<void>(QString)> removeProject;
    std::function<QCoro::Task<void>()> openFolder;
    // Empty while no root is open.
    std::function<QCoro::Task<void>()> closeWorkspace;
    std::function<void(QString)> askNewApp;
    std::function<QCoro::Task<void>()> closeAppFeatures;
    std::function<void(NewRenewalSessionOptions)> newManagedSession;
    // A new managed session with the editor context; and the code panel's, which starts with the
    // editor context when `codePanel`, an empty prompt and the built-in provider avoided.
    std::function<void()> newManagedSessionWithContext;
    std::function<void(bool codePanel)> newManagedSessionFromPanel;
    std::function<void(bool collapsed)> sidebarCollapsedChanged;
    RenewedAccountSection accountSection;
    agent_team_app::TeamVerificationPane teamVerificationPane;
};

} // namespace varnel::app
