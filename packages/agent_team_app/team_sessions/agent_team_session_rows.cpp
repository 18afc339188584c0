/*
 * Turns a session into a QVariantMap and back. Both directions spell the same string keys, so a
 * key or type changed in sessionRowOf must change in sessionOfRow too, or the field silently comes
 * back as its default. Optional texts go out through textOrNull and return through textOrNone,
 * while views go out as QObject pointers and return through componentOf.
 */
#include "agent_team_app/team_sessions/agent_team_session_rows.h"

namespace varnel::agent_team_app {

namespace {

// A text that is present but empty goes out as an empty string, not null, and textOrNone then
// reads it as none, so that difference does not survive a round trip.
QVariant textOrNull(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }

std::optional<QString> textOrNone(const QVariantMap& row, const QString& key)
{
    const QString text = row.value(key).toString();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// Reads the pointer under the type sessionRowOf stored, QObject*, and only then casts it down. A
// missing key, a null pointer or an object of another class gives null.
QQmlComponent* componentOf(const QVariantMap& row, const QString& key)
{
    return qobject_cast<QQmlComponent*>(row.value(key).value<QObject*>());
}

} // namespace

QVariantMap sessionRowOf(const renewal_app::RenewalSession& session)
{
    return {
        {QStringLiteral("id"), session.id},
        {QStringLiteral("projectPath"), session.projectPath},
        {QStringLiteral("projectName"), session.projectName},
        {QStringLiteral("title"), session.title},
        {QStringLiteral("status"), session.status},
        {QStringLiteral("onOpen"), QVariant::fromValue(session.onOpen)},
        {QStringLiteral("agentLabel"), QVariant::fromValue<QObject*>(session.agentLabel.data())},
        {QStringLiteral("agent"), textOrNull(session.agent)},
        {QStringLiteral("agentLogo"), QVariant::fromValue<QObject*>(session.agentLogo.data())},
        {QStringLiteral("detail"), textOrNull(session.detail)},
        {QStringLiteral("teamTask"), session.teamTask},
        {QStringLiteral("worktreePath"), textOrNull(session.worktreePath)},
        {QStringLiteral("branch"), textOrNull(session.branch)},
        {QStringLiteral("actions"), QVariant::fromValue(session.actions)},
    };
}

renewal_app::RenewalSession sessionOfRow(const QVariantMap& row)
{
    return renewal_app::RenewalSession{
        .id = row.value(QStringLiteral("id")).toString(),
        .projectPath = row.value(QStringLiteral("projectPath")).toString(),
        .projectName = row.value(QStringLiteral("projectName")).toString(),
        .title = row.value(QStringLiteral("title")).toString(),
        .status = row.value(QStringLiteral("status")).toString(),
        .onOpen = row.value(QStringLiteral("onOpen")).value<std::function<void()>>(),
        .agentLabel = componentOf(row, QStringLiteral("agentLabel")),
        .agent = textOrNone(row, QStringLiteral("agent")),
        .agentLogo = componentOf(row, QStringLiteral("agentLogo")),
        .detail = textOrNone(row, QStringLiteral("detail")),
        .teamTask = row.value(QStringLiteral("teamTask")).toBool(),
        .worktreePath = textOrNone(row, QStringLiteral("worktreePath")),
        .branch = textOrNone(row, QStringLiteral("branch")),
        .actions = row.value(QStringLiteral("actions")).value<RenewalSessionActions>(),
    };
}

QList<renewal_app::RenewalSession> sessionsOfRows(const QVariantList& rows)
{
    QList<renewal_app::RenewalSession> sessions;
    sessions.reserve(rows.size());
    // An entry that is not a map converts to an empty one and still yields a session with default
    // fields, so the result has as many entries as the rows.
    for (const QVariant& row : rows)
        sessions.append(sessionOfRow(row.toMap()));
    return sessions;
}

} // namespace varnel::agent_team_app
