/*
 * Keeps the state of one task as a value: changes are laid over a copy, and the result can be
 * stored, restored, printed and hashed. Most fields are read strictly, but evidence is carried as
 * raw JSON and never interpreted here, so damaged evidence cannot make a task unreadable.
 */
#include "agent_team_app/run_engine/team_task_snapshot.h"

#include "agent_team_app/run_engine/team_json.h"

namespace varnel::agent_team_app {

namespace {

// An absent text is stored as an explicit null, which keeps it distinct from an empty string.
Json taskNullableText(const std::optional<QString>& text) { return text ? Json(toStd(*text)) : Json(nullptr); }

QString taskTextOrNone(const std::optional<QString>& text) { return text.value_or(QStringLiteral("none")); }

} // namespace

TeamTaskSnapshot TeamTaskSnapshot::copyWith(const Changes& changes) const
{
    // Starts from the full state and overlays only what is given. Changes holding just a status of
    // running leave the path, branch, output and the rest untouched; id and evidence have no entry
    // in Changes and so always carry over.
    TeamTaskSnapshot copy = *this;
    if (changes.spec)
        copy.spec = *changes.spec;
    if (changes.status)
        copy.status = *changes.status;
    // The field is itself optional, so the whole optional is assigned; the guard keeps an absent
    // change from erasing a path already known.
    if (changes.worktreePath)
        copy.worktreePath = changes.worktreePath;
    if (changes.branch)
        copy.branch = changes.branch;
    if (changes.output)
        copy.output = *changes.output;
    if (changes.error)
        copy.error = changes.error;
    if (changes.exitCode)
        copy.exitCode = changes.exitCode;
    return copy;
}

Json TeamTaskSnapshot::toJson() const
{
    Json object = Json::object();
    object["id"] = toStd(id);
    object["spec"] = spec.toJson();
    object["status"] = toStd(enumName(status));
    object["worktreePath"] = taskNullableText(worktreePath);
    object["branch"] = taskNullableText(branch);
    object["output"] = toStd(output);
    object["error"] = taskNullableText(error);
    object["exitCode"] = exitCode ? Json(*exitCode) : Json(nullptr);
    // Left out rather than written as null, unlike the fields above.
    if (evidence)
        object["evidence"] = *evidence;
    return object;
}

TeamTaskSnapshot TeamTaskSnapshot::fromJson(const Json& object)
{
    const QString where = QStringLiteral("TeamTaskSnapshot");
    detail::requireJsonObject(object, where);
    TeamTaskSnapshot task;
    task.id = jsonField<QString>(object, "id", where);
    task.spec = TeamTaskSpec::fromJson(jsonField<Json>(object, "spec", where));
    task.status = detail::jsonEnumField<TeamTaskStatus>(object, "status", where);
    task.worktreePath = jsonField<std::optional<QString>>(object, "worktreePath", where);
    task.branch = jsonField<std::optional<QString>>(object, "branch", where);
    task.output = jsonField<std::optional<QString>>(object, "output", where).value_or(QString());
    task.error = jsonField<std::optional<QString>>(object, "error", where);
    // Read as 64 bits first, so that a number too large for an int is reported instead of being
    // cut down.
    if (const std::optional<qint64> code = jsonField<std::optional<qint64>>(object, "exitCode", where))
        task.exitCode = detail::intFieldValue(*code, "exitCode", where);
    // Looked up directly instead of through jsonField, because a wrong type must be skipped here
    // and not raise FormatError. A string or null under this key leaves the evidence empty.
    const auto evidence = object.find("evidence");
    if (evidence != object.end() && evidence->is_object())
        task.evidence = *evidence;
    return task;
}

QString TeamTaskSnapshot::toString() const
{
    // The free toString for the status needs its namespace spelled out, since the member of the
    // same name hides it here. Evidence is shown only as present or not.
    return QStringLiteral("TeamTaskSnapshot(id: %1, status: %2, worktreePath: %3, branch: %4, error: %5, exitCode: %6, "
                          "evidence: %7)")
        .arg(id, varnel::agent_team_app::toString(status), taskTextOrNone(worktreePath), taskTextOrNone(branch), taskTextOrNone(error),
             exitCode ? QString::number(*exitCode) : QStringLiteral("none"), detail::boolText(evidence.has_value()));
}

size_t qHash(const TeamTaskSnapshot& task, size_t seed)
{
    // The JSON is hashed through its serialized text.
    const QByteArray evidence = task.evidence ? dumpJson(*task.evidence) : QByteArray();
    // Absent values hash like empty ones: no exit code and exit code 0 give the same hash. That is
    // allowed, because operator== still tells them apart.
    return qHashMulti(seed, task.id, qHash(task.spec), int(task.status), task.worktreePath.value_or(QString()),
                      task.branch.value_or(QString()), task.output, task.error.value_or(QString()), task.exitCode.value_or(0),
                      evidence);
}

void PrintTo(const TeamTaskSnapshot& task, std::ostream* out) { *out << task.toString().toStdString(); }

} // namespace varnel::agent_team_app
