#pragma once
// What a source-control write depends on, read at one moment: the branch, HEAD, the staged changes
// and the push target. A write is refused when a fresh read no longer matches the snapshot the
// person acted on, so `stagedRaw` keeps git's whole staged listing for an exact comparison.

#include "source_control_app/git/git_push_target.h"

#include <QList>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::source_control_app {

struct GitWorkspaceSnapshot {
    // Null when HEAD is detached or git cannot name the branch.
    std::optional<QString> branch;
    // The full object id of HEAD; null before the first commit.
    std::optional<QString> head;
    QString stagedRaw;
    // Paths with staged changes, each once, in the listing's order.
    QList<QString> staged;
    bool unmerged = false;
    std::optional<GitPushTarget> pushTarget;

    bool operator==(const GitWorkspaceSnapshot&) const = default;
    // "GitWorkspaceSnapshot(branch: main, head: …, stagedRaw: …, staged: [a.txt], unmerged: false,
    // pushTarget: null)"
    QString toString() const;
};

size_t qHash(const GitWorkspaceSnapshot& snapshot, size_t seed = 0);
void PrintTo(const GitWorkspaceSnapshot& snapshot, std::ostream* out);

} // namespace varnel::source_control_app
