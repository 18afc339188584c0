#pragma once
// What the app hands to the agent team's views (the team page's loader and the verification pane);
// the loader is held as given until its view lands.

#include "agent_team_app/resources/resource_workspace.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::agent_team_app {

class AgentTeamFeature;

struct AgentTeamLoader {
    const void* feature = nullptr;
    std::optional<QString> rootPath;
    std::function<void()> back;
    std::function<void()> openAgentSettings;
    std::function<void(QString path)> openWorktree;
    std::function<void(QString traceId)> showEvidence;
    const void* trustStore = nullptr;
};

struct TeamVerificationPane {
    AgentTeamFeature* feature = nullptr;
    std::optional<QString> rootPath;
};

} // namespace varnel::agent_team_app
