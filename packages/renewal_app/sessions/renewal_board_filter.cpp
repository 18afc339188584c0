/*
 * Narrows the session list to what the board shows, and derives the filter choices and the
 * per-project groups with their progress. Choices come from the full session list, so narrowing
 * the view does not remove them. Grouping takes both the full and the visible list: the visible
 * one decides the groups and rows, the full one the counts.
 */
#include "renewal_app/sessions/renewal_board_filter.h"

#include "renewal_app/sessions/renewal_session_status.h"

namespace varnel::renewal_app {

bool sessionMatchesQuery(const RenewalSession& session, const QString& query)
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return true;
    QStringList parts{session.title, session.projectName, session.projectPath};
    for (const auto& optional : {session.detail, session.worktreePath, session.branch})
        if (optional)
            parts.append(*optional);
    // The fields are joined with spaces before the search, so a query can span neighbouring ones:
    // "fix shop" finds the title "Fix" in the project "Shop".
    return parts.join(u' ').toLower().contains(needle);
}

RenewalBoardDerived deriveBoard(const QList<RenewalSession>& sessions, const QString& query, const RenewalBoardFilters& filters)
{
    RenewalBoardDerived derived;
    for (const RenewalSession& session : sessions) {
        // Projects are told apart by path. Each keeps the place of its first session but takes the
        // name from its last one.
        auto known = std::find_if(derived.apps.begin(), derived.apps.end(),
                                  [&](const RenewalBoardApp& app) { return app.path == session.projectPath; });
        if (known == derived.apps.end())
            derived.apps.append({session.projectPath, session.projectName});
        else
            known->name = session.projectName;
        if (session.agent && !session.agent->isEmpty() && !derived.agents.contains(*session.agent))
            derived.agents.append(*session.agent);
    }
    // A filter for a project that no session has is dropped instead of emptying the board; the
    // agent filters below are treated the same way.
    if (filters.app)
        for (const RenewalBoardApp& app : derived.apps)
            if (app.path == *filters.app)
                derived.selectedApp = app;
    for (const QString& agent : filters.agents)
        if (derived.agents.contains(agent) && !derived.selectedAgents.contains(agent))
            derived.selectedAgents.append(agent);
    for (const RenewalSession& session : sessions) {
        if (!sessionMatchesQuery(session, query))
            continue;
        if (derived.selectedApp && session.projectPath != derived.selectedApp->path)
            continue;
        // Once an agent is selected, sessions without an agent are hidden too.
        if (!derived.selectedAgents.isEmpty() && !(session.agent && derived.selectedAgents.contains(*session.agent)))
            continue;
        if (filters.status && statusGroup(session.status) != *filters.status)
            continue;
        derived.visible.append(session);
    }
    return derived;
}

QStringList statusFilterChoices(const QList<RenewalSession>& sessions)
{
    // The base groups come first and are offered even without sessions; other groups follow in the
    // order they are met.
    QStringList choices = baseStatusGroups();
    for (const RenewalSession& session : sessions) {
        const QString group = statusGroup(session.status);
        if (!choices.contains(group))
            choices.append(group);
    }
    return choices;
}

QList<RenewalBoardGroup> groupVisibleSessions(const QList<RenewalSession>& all, const QList<RenewalSession>& visible)
{
    QList<RenewalBoardGroup> groups;
    for (const RenewalSession& session : visible) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const RenewalBoardGroup& g) { return g.path == session.projectPath; });
        if (group == groups.end()) {
            groups.append({.path = session.projectPath, .name = session.projectName});
            // Appending can move the list's storage, so the iterator is taken anew.
            group = groups.end() - 1;
        }
        group->rows.append(session);
    }
    // Progress ignores the filters: a project with 5 sessions, 3 of them done and 2 visible, gets
    // 2 rows, a total of 5 and 3 done.
    for (RenewalBoardGroup& group : groups) {
        for (const RenewalSession& session : all) {
            if (session.projectPath != group.path)
                continue;
            ++group.total;
            if (session.status == u"완료")
                ++group.done;
        }
    }
    return groups;
}

} // namespace varnel::renewal_app
