/*
 * Keeps a table from worktree folder to its recorded facts and hands out a function that searches
 * it. Additions and removals pass through the same path normalisation, and the table is shared
 * with every function handed out.
 */
#include "toolchain/containment/known_agent_worktrees.h"

#include "base/failures.h"
#include "base/posix_file.h"

#include <QDir>

namespace varnel::toolchain {

namespace {

QString keyOf(const QString& worktree)
{
    try {
        return varnel::posix::realPath(worktree);
    } catch (const varnel::FileSystemError&) {
        // A folder that cannot be resolved still gets a key, with only its spelling tidied.
        return QDir::cleanPath(worktree);
    }
}

} // namespace

KnownAgentWorktrees::KnownAgentWorktrees() : known_(std::make_shared<QHash<QString, AgentWorktree>>()) {}

void KnownAgentWorktrees::add(const QString& worktree, const AgentWorktree& facts) { known_->insert(keyOf(worktree), facts); }

void KnownAgentWorktrees::remove(const QString& worktree) { known_->remove(keyOf(worktree)); }

AgentWorktrees KnownAgentWorktrees::lookup() const
{
    // Holding the shared pointer keeps the table alive after this object is gone. The path is
    // compared as given, without keyOf, so it must already be spelled like the stored key.
    return [known = known_](const QString& worktree) -> std::optional<AgentWorktree> {
        const auto found = known->constFind(worktree);
        if (found == known->constEnd())
            return std::nullopt;
        return *found;
    };
}

} // namespace varnel::toolchain
