#pragma once
// A session as it travels through QML from the agent team's list to the main window: a map of every
// field by its name, the open action, the views and the menu entries included, and the way back.

#include "renewal_app/sessions/renewal_session.h"

#include <QVariantList>
#include <QVariantMap>

namespace varnel::agent_team_app {

using RenewalSessionActions = std::function<QList<vexa_kit::MenuItemRecord>(QQuickItem* context)>;

QVariantMap sessionRowOf(const renewal_app::RenewalSession& session);
// Absent, null or empty texts read as none.
renewal_app::RenewalSession sessionOfRow(const QVariantMap& row);
QList<renewal_app::RenewalSession> sessionsOfRows(const QVariantList& rows);

} // namespace varnel::agent_team_app

Q_DECLARE_METATYPE(std::function<void()>)
Q_DECLARE_METATYPE(varnel::agent_team_app::RenewalSessionActions)
