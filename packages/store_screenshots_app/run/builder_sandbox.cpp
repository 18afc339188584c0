/*
 * Gives a process launcher whose proxy and real launcher are made only when the first process is
 * launched. A launch goes from DeferredLauncher through realLauncher to makeLauncher, which opens
 * the proxy and then builds the launcher over it. The sandbox and its deferred launcher share one
 * State, through which close() reaches a launch that is still being prepared. Refused hosts are
 * read from the log of the current proxy, so they have to be collected before close().
 */
#include "store_screenshots_app/run/builder_sandbox.h"

#include "base/async.h"
#include "base/failures.h"
#include "store_screenshots_app/run/store_screenshots_prompt.h"
#include "toolchain/containment/contained_agent_launcher.h"

#include <exception>

namespace varnel::store_screenshots_app {

using toolchain::PolicyProxyServer;
using LauncherPtr = std::shared_ptr<core::ProcessLauncher>;
using ProxyPtr = std::shared_ptr<PolicyProxyServer>;

// Shared with the deferred launcher, which may outlive the sandbox object.
struct BuilderSandbox::State {
    OpenProxy openProxy;
    CreateLauncher createLauncher;
    std::shared_ptr<SharedOperation<LauncherPtr>> making;
    ProxyPtr proxy;
    // Goes from false to true once and is never reset, so a closed sandbox cannot be opened again.
    bool closed = false;
};

namespace {

using SandboxState = BuilderSandbox::State;

void refuseWhenClosed(const SandboxState& state)
{
    if (state.closed)
        throw StateError(BuilderSandbox::closedMessage());
}

// Used where another error is about to be thrown, so that a failure to close does not replace it.
QCoro::Task<void> closeQuietly(ProxyPtr proxy)
{
    try {
        co_await proxy->close();
    } catch (...) {
    }
}

// Takes the state by value, so an attempt under way keeps it alive across its suspensions even if
// the sandbox object is gone.
QCoro::Task<LauncherPtr> makeLauncher(std::shared_ptr<SandboxState> state)
{
    refuseWhenClosed(*state);
    QCoro::Task<ProxyPtr> opening = state->openProxy();
    ProxyPtr proxy;
    proxy = co_await std::move(opening);
    // close() may have run while the proxy was opening. It found no proxy in the state then, so
    // this one has to be closed here or it would stay open.
    if (state->closed) {
        co_await closeQuietly(proxy);
        throw StateError(BuilderSandbox::closedMessage());
    }
    // Stored before the launcher is made, so that a close() during that step finds the proxy and
    // closes it.
    state->proxy = proxy;
    LauncherPtr launcher;
    std::exception_ptr failure;
    try {
        QCoro::Task<LauncherPtr> creating = state->createLauncher(proxy);
        launcher = co_await std::move(creating);
    } catch (...) {
        // A catch block cannot contain co_await, so the error is kept and the proxy is closed
        // after the block.
        failure = std::current_exception();
    }
    if (failure) {
        // Nothing ran through this proxy; the next attempt starts its own.
        if (state->proxy == proxy)
            state->proxy.reset();
        co_await closeQuietly(proxy);
        std::rethrow_exception(failure);
    }
    co_return launcher;
}

QCoro::Task<LauncherPtr> realLauncher(std::shared_ptr<SandboxState> state)
{
    // Checked on every call, not just the first, so a launcher made earlier is no longer handed
    // out after close().
    refuseWhenClosed(*state);
    QCoro::Task<LauncherPtr> waiting = awaitSharedOrRetry(state->making, [&] { return makeLauncher(state); });
    co_return co_await std::move(waiting);
}

// The ProcessLauncher of a sandbox: each call gets the real launcher, making it on the first call,
// and passes the request on unchanged.
class DeferredLauncher final : public core::ProcessLauncher {
public:
    explicit DeferredLauncher(std::shared_ptr<SandboxState> state) : state_(std::move(state)) {}

