#pragma once
// What a finished write leaves for the person to see until it is dismissed or the next write's result
// replaces it: a commit made, a push done, or the failure of a write. A problem of a push keeps the
// snapshot the push started from, so a retry acts on what the person saw and is refused when the
// repository moved since.

#include "source_control_app/git/git_workspace_snapshot.h"
#include "source_control_app/git/git_write_failure.h"

#include <QString>
#include <optional>
#include <ostream>
#include <variant>

namespace varnel::source_control_app {

struct GitCommitted {
    // Read after the commit.
    GitWorkspaceSnapshot snapshot;
    // Paths in the new commit.
    int files = 0;

    bool operator==(const GitCommitted&) const = default;
    // "GitCommitted(snapshot: GitWorkspaceSnapshot(…), files: 2)"
    QString toString() const;
};

struct GitPushed {
    // The snapshot the push started from.
    GitWorkspaceSnapshot snapshot;
    // Commits sent, when git's report allowed counting them.
    std::optional<int> commits;
    // The remote already had the commit.
    bool upToDate = false;

    bool operator==(const GitPushed&) const = default;
    // "GitPushed(snapshot: GitWorkspaceSnapshot(…), commits: 1, upToDate: false)"
    QString toString() const;
};

struct GitWriteProblem {
    GitWriteFailure failure;
    std::optional<GitWorkspaceSnapshot> pushSnapshot;

    bool operator==(const GitWriteProblem&) const = default;
    // "GitWriteProblem(failure: GitWriteFailure(changed), pushSnapshot: null)"
    QString toString() const;
};

using GitWriteNotice = std::variant<GitCommitted, GitPushed, GitWriteProblem>;

QString toString(const GitWriteNotice& notice);

size_t qHash(const GitCommitted& notice, size_t seed = 0);
size_t qHash(const GitPushed& notice, size_t seed = 0);
size_t qHash(const GitWriteProblem& notice, size_t seed = 0);
void PrintTo(const GitCommitted& notice, std::ostream* out);
void PrintTo(const GitPushed& notice, std::ostream* out);
void PrintTo(const GitWriteProblem& notice, std::ostream* out);

} // namespace varnel::source_control_app
