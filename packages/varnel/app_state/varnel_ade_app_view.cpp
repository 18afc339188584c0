// The parts of the root view that the state makes: the two themes, the local-workspace status over
// the workspace chats and the agent-team session list.
#include "varnel/app_state/varnel_ade_app_state.h"

#include "agent_team_app/team_sessions/agent_team_sessions.h"
#include "varnel/app_state/varnel_app_themes.h"
#include "varnel/shell_views/local_workspace_status.h"
#include "vexa_kit/theme/theme_object.h"

namespace varnel::app {

void VarnelAdeAppState::makeViewParts()
{
    lightTheme_ = new vexa_kit::ThemeObject(varnelLightTheme(), this);
    darkTheme_ = new vexa_kit::ThemeObject(RenewalTokens::theme(), this);
    if (project_builder_app::BuilderSessionStore* store = builderSessions_ ? builderSessions_->store() : nullptr)
        localStatus_ = new LocalWorkspaceStatus(*store, this);
    remakeTeamSessions();
}

void VarnelAdeAppState::remakeTeamSessions()
{
    // The list reads the team it was made over; a replaced team gets a list of its own.
    if (teamSessions_)
        teamSessions_->deleteLater();
    teamSessions_ = new agent_team_app::AgentTeamSessions(agentTeam_ ? agentTeam_->feature() : nullptr, this);
}

project_builder_app::BuilderSessionStore* VarnelAdeAppState::builderSessionStore() const
{
    return builderSessions_ ? builderSessions_->store() : nullptr;
}

QObject* VarnelAdeAppState::agentTeamSessionsObject() const
{
    return teamSessions_;
}

} // namespace varnel::app
