#pragma once
// The agent team's own sandbox: one process launcher for every task, one egress proxy per distinct
// network policy (started at its first use and kept until close), and one log of everything those
// proxies refused. Tasks launch through scoped launchers, which give an agent launch the variables of
// its own policy's proxy; launches without a policy go through the "blocked" proxy, which admits no
// host. A proxy or launcher that failed to start is tried again by the next launch.

#include "core/contract/process_launcher.h"
#include "core/domain/agent_network_policy.h"
#include "core/domain/host_allow_list.h"
#include "toolchain/containment/known_agent_worktrees.h"
#include "toolchain/proxy/blocked_host_log.h"
#include "toolchain/proxy/policy_proxy_server.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>

namespace varnel::agent_team_app {

class AgentTeamSandbox {
public:
    using OpenLauncher =
        std::function<QCoro::Task<std::shared_ptr<core::ProcessLauncher>>(std::shared_ptr<toolchain::PolicyProxyServer> proxy)>;
    using StartProxy = std::function<QCoro::Task<std::shared_ptr<toolchain::PolicyProxyServer>>(
        core::HostAllowList allowList, QString key, std::shared_ptr<toolchain::BlockedHostLog> log)>;

    struct Options {
        // Makes the one launcher from the "blocked" proxy; default toolchain::containedAgentLauncher.
        OpenLauncher openLauncher;
        // Default PolicyProxyServer::start on 127.0.0.1.
        StartProxy startProxy;
    };

    // The key of the proxy for launches without a policy.
    static QString blockedKey() { return QStringLiteral("blocked"); }
    // "멀티에이전트 샌드박스가 이미 닫혔습니다."
    static QString closedMessage();

    // Starts nothing.
    AgentTeamSandbox();
    explicit AgentTeamSandbox(Options options);
    ~AgentTeamSandbox();
    AgentTeamSandbox(const AgentTeamSandbox&) = delete;
    AgentTeamSandbox& operator=(const AgentTeamSandbox&) = delete;

    // The scoped launcher without a policy, made on first use.
    std::shared_ptr<core::ProcessLauncher> launcher();
    // A new scoped launcher for the policy's proxy.
    std::shared_ptr<core::ProcessLauncher> launcherFor(const core::AgentNetworkPolicy& policy) const;
    // The shared refusal log (512 events); listen to its `recorded` signal for each new refusal.
    toolchain::BlockedHostLog* blockedHostEvents() const;

    // Every later launch fails with a StateError of closedMessage(). Takes every proxy out first, then
    // closes each, ignoring failures; the launcher needs no closing.
    QCoro::Task<void> close();

    // The task worktrees the executor made, which the default launcher's profiles bind git for; the
    // executor adds each one it makes.
    const std::shared_ptr<toolchain::KnownAgentWorktrees>& worktrees() const { return worktrees_; }

    struct State;

private:
    std::shared_ptr<toolchain::KnownAgentWorktrees> worktrees_ = std::make_shared<toolchain::KnownAgentWorktrees>();
    std::shared_ptr<State> state_;
    std::shared_ptr<core::ProcessLauncher> launcher_;
};

} // namespace varnel::agent_team_app
