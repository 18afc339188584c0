/*
 * Gives each caller a fresh bubblewrap profile source that takes over the worktree lookup and
 * keeps the default forwarder path.
 */
#include "toolchain/containment/create_agent_seatbelt_profiles.h"

#include "toolchain/containment/bubblewrap_agent_profiles.h"

namespace varnel::toolchain {

QCoro::Task<std::shared_ptr<core::SeatbeltProfileSource>> createAgentSeatbeltProfiles(AgentWorktrees worktrees)
{
    co_return std::make_shared<BubblewrapAgentProfiles>(std::move(worktrees));
}

} // namespace varnel::toolchain
