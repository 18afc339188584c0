#pragma once
// The task terminal as a full-screen route of the kit's navigator: its page fills the overlay with
// the terminal view, and the page's close pops it.

#include "vexa_kit/window/overlay_route.h"

#include <QPointer>
#include <QQmlComponent>

namespace varnel::agent_team_app {

class AgentTeamTerminalPage;

class AgentTeamTerminalRoute : public vexa_kit::OverlayRoute {
    Q_OBJECT

public:
    explicit AgentTeamTerminalRoute(QQuickItem* opener);
    // Before the push.
    void setPage(AgentTeamTerminalPage* page) { page_ = page; }

protected:
    void buildPage(vexa_kit::OverlayRoutePage* page) override;
    std::chrono::milliseconds transitionDuration() const override;

private:
    QPointer<AgentTeamTerminalPage> page_;
};

} // namespace varnel::agent_team_app
