#pragma once
// The git folders a contained agent needs to commit from its working directory: the worktree's own
// admin folder and the repository's common folder, found by reading the ".git" entries (no git run).

#include <QString>
#include <optional>

namespace varnel::toolchain {

struct GitAdminFolders {
    // ".git" of a main checkout, or "<common>/worktrees/<name>" of a linked worktree.
    QString gitDir;
    QString commonDir;

    // None when no ancestor of `workingDirectory` (itself included) holds a ".git" entry.
    static std::optional<GitAdminFolders> of(const QString& workingDirectory);
};

} // namespace varnel::toolchain
