/*
 * Sends every process launch of the agent team through one shared launcher, and points each agent
 * launch at the egress proxy of its policy. A scoped launcher holds the shared state and a policy;
 * for each launch sandboxScope opens the shared launcher, finds or starts the policy's proxy and
 * writes its variables into the request. Proxies and launcher start on demand as shared
 * operations, so concurrent launches wait for the same start. Closing sets a flag that launches
 * check on entry and again just before the request is handed on.
 */
#include "agent_team_app/run_engine/agent_team_sandbox.h"

#include "base/async.h"
#include "base/failures.h"
#include "toolchain/containment/contained_agent_launcher.h"

#include <QHash>
#include <QList>
#include <exception>
#include <optional>

namespace varnel::agent_team_app {

using toolchain::PolicyProxyServer;
using LauncherPtr = std::shared_ptr<core::ProcessLauncher>;
using ProxyPtr = std::shared_ptr<PolicyProxyServer>;

// Scoped launchers share the state with the sandbox, so a launch that outlives the sandbox object
// still finds its proxies and its closed flag.
struct AgentTeamSandbox::State {
    OpenLauncher openLauncher;
    StartProxy startProxy;
    std::shared_ptr<toolchain::BlockedHostLog> log = std::make_shared<toolchain::BlockedHostLog>();
    // Each start is one shared operation; its pointer tells a later failure whether the entry still
    // holds that very start.
    QHash<QString, std::shared_ptr<SharedOperation<ProxyPtr>>> proxies;
    std::shared_ptr<SharedOperation<LauncherPtr>> launcherFuture;
    bool closed = false;
};

namespace {

using SandboxState = AgentTeamSandbox::State;

void refuseWhenSandboxClosed(const SandboxState& state)
{
    if (state.closed)
        throw StateError(AgentTeamSandbox::closedMessage());
}

// The state and policy are taken by value, so the coroutine's frame owns them across its waits
// even when the caller is gone.
QCoro::Task<ProxyPtr> sandboxProxyFor(std::shared_ptr<SandboxState> state, std::optional<core::AgentNetworkPolicy> policy)
{
    refuseWhenSandboxClosed(*state);
    // Launches without a policy share the entry that opening the launcher has already filled, so
    // they start no further proxy while it stands.
    const QString key = policy ? policy->key() : AgentTeamSandbox::blockedKey();
    std::shared_ptr<SharedOperation<ProxyPtr>> pending = state->proxies.value(key);
    if (!pending) {
        const core::HostAllowList allowList = policy ? policy->allowList() : core::HostAllowList();
        QCoro::Task<ProxyPtr> start = state->startProxy(allowList, key, state->log);
        pending = std::make_shared<SharedOperation<ProxyPtr>>(std::move(start));
        // There is no wait between the lookup and this insert, so a second launch with the same
        // key finds the pending start and does not begin another.
        state->proxies.insert(key, pending);
    }
    ProxyPtr proxy;
    std::exception_ptr failure;
    try {
        proxy = co_await pending->future();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Several launches can wait for one failed start. If A and B wait for start 1, A removes
        // it, and C then inserts start 2 before B resumes, B finds a different pointer and leaves
        // start 2 in place. Removing by key alone would drop C's proxy from the map, and close
        // would no longer reach it.
        if (state->proxies.value(key) == pending)
            state->proxies.remove(key);
        std::rethrow_exception(failure);
    }
    co_return proxy;
}

QCoro::Task<LauncherPtr> sandboxCreateLauncher(std::shared_ptr<SandboxState> state)
{
    const std::optional<core::AgentNetworkPolicy> noPolicy;
    ProxyPtr blocked;
    // The launcher is built on the blocked proxy, so the first launch of any profile starts that
    // proxy, and a failure to start it fails the launch.
    blocked = co_await sandboxProxyFor(state, noPolicy);
    QCoro::Task<LauncherPtr> opening = state->openLauncher(blocked);
    LauncherPtr launcher;
    launcher = co_await std::move(opening);
    co_return launcher;
}

QCoro::Task<LauncherPtr> sandboxOpen(std::shared_ptr<SandboxState> state)
{
    refuseWhenSandboxClosed(*state);
    QCoro::Task<LauncherPtr> waiting =
        awaitSharedOrRetry(state->launcherFuture, [&] { return sandboxCreateLauncher(state); });
    co_return co_await std::move(waiting);
}

struct ScopedLaunch {
    LauncherPtr launcher;
    core::ProcessLaunchRequest request;
};

// The sandbox's launcher and the request as it goes to it: an agent launch with the variables of its
// policy's proxy (replacing same-named ones of the request), any other launch unchanged.
QCoro::Task<ScopedLaunch> sandboxScope(std::shared_ptr<SandboxState> state, std::optional<core::AgentNetworkPolicy> policy,
                                       core::ProcessLaunchRequest request)
{
    ScopedLaunch launch;
    launch.launcher = co_await sandboxOpen(state);
    // Only agent launches need their policy's proxy. A launch of another profile through a
    // launcher scoped to "claude+login" does not start the "claude+login" proxy.
    if (request.profile == core::SandboxProfile::agent) {
        ProxyPtr proxy;
        proxy = co_await sandboxProxyFor(state, policy);
        for (const auto& [name, value] : proxy->environmentOverrides())
            request.environment.set(name, value);
    }
    // Closed while waiting: the proxy may already be gone.
    refuseWhenSandboxClosed(*state);
    launch.request = std::move(request);
    co_return launch;
}

// Holds no launcher or proxy of its own, only the shared state and a policy, and resolves both
// anew for each launch. One made before the close therefore refuses launches after it, and one
// whose proxy failed to start can be used again.
class ScopedTeamLauncher final : public core::ProcessLauncher {
public:
    ScopedTeamLauncher(std::shared_ptr<SandboxState> state, std::optional<core::AgentNetworkPolicy> policy)
        : state_(std::move(state)), policy_(std::move(policy)) {}

    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest request) override
    {
        ScopedLaunch launch;
        launch = co_await sandboxScope(state_, policy_, std::move(request));
        QCoro::Task<core::RawProcessRunResult> running = launch.launcher->runRaw(std::move(launch.request));
        co_return co_await std::move(running);
    }

    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override
    {
        ScopedLaunch launch;
        launch = co_await sandboxScope(state_, policy_, std::move(request));
        QCoro::Task<std::shared_ptr<core::LaunchedProcess>> starting = launch.launcher->start(std::move(launch.request));
        co_return co_await std::move(starting);
    }

    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest request) override
    {
        ScopedLaunch launch;
        // Only the inner process request is scoped; it is taken out and put back, so the other
        // terminal settings reach the launcher as they came.
        launch = co_await sandboxScope(state_, policy_, std::move(request.request));
        request.request = std::move(launch.request);
        QCoro::Task<std::shared_ptr<core::PtyHandle>> starting = launch.launcher->startPty(std::move(request));
        co_return co_await std::move(starting);
    }

private:
    std::shared_ptr<SandboxState> state_;
    std::optional<core::AgentNetworkPolicy> policy_;
};

