#pragma once
// What the app hands to the agent team's verification pane. The feature is the app's agent-team
// feature, opaque here.

#include "agent_team_app/resources/resource_workspace.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::agent_team_app {

class AgentTeamFeature;

struct TeamVerificationPane {
    AgentTeamFeature* feature = nullptr;
    std::optional<QString> rootPath;
};

} // namespace varnel::agent_team_app
