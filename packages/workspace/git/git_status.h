#pragma once
// What a status read of one workspace root answers. Every problem is a result the explorer and the
// status bar show, never an exception.

#include "base/enum_text.h"

#include <QList>
#include <QString>
#include <ostream>
#include <variant>

namespace varnel::workspace {

VARNEL_ENUM(GitChangeKind, modified, added, deleted, untracked, conflicted)

struct GitStatusEntry {
    bool isDirectory = false;
    GitChangeKind kind = GitChangeKind::modified;
    // Relative to the root, "/" separators, no trailing "/".
    QString path;

    bool operator==(const GitStatusEntry&) const = default;
    // "GitStatusEntry(isDirectory: false, kind: GitChangeKind.added, path: a/b)"
    QString toString() const;
};

struct GitStatusChanges {
    // In git's output order.
    QList<GitStatusEntry> entries;
    bool operator==(const GitStatusChanges&) const = default;
};

struct GitStatusUnavailable {
    QString message;
    bool operator==(const GitStatusUnavailable&) const = default;
};

// The root holds no ".git"; git was not run.
struct GitStatusNotRepository {
    bool operator==(const GitStatusNotRepository&) const = default;
};

using GitStatus = std::variant<GitStatusChanges, GitStatusUnavailable, GitStatusNotRepository>;

void PrintTo(const GitStatusEntry& entry, std::ostream* out);
void PrintTo(const GitStatusChanges& status, std::ostream* out);
void PrintTo(const GitStatusUnavailable& status, std::ostream* out);
void PrintTo(const GitStatusNotRepository& status, std::ostream* out);

} // namespace varnel::workspace
