#pragma once
// One change the gate applied and filed; it mirrors one history record and, like it, is identified
// by its snapshot id alone.

#include "core/domain/edit_snapshot_kind.h"

#include <QHash>
#include <QString>
#include <optional>

namespace varnel::core {

struct AppliedEdit {
    // The task id, "-", and the sequence number.
    QString snapshotId;
    // Workspace-relative path of the changed file; the new path of a rename.
    QString path;
    // The old path of a rename.
    std::optional<QString> previousPath;
    // "sha256:<hex>" before the change; none when the file did not exist.
    std::optional<QString> base;
    // "sha256:<hex>" after the change; none when the file no longer exists.
    std::optional<QString> result;
    qint64 seq = 0;
    qint64 attempt = 0;

    EditSnapshotKind kind() const { return editSnapshotKindOf(previousPath.has_value(), base.has_value(), result.has_value()); }

    bool operator==(const AppliedEdit& other) const { return snapshotId == other.snapshotId; }
    // "AppliedEdit(<snapshotId>, <path>, <kind name>, seq=<seq>, attempt=<attempt>)"
    QString toString() const;
};

inline size_t qHash(const AppliedEdit& edit, size_t seed = 0) { return qHash(edit.snapshotId, seed); }
void PrintTo(const AppliedEdit& edit, std::ostream* out);

} // namespace varnel::core
