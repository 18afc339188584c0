#pragma once
// The agent-team sessions a window lists: their rows come from the team's task snapshots once the
// team's session views exist; until then the list is empty, and the builder that shows the window
// around it is called with that empty list.
#include <QObject>
#include <QVariantList>

namespace varnel::agent_team_app {

class AgentTeamFeature;

class AgentTeamSessions : public QObject {
    Q_OBJECT
    // The current rows, in the window's session-row form.
    Q_PROPERTY(QVariantList sessions READ sessions NOTIFY sessionsChanged)

public:
    // `feature` may be null (no team); it must outlive the list.
    explicit AgentTeamSessions(AgentTeamFeature* feature, QObject* parent = nullptr);

    AgentTeamFeature* feature() const { return feature_; }
    QVariantList sessions() const { return {}; }

signals:
    void sessionsChanged();

private:
    AgentTeamFeature* feature_;
};

} // namespace varnel::agent_team_app
