#pragma once
// The two switches with which a person widens a task's network before a run. Only the summary text is
// here; the switch buttons are the agent-team page's view.

#include "core/domain/agent_network_policy.h"

#include <QString>

namespace varnel::agent_team_app {

class TeamNetworkSwitches {
public:
    // What the policy opens, in sentences joined by single spaces: the model hosts always, the build
    // and package hosts with the upload-capable ones named (or that they are blocked), and the login
    // hosts when signing in is allowed.
    static QString summary(const core::AgentNetworkPolicy& policy);
};

} // namespace varnel::agent_team_app