QCoro::Task<void> sandboxClose(std::shared_ptr<SandboxState> state)
{
    // Set before the first wait, so that no launch can add a proxy once the list below has been
    // taken.
    state->closed = true;
    const QList<std::shared_ptr<SharedOperation<ProxyPtr>>> pending = state->proxies.values();
    // The loop walks a copy because launches resuming during its waits may still look into the
    // map. A second close finds the map empty and has nothing left to do.
    state->proxies.clear();
    for (const std::shared_ptr<SharedOperation<ProxyPtr>>& start : pending) {
        ProxyPtr proxy;
        try {
            // A start still under way is waited for, so that its proxy is closed too and not left
            // running; a start that failed has no proxy to close.
            proxy = co_await start->future();
        } catch (...) {
            continue;
        }
        try {
            co_await proxy->close();
        } catch (...) {
        }
    }
}

} // namespace

QString AgentTeamSandbox::closedMessage() { return QStringLiteral("멀티에이전트 샌드박스가 이미 닫혔습니다."); }

AgentTeamSandbox::AgentTeamSandbox() : AgentTeamSandbox(Options{}) {}

AgentTeamSandbox::AgentTeamSandbox(Options options) : state_(std::make_shared<State>())
{
    if (options.openLauncher) {
        state_->openLauncher = std::move(options.openLauncher);
    } else {
        // Captures the worktree lookup and not the sandbox itself, because scoped launchers can
        // keep this function alive after the sandbox object is gone. The worktrees member is
        // already set here, as its initializer runs before the constructor body.
        state_->openLauncher = [worktrees = worktrees_->lookup()](std::shared_ptr<PolicyProxyServer> proxy) {
            return toolchain::containedAgentLauncher(std::move(proxy), worktrees);
        };
    }
    if (options.startProxy) {
        state_->startProxy = std::move(options.startProxy);
    } else {
        state_->startProxy = [](core::HostAllowList allowList, QString key, std::shared_ptr<toolchain::BlockedHostLog> log) {
            PolicyProxyServer::Options proxyOptions;
            proxyOptions.log = std::move(log);
            return PolicyProxyServer::start(std::move(allowList), std::move(key), std::move(proxyOptions));
        };
    }
}

// Closes nothing by itself, and scoped launchers may still hold the state with its proxies, so
// await close() first.
AgentTeamSandbox::~AgentTeamSandbox() = default;

std::shared_ptr<core::ProcessLauncher> AgentTeamSandbox::launcher()
{
    if (!launcher_)
        launcher_ = std::make_shared<ScopedTeamLauncher>(state_, std::nullopt);
    return launcher_;
}

std::shared_ptr<core::ProcessLauncher> AgentTeamSandbox::launcherFor(const core::AgentNetworkPolicy& policy) const
{
    // Launchers made for policies with the same key still share one proxy, since proxies are found
    // by key and not by launcher.
    return std::make_shared<ScopedTeamLauncher>(state_, policy);
}

// The shared state owns the log, so the caller must not delete the pointer or keep it beyond the
// sandbox and its scoped launchers.
toolchain::BlockedHostLog* AgentTeamSandbox::blockedHostEvents() const { return state_->log.get(); }

QCoro::Task<void> AgentTeamSandbox::close() { return sandboxClose(state_); }

} // namespace varnel::agent_team_app
