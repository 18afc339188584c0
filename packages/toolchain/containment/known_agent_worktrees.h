#pragma once
// The linked worktrees the program made for its agents, as the program recorded them when it made
// them (never read back from the worktree): the place an agent launcher's profiles look up a
// worktree's git folders and branch. Lives on the application's event loop.

#include "toolchain/containment/agent_worktree.h"

#include <QHash>
#include <QString>
#include <memory>

namespace varnel::toolchain {

class KnownAgentWorktrees {
public:
    KnownAgentWorktrees();

    // `worktree` is the worktree's top folder; it is kept by its real path where it exists.
    void add(const QString& worktree, const AgentWorktree& facts);
    void remove(const QString& worktree);
    // The lookup for BubblewrapAgentProfiles; it sees later additions and removals.
    AgentWorktrees lookup() const;

private:
    std::shared_ptr<QHash<QString, AgentWorktree>> known_;
};

} // namespace varnel::toolchain
