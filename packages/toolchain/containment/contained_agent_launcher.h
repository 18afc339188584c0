#pragma once
// The application's launcher for coding agents: contained by bubblewrap with the given egress proxy
// as its only way out (agent launches are refused with ContainmentUnavailable where containment is
// missing), handed out once the login shell's PATH is known. `worktrees` are the linked worktrees
// whose git the agents may use. Every feature that runs agents makes its launcher here.

#include "core/contract/process_launcher.h"
#include "toolchain/containment/agent_worktree.h"
#include "toolchain/proxy/policy_proxy_server.h"

#include <QCoroTask>
#include <memory>

namespace varnel::toolchain {

QCoro::Task<std::shared_ptr<core::ProcessLauncher>> containedAgentLauncher(std::shared_ptr<PolicyProxyServer> proxy,
                                                                           AgentWorktrees worktrees = {});

} // namespace varnel::toolchain
