#pragma once
// The session board's derived values, recomputed from all sessions and the view's filters on every
// change: the apps and agents that occur, the filters that still name one of them, and the visible
// sessions. A filter naming an app or agent that no longer occurs is ignored rather than emptying
// the board.

#include "renewal_app/sessions/renewal_session.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace varnel::renewal_app {

struct RenewalBoardFilters {
    std::optional<QString> app;
    QStringList agents;
    std::optional<QString> status;
};

struct RenewalBoardApp {
    QString path;
    QString name;
};

struct RenewalBoardDerived {
    // In order of first appearance; a later session of a path renames it in place.
    QList<RenewalBoardApp> apps;
    QStringList agents;
    std::optional<RenewalBoardApp> selectedApp;
    QStringList selectedAgents;
    QList<RenewalSession> visible;
};

bool sessionMatchesQuery(const RenewalSession& session, const QString& query);
RenewalBoardDerived deriveBoard(const QList<RenewalSession>& sessions, const QString& query, const RenewalBoardFilters& filters);
// The status filter's choices: the six base groups, then the sessions' own groups in list order.
QStringList statusFilterChoices(const QList<RenewalSession>& sessions);

// One project of the grouped list, counted over all its sessions (not only the visible ones).
struct RenewalBoardGroup {
    QString path;
    QString name;
    int done = 0;
    int total = 0;
    QList<RenewalSession> rows;
};
// Groups in the order of each project's first visible session.
QList<RenewalBoardGroup> groupVisibleSessions(const QList<RenewalSession>& all, const QList<RenewalSession>& visible);

} // namespace varnel::renewal_app
