#pragma once
// The git folders a contained agent needs to commit from its working directory, and that the program
// names when it runs git on the agent's worktree itself: the worktree's own admin folder and the
// repository's common folder.
//
// A linked worktree's folders come only from the program's own facts; its ".git" file and the admin
// folder's "commondir" and "gitdir" are read only to check that they still agree with those facts, so
// an agent that rewrote them cannot make a later launch mount, or a later git call open, anything else.

#include "toolchain/containment/agent_worktree.h"

#include <QString>
#include <optional>

namespace varnel::toolchain {

struct GitAdminFolders {
    // ".git" of a main checkout, or "<common>/worktrees/<name>" of a linked worktree.
    QString gitDir;
    QString commonDir;
    // The folder holding the ".git" entry.
    QString workTree;
    // The branch an agent may move (without "refs/heads/"); empty for none and for a main checkout.
    QString branch;

    bool linked() const { return gitDir != commonDir; }

    // The nearest ".git" at or above `workingDirectory`: a folder is a main checkout; a file is a
    // linked worktree, resolved with `worktrees` (none when they know nothing of it). None outside a
    // repository. Raises StateError when a ".git" entry is a link, or a worktree's pointers disagree
    // with its facts.
    static std::optional<GitAdminFolders> of(const QString& workingDirectory, const AgentWorktrees& worktrees);
    // The folders of the linked worktree at `workTree` from `facts`: the admin folder must be a plain
    // folder under the repository's "worktrees/", and the worktree's ".git" file, the admin folder's
    // "commondir" and "gitdir" must all name the same places, and a branch the facts name must be a
    // plain branch name. Raises StateError otherwise.
    static GitAdminFolders ofWorktree(const QString& workTree, const AgentWorktree& facts);
};

} // namespace varnel::toolchain
