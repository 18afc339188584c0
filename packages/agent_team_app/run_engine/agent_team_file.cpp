/*
 * Turns a scope's runs into the bytes of the agent-team file and back, and rewrites restored runs
 * so that tasks cut off by an exit are no longer active. The functions keep no state between
 * calls, and each keeps the runs in the order it was given.
 */
#include "agent_team_app/run_engine/agent_team_file.h"

#include "base/failures.h"

namespace varnel::agent_team_app {

QByteArray encodeAgentTeamFile(const QList<TeamRunSnapshot>& runs)
{
    Json array = Json::array();
    for (const TeamRunSnapshot& run : runs)
        array.push_back(run.toJson());
    return dumpJson(array);
}

QList<TeamRunSnapshot> decodeAgentTeamFile(const QByteArray& text)
{
    // The bare file name goes into the errors as their location, not a full path.
    const QString where = QString::fromLatin1(agentTeamFileName);
    const Json document = parseJson(text, where);
    if (!document.is_array())
        throw FormatError::at(where, QStringLiteral("배열이 아니다: %1").arg(jsonTypeName(document)));
    QList<TeamRunSnapshot> runs;
    for (const Json& run : document)
        runs.append(TeamRunSnapshot::fromJson(run));
    return runs;
}

QString interruptedByExitMessage() { return QStringLiteral("앱이 종료되어 중단되었습니다. 작업 폴더를 확인하세요."); }

QList<TeamRunSnapshot> interruptActiveTasks(const QList<TeamRunSnapshot>& runs)
{
    QList<TeamRunSnapshot> restored;
    for (const TeamRunSnapshot& run : runs) {
        QList<TeamTaskSnapshot> tasks;
        for (const TeamTaskSnapshot& task : run.tasks) {
            if (!isActive(task.status)) {
                tasks.append(task);
                continue;
            }
            // A run with one finished and one active task keeps both in place; only the second
            // gets a new status and error text.
            tasks.append(task.copyWith({.status = TeamTaskStatus::interrupted, .error = interruptedByExitMessage()}));
        }
        restored.append(run.withTasks(std::move(tasks)));
    }
    return restored;
}

} // namespace varnel::agent_team_app
