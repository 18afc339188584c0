#pragma once
// The resource manager's rows the app contributes: every registered project, the open workspace when
// no entry names exactly its path, and the live workbench's terminals with their running state.

#include "agent_team_app/resources/resource_workspace.h"
#include "projects_app/registry/project_entry.h"
#include "terminal_app/session/terminal_session_entry.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::app {

struct ResourceWorkspaceSources {
    QList<projects_app::ProjectEntry> projects;
    std::optional<QString> root;
    // The live workbench's terminal entries in order; empty without one.
    QList<std::shared_ptr<terminal_app::TerminalSessionEntry>> terminals;
    std::function<void(QString path)> openProjectPath;
    std::function<void(QString terminalId)> terminate;
};

QList<agent_team_app::ResourceWorkspace> _resourceWorkspaces(const ResourceWorkspaceSources& sources);

} // namespace varnel::app
