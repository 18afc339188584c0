#pragma once
// The profile source that agent-sandbox launchers receive. It requires containment and answers a
// profile for every agent launch, so agents never run bare: where the sandbox tool is missing, every
// agent launch is refused. Each call gives a new source (it owns the proxy relays of its launcher).
// `worktrees` tells it the linked worktrees the program made for its agents (see AgentWorktrees).

#include "core/contract/seatbelt_profile_source.h"
#include "toolchain/containment/agent_worktree.h"

#include <QCoroTask>
#include <memory>

namespace varnel::toolchain {

QCoro::Task<std::shared_ptr<core::SeatbeltProfileSource>> createAgentSeatbeltProfiles(AgentWorktrees worktrees = {});

} // namespace varnel::toolchain
