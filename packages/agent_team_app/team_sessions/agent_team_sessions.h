#pragma once
// The agent-team sessions a window lists: it opens the feature's run engine once, and from then on
// turns every task of every run into a session row again whenever the engine changes. Until the
// engine is open, or when it could not be opened, the list is empty; the agent-team page shows that
// failure, not this list.
#include "agent_team_app/run_engine/agent_team_controller.h"
#include "base/lifetime.h"
#include "renewal_app/sessions/renewal_session.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>

namespace varnel::agent_team_app {

class AgentTeamFeature;

class AgentTeamSessions : public QObject {
    Q_OBJECT
    // The current rows, in the window's session-row form (agent_team_session_rows.h).
    Q_PROPERTY(QVariantList sessions READ sessions NOTIFY sessionsChanged)
    // Where the sessions' terminals and menus open: the task host above the window's frame.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY sessionsChanged)

public:
    // `feature` may be null (no team); it must outlive the list.
    explicit AgentTeamSessions(AgentTeamFeature* feature, QObject* parent = nullptr);

    AgentTeamFeature* feature() const { return feature_; }
    AgentTeamController* controller() const { return controller_; }
    QVariantList sessions() const { return rows_; }
    QQuickItem* context() const { return context_; }
    void setContext(QQuickItem* context);

signals:
    void sessionsChanged();

private:
    QCoro::Task<void> open();
    void rebuild();

    AgentTeamFeature* feature_;
    QPointer<AgentTeamController> controller_;
    QPointer<QQuickItem> context_;
    QVariantList rows_;
    // The sessions of `rows_`; none before the first rows.
    std::optional<QList<renewal_app::RenewalSession>> shown_;
    Lifetime lifetime_{QStringLiteral("the agent-team sessions")};
};

} // namespace varnel::agent_team_app
