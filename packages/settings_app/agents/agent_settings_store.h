#pragma once
// The stored launch profiles of the coding agents. Until the agents' settings section keeps them,
// nothing is stored and every tool runs with its own defaults.
#include "settings_app/agent_launch_profile.h"

#include <QList>

namespace varnel::settings_app {

class AgentSettingsStore {
public:
    AgentSettingsStore() = default;

    // The stored profiles, in the tools' order; empty when none is stored.
    QList<AgentLaunchProfile> profiles() const { return {}; }
};

} // namespace varnel::settings_app
