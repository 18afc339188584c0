#pragma once
// What the app hands to the agent team's views (the resource manager's button and the verification
// pane), held as given until those views land. The feature is the
// app's agent-team feature, opaque here.

#include "agent_team_app/resources/resource_workspace.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::agent_team_app {

struct ResourceManagerButton {
    const void* feature = nullptr;
    std::function<QList<ResourceWorkspace>()> workspaces;
    std::function<void(QString path)> openPath;
};

struct TeamVerificationPane {
    const void* feature = nullptr;
    std::optional<QString> rootPath;
};

} // namespace varnel::agent_team_app
