#pragma once
// One change the gate applied for an agent task: which task and sequence number, which path, the
// content before and after (hashes of blobs in the blob store) and the old path of a rename. A record
// is identified by its snapshot id alone.

#include "base/json.h"
#include "core/domain/content_hash.h"
#include "core/domain/edit_snapshot_kind.h"
#include "workspace/history/iso_instant.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::workspace {

struct SnapshotRecord {
    QString snapshotId;
    QString taskId;
    qint64 seq = 0;
    qint64 attempt = 0;
    // Workspace-relative path after the change.
    QString path;
    // Content before; none when the path was absent.
    std::optional<core::ContentHash> base;
    // Content after; none when the path is absent afterwards.
    std::optional<core::ContentHash> result;
    // The path before a rename.
    std::optional<QString> prev;
    IsoInstant ts = IsoInstant::local(varnel::Timestamp{});

    core::EditSnapshotKind kind() const { return core::editSnapshotKindOf(prev.has_value(), base.has_value(), result.has_value()); }

    // The first broken invariant of the record, or nothing. Checked on every read; a rename moves
    // content unchanged and nothing records an absent→absent change.
    std::optional<QString> invariantViolation() const;

    // The stored line format, keys in their fixed order; `prev` only when set.
    varnel::Json toJson() const;
    // The compact JSON followed by one line feed, as chains and journals hold it.
    QByteArray toJsonLine() const;
    // Reads the line format; every failure is a FormatError preceded by `where` and " — ".
    static SnapshotRecord fromJson(const varnel::Json& object, const QString& where = {});

    // "SnapshotRecord(<id>, <path>, seq=<seq>, attempt=<attempt>[, prev=<prev>])"
    QString toString() const;
    bool operator==(const SnapshotRecord& other) const { return snapshotId == other.snapshotId; }
};

inline size_t qHash(const SnapshotRecord& record, size_t seed = 0) { return qHash(record.snapshotId, seed); }
void PrintTo(const SnapshotRecord& record, std::ostream* out);

} // namespace varnel::workspace
