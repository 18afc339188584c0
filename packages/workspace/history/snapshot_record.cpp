/*
 * Turns snapshot records into JSON lines and back, and holds the rules a record must meet. Reading
 * goes through typed field reads to invariantViolation, so fromJson hands out either a record that
 * keeps the rules or a FormatError that carries the caller's `where`. Writing applies no check, so
 * code that fills in a record by hand must keep the rules itself, or its line will not load again.
 */
#include "workspace/history/snapshot_record.h"

#include "base/failures.h"

#include <ostream>

namespace varnel::workspace {

using varnel::FormatError;
using varnel::Json;
using varnel::jsonField;

namespace {

// An absent side is written as an explicit null, so `base` and `result` stand in every line, while
// `prev` is left out when unset.
Json hashJson(const std::optional<core::ContentHash>& hash)
{
    return hash ? Json(varnel::toStd(hash->encoded())) : Json(nullptr);
}

// A present value must be a "sha256:" content hash.
std::optional<core::ContentHash> readHashField(const Json& object, std::string_view key, const QString& where)
{
    const auto text = jsonField<std::optional<QString>>(object, key, where);
    if (!text)
        return std::nullopt;
    if (auto hash = core::ContentHash::tryParse(*text))
        return hash;
    throw FormatError::at(where, QStringLiteral("필드 `%1` 의 해시 형식이 다르다: %2")
                                     .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), *text));
}

} // namespace

// Stops at the first broken rule and returns its message without throwing; fromJson turns that
// into a FormatError. The emptiness and sign checks come first, so the rename rules only see a
// record with a path and at least one side present.
std::optional<QString> SnapshotRecord::invariantViolation() const
{
    if (snapshotId.isEmpty())
        return QStringLiteral("snapshot_id 가 비어 있다");
    if (path.isEmpty())
        return QStringLiteral("path 가 비어 있다");
    if (seq < 0)
        return QStringLiteral("seq 가 음수다: %1").arg(seq);
    if (attempt < 0)
        return QStringLiteral("attempt 가 음수다: %1").arg(attempt);
    if (!base && !result)
        return QStringLiteral("불변식 6 — 부재→부재 스냅샷은 존재하지 않는다");
    if (prev) {
        if (prev->isEmpty())
            return QStringLiteral("prev 가 비어 있다");
        if (*prev == path)
            return QStringLiteral("불변식 6 — prev 가 path 와 같다");
        // Compares the optionals themselves, so a rename with a `base` but no `result` fails here
        // too, just as one with two different hashes does.
        if (base != result)
            return QStringLiteral("불변식 6 — 이름변경의 base 와 result 가 다르다");
        if (!base)
            return QStringLiteral("불변식 6 — 이름변경의 base·result 는 부재일 수 없다");
    }
    return std::nullopt;
}

Json SnapshotRecord::toJson() const
{
    Json out = Json::object();
    out["snapshot_id"] = varnel::toStd(snapshotId);
    out["task_id"] = varnel::toStd(taskId);
    out["seq"] = seq;
    out["attempt"] = attempt;
    out["path"] = varnel::toStd(path);
    out["base"] = hashJson(base);
    out["result"] = hashJson(result);
    if (prev)
        out["prev"] = varnel::toStd(*prev);
    out["ts"] = varnel::toStd(ts.text());
    return out;
}

QByteArray SnapshotRecord::toJsonLine() const { return varnel::dumpJson(toJson()) + '\n'; }

SnapshotRecord SnapshotRecord::fromJson(const Json& object, const QString& where)
{
    // The instant is read before the other fields, so a line with several bad fields reports `ts`
    // first.
    const QString tsText = jsonField<QString>(object, "ts", where);
    const auto ts = IsoInstant::parse(tsText);
    if (!ts)
        throw FormatError::at(where, QStringLiteral("필드 `ts` 가 시각이 아니다"));
    SnapshotRecord record;
    record.ts = *ts;
    record.snapshotId = jsonField<QString>(object, "snapshot_id", where);
    record.taskId = jsonField<QString>(object, "task_id", where);
    record.seq = jsonField<qint64>(object, "seq", where);
    record.attempt = jsonField<qint64>(object, "attempt", where);
    record.path = jsonField<QString>(object, "path", where);
    record.base = readHashField(object, "base", where);
    record.result = readHashField(object, "result", where);
    record.prev = jsonField<std::optional<QString>>(object, "prev", where);
    // Runs only after all fields are set, because the rename rules compare `prev`, `path`, `base`
    // and `result` with one another.
    if (auto violation = record.invariantViolation())
        throw FormatError::at(where, *violation);
    return record;
}

QString SnapshotRecord::toString() const
{
    QString out = QStringLiteral("SnapshotRecord(") + snapshotId + QStringLiteral(", ") + path + QStringLiteral(", seq=")
        + QString::number(seq) + QStringLiteral(", attempt=") + QString::number(attempt);
    if (prev)
        out += QStringLiteral(", prev=") + *prev;
    return out + QLatin1Char(')');
}

void PrintTo(const SnapshotRecord& record, std::ostream* out) { *out << record.toString().toStdString(); }

} // namespace varnel::workspace
