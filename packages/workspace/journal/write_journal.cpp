/*
 * Converts a write journal to and from JSON and gathers the paths its records touch. Reading is
 * stricter than construction: fromJson demands version 1, an op id fit for a file name and at
 * least one usable record, while the constructor takes its values as given. Records keep their
 * stored order in both directions.
 */
#include "workspace/journal/write_journal.h"

#include "base/failures.h"
#include "workspace/journal/journal_file.h"
#include "workspace/layout/path_key.h"
#include "workspace/layout/safe_segment.h"

#include <ostream>

namespace varnel::workspace {

using varnel::FormatError;
using varnel::Json;

namespace {

// Recovery turns a record's task id into a chain folder and its paths into probes below the root
// and chain keys; a record that could not be used that way makes the journal unreadable instead of
// failing every replay.
void requireUsableRecord(const SnapshotRecord& record)
{
    // This is the record's own task id, held apart from the journal's top-level one.
    if (auto reason = unsafeSegmentReasonOf(record.taskId))
        throw FormatError(QStringLiteral("task_id — ") + *reason);
    const PathKeyNormalizer rules(false);
    QList<QString> paths{record.path};
    // A prev path, when present, has to pass the same rules as the record's path.
    if (record.prev)
        paths.append(*record.prev);
    for (const QString& path : paths) {
        if (auto reason = rules.invalidReasonOf(path))
            throw FormatError(path + QStringLiteral(" — ") + *reason);
    }
}

} // namespace

QList<QString> WriteJournal::paths() const
{
    QList<QString> out;
    for (const SnapshotRecord& record : records_) {
        // A record for b with prev a, followed by one for c with prev b, gives b, a, c.
        if (!out.contains(record.path))
            out.append(record.path);
        if (record.prev && !out.contains(*record.prev))
            out.append(*record.prev);
    }
    return out;
}

Json WriteJournal::toJson() const
{
    Json records = Json::array();
    for (const SnapshotRecord& record : records_)
        records.push_back(record.toJson());
    Json out = Json::object();
    out["v"] = 1;
    out["op_id"] = varnel::toStd(opId_);
    out["task_id"] = varnel::toStd(taskId_);
    out["attempt"] = attempt_;
    // The time is held as an instant and written in UTC, whereas a rollback journal writes back
    // the text it was given.
    out["created_at"] = varnel::toStd(varnel::formatIsoUtc(createdAt_));
    out["records"] = std::move(records);
    return out;
}

WriteJournal WriteJournal::fromJson(const Json& object)
{
    if (!object.is_object())
        throw FormatError(QStringLiteral("저널 최상위가 객체가 아니다"));
    // Comes before the field reads, so a document of another version fails with the version
    // message.
    detail::requireVersionOne(object, QStringLiteral("쓰기 저널 스키마 버전이 다르다: "));
    QString opId = detail::readOpId(object);
    QList<SnapshotRecord> records;
    for (const Json& element : varnel::jsonArrayField(object, "records")) {
        records.append(SnapshotRecord::fromJson(detail::requireItemObject(element)));
        // Each record is checked as soon as it is decoded. A throw discards the local list, so a
        // journal is never returned with only part of its records.
        requireUsableRecord(records.last());
    }
    // An empty array passes the loop untouched and is refused here, so a journal read from disk
    // has at least one record to replay.
    if (records.isEmpty())
        throw FormatError(QStringLiteral("저널에 항목이 없다"));
    QString taskId = varnel::jsonField<QString>(object, "task_id");
    const qint64 attempt = varnel::jsonField<qint64>(object, "attempt");
    // readTimeField has already refused text that parseIso cannot read, so parsing the same text
    // again yields a value to dereference.
    const varnel::Timestamp createdAt = *varnel::parseIso(detail::readTimeField(object, "created_at"));
    return WriteJournal(std::move(opId), std::move(taskId), attempt, createdAt, std::move(records));
}

QString WriteJournal::toString() const
{
    // The number before 항목 is the count of records, so two records print as 2항목.
    return QStringLiteral("WriteJournal(") + opId_ + QStringLiteral(", task=") + taskId_ + QStringLiteral(", attempt=")
        + QString::number(attempt_) + QStringLiteral(", ") + QString::number(records_.size()) + QStringLiteral("항목)");
}

void PrintTo(const WriteJournal& journal, std::ostream* out) { *out << journal.toString().toStdString(); }

} // namespace varnel::workspace
