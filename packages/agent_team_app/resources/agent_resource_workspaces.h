#pragma once
// The resource manager's rows: the application's own rows (projects, the open folder, terminal
// sessions) and one row per agent task with a worktree, whose actions act through the controller.

#include "agent_team_app/resources/resource_workspace.h"

#include <QList>
#include <QString>
#include <functional>

namespace varnel::agent_team_app {

class AgentTeamController;

// True when `path` is `folder` or lies below it at a "/" boundary; both are compared as given and
// with symbolic links resolved, so a workspace opened through a link to the folder still counts.
bool resourcePathWithin(const QString& path, const QString& folder);

QList<ResourceWorkspace> agentResourceWorkspaces(AgentTeamController* controller, std::function<void(const QString&)> onRemoved,
                                                 std::function<void(const QString&)> openPath, QList<ResourceWorkspace> appRows);

} // namespace varnel::agent_team_app
