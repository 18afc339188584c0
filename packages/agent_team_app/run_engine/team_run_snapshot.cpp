/*
 * Copies, stores, restores, prints and hashes a whole run. Each task is handled by its own
 * snapshot's functions, so this code deals only with the run's fields and the order of the tasks.
 */
#include "agent_team_app/run_engine/team_run_snapshot.h"

#include "agent_team_app/run_engine/team_json.h"

namespace varnel::agent_team_app {

TeamRunSnapshot TeamRunSnapshot::withTasks(QList<TeamTaskSnapshot> newTasks) const
{
    // The original stays as it was, so anyone still holding it keeps seeing the old task list.
    TeamRunSnapshot copy = *this;
    copy.tasks = std::move(newTasks);
    return copy;
}

Json TeamRunSnapshot::toJson() const
{
    Json taskArray = Json::array();
    for (const TeamTaskSnapshot& task : tasks)
        taskArray.push_back(task.toJson());
    Json object = Json::object();
    object["id"] = toStd(id);
    object["repositoryPath"] = toStd(repositoryPath);
    object["baseSha"] = toStd(baseSha);
    object["tasks"] = std::move(taskArray);
    object["maxConcurrent"] = maxConcurrent;
    return object;
}

TeamRunSnapshot TeamRunSnapshot::fromJson(const Json& object)
{
    const QString where = QStringLiteral("TeamRunSnapshot");
    // Checked first, so that the field reads below can count on an object.
    detail::requireJsonObject(object, where);
    TeamRunSnapshot run;
    run.id = jsonField<QString>(object, "id", where);
    run.repositoryPath = jsonField<QString>(object, "repositoryPath", where);
    run.baseSha = jsonField<QString>(object, "baseSha", where);
    // One unreadable task fails the whole run, since its FormatError is not caught here.
    for (const Json& task : jsonArrayField(object, "tasks", where))
        run.tasks.append(TeamTaskSnapshot::fromJson(task));
    // The default is filled in before the range check. That check asks only that the number fits
    // an int, not that it lies within the 1 to 4 that holds when a run starts.
    const qint64 concurrency = jsonField<std::optional<qint64>>(object, "maxConcurrent", where).value_or(2);
    run.maxConcurrent = detail::intFieldValue(concurrency, "maxConcurrent", where);
    return run;
}

QString TeamRunSnapshot::toString() const
{
    return QStringLiteral("TeamRunSnapshot(id: %1, repositoryPath: %2, baseSha: %3, tasks: %4, maxConcurrent: %5)")
        .arg(id, repositoryPath, baseSha)
        .arg(tasks.size())
        .arg(maxConcurrent);
}

size_t qHash(const TeamRunSnapshot& run, size_t seed)
{
    // Each task's hash seeds the next one, so the same tasks in another order normally give
    // another hash, in line with the list comparison in operator==.
    size_t tasks = 0;
    for (const TeamTaskSnapshot& task : run.tasks)
        tasks = qHash(task, tasks);
    return qHashMulti(seed, run.id, run.repositoryPath, run.baseSha, tasks, run.maxConcurrent);
}

void PrintTo(const TeamRunSnapshot& run, std::ostream* out) { *out << run.toString().toStdString(); }

} // namespace varnel::agent_team_app