    QCoro::Task<core::ProcessRunResult> run(core::ProcessLaunchRequest request) override
    {
        LauncherPtr launcher;
        // The local pointer keeps the real launcher alive until the awaited call below has
        // finished.
        launcher = co_await realLauncher(state_);
        QCoro::Task<core::ProcessRunResult> running = launcher->run(std::move(request));
        co_return co_await std::move(running);
    }

    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest request) override
    {
        LauncherPtr launcher;
        launcher = co_await realLauncher(state_);
        QCoro::Task<core::RawProcessRunResult> running = launcher->runRaw(std::move(request));
        co_return co_await std::move(running);
    }

    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override
    {
        LauncherPtr launcher;
        launcher = co_await realLauncher(state_);
        QCoro::Task<std::shared_ptr<core::LaunchedProcess>> starting = launcher->start(std::move(request));
        co_return co_await std::move(starting);
    }

    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest request) override
    {
        LauncherPtr launcher;
        launcher = co_await realLauncher(state_);
        QCoro::Task<std::shared_ptr<core::PtyHandle>> starting = launcher->startPty(std::move(request));
        co_return co_await std::move(starting);
    }

private:
    std::shared_ptr<SandboxState> state_;
};

} // namespace

QString BuilderSandbox::closedMessage() { return QStringLiteral("샌드박스가 이미 닫혔습니다."); }

BuilderSandbox::BuilderSandbox(OpenProxy openProxy, CreateLauncher createLauncher) : state_(std::make_shared<State>())
{
    state_->openProxy = std::move(openProxy);
    state_->createLauncher = std::move(createLauncher);
    // The launcher gets the shared state and not this object, so whoever holds it may still call
    // it after the sandbox is destroyed.
    launcher_ = std::make_shared<DeferredLauncher>(state_);
}

// Does not close the proxy, since closing has to be awaited and a destructor cannot do that; the
// owner calls close() for it.
BuilderSandbox::~BuilderSandbox() = default;

bool BuilderSandbox::isClosed() const { return state_->closed; }

ProxyPtr BuilderSandbox::proxy() const { return state_->proxy; }

QCoro::Task<void> BuilderSandbox::close()
{
    const std::shared_ptr<State> state = state_;
    // Set before the first suspension, so a makeLauncher waiting for its proxy sees it on
    // resuming.
    state->closed = true;
    // Taking the proxy out of the state makes a second close() finish without doing anything.
    // Unlike closeQuietly, a failure here reaches the caller.
    if (ProxyPtr proxy = std::exchange(state->proxy, nullptr))
        co_await proxy->close();
}

QList<QString> BuilderSandbox::blockedHostsSince(varnel::Timestamp since) const
{
    QList<QString> hosts;
    // There is no proxy before the first launch or after close(), and both give an empty list.
    if (!state_->proxy)
        return hosts;
    for (const toolchain::BlockedHostEvent& event : state_->proxy->log()->events()) {
        // An event exactly at `since` counts. Refusals of a, b and a again give a, b: each host
        // once, at its first place in the log.
        if (event.blockedAt >= since && !hosts.contains(event.host))
            hosts.append(event.host);
    }
    return hosts;
}

std::shared_ptr<BuilderSandbox> storeScreenshotsSandbox(QList<QString> extraHosts, const varnel::Clock* clock)
{
    // Runs at the first launch, not here, so the clock has to live as long as the sandbox state.
    // Each call makes a new log, so a retry after a failed attempt starts with no refused hosts.
    auto openProxy = [extraHosts, clock]() {
        PolicyProxyServer::Options options;
        options.log = std::make_shared<toolchain::BlockedHostLog>();
        options.clock = clock;
        return PolicyProxyServer::start(storeScreenshotsAllowedHosts(extraHosts), QStringLiteral("store-screenshots"), std::move(options));
    };
    auto createLauncher = [](ProxyPtr proxy) { return toolchain::containedAgentLauncher(std::move(proxy)); };
    return std::make_shared<BuilderSandbox>(std::move(openProxy), std::move(createLauncher));
}

} // namespace varnel::store_screenshots_app
