#include "agent_team_app/team_sessions/agent_team_sessions.h"

namespace varnel::agent_team_app {

AgentTeamSessions::AgentTeamSessions(AgentTeamFeature* feature, QObject* parent) : QObject(parent), feature_(feature) {}

} // namespace varnel::agent_team_app
