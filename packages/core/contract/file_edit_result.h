#pragma once
// The one answer to a gated operation. Only FileEditApplied means the disk changed; a rejection, a
// conflict and a hold leave every file as it was, and none of them is ever raised.

#include "base/enum_text.h"
#include "core/contract/applied_edit.h"

#include <QList>
#include <QString>
#include <variant>

namespace varnel::core {

VARNEL_ENUM(FileEditRejection, absentSource, targetExists, samePath, notRegularFile, pathNotWritable,
            varnelInternalPath, outsideWorkspace)

// rollbackInProgress: a pending rollback reserved the path; recoveryPending: an unsettled write
// journal touches it. Both pass, so the same operation may succeed later.
VARNEL_ENUM(FileEditConflictKind, rollbackInProgress, recoveryPending)

struct FileEditApplied {
    // In the order the changes were made; empty when a write's bytes equal what the file holds.
    QList<AppliedEdit> edits;

    bool operator==(const FileEditApplied&) const = default;
    // "FileEditApplied(<N>건)"
    QString toString() const;
};

struct FileEditRejected {
    FileEditRejection reason;
    QString message;
    // The `/`-separated relative path where the gate computed one, else the path as given.
    QString path;

    bool operator==(const FileEditRejected&) const = default;
    // "FileEditRejected(<reason name> @ <path>: <message>)"
    QString toString() const;
};

struct FileEditConflict {
    FileEditConflictKind kind;
    QString message;
    QString path;

    bool operator==(const FileEditConflict&) const = default;
    // "FileEditConflict(<kind name> @ <path>: <message>)"
    QString toString() const;
};

struct FileEditHeldForApproval {
    QList<QString> paths;
    QString reason;

    bool operator==(const FileEditHeldForApproval&) const = default;
    // "FileEditHeldForApproval(<paths joined with ", ">)"
    QString toString() const;
};

using FileEditResult = std::variant<FileEditApplied, FileEditRejected, FileEditConflict, FileEditHeldForApproval>;

QString toString(const FileEditResult& result);

size_t qHash(const FileEditApplied& result, size_t seed = 0);
size_t qHash(const FileEditRejected& result, size_t seed = 0);
size_t qHash(const FileEditConflict& result, size_t seed = 0);
size_t qHash(const FileEditHeldForApproval& result, size_t seed = 0);
size_t qHash(const FileEditResult& result, size_t seed = 0);

void PrintTo(const FileEditResult& result, std::ostream* out);

} // namespace varnel::core
