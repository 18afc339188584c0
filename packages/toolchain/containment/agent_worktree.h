#pragma once
// What the program itself knows of a git worktree it made for an agent: the repository it made it
// from and the name git registered it under. These facts never come from the worktree, whose ".git"
// file and admin folder an agent can write.

#include <QString>
#include <functional>
#include <optional>

namespace varnel::toolchain {

struct AgentWorktree {
    // The git folder of the repository the worktree was added from (".git" of its main checkout).
    QString repositoryGitDir;
    // The worktree's folder name under that git folder's "worktrees/".
    QString name;
    // The one branch the agent may move (without "refs/heads/"). Empty: the branch the worktree's HEAD
    // names when no other worktree has it checked out, else none.
    QString branch;

    bool operator==(const AgentWorktree&) const = default;
};

// The facts for the worktree whose top folder (the real path holding its ".git" file) is given, or
// none for a worktree the program did not make.
using AgentWorktrees = std::function<std::optional<AgentWorktree>(const QString& worktree)>;

} // namespace varnel::toolchain
