/*
 * Builds the agent-team engine on first use, hands out its run and verification controllers, and
 * shuts everything down in a fixed order. Opening creates the sandbox, wires the executor and run
 * controller to it, and restores stored state before the controller is published; verification
 * opens on top of that engine. Concurrent callers share one stored operation per stage, and
 * closing waits for openings in progress. Launches for tasks and checks pass through a wrapper
 * that first asks the current remote-access check. Lifetime guards keep resumed coroutines from
 * touching members once the feature is destroyed.
 */
#include "agent_team_app/run_engine/agent_team_feature.h"

#include "agent_team_app/history/agent_history_store.h"
#include "base/failures.h"

namespace varnel::agent_team_app {

namespace {

// A task's launcher that asks the remote-access check before every launch.
class RemoteCheckedLauncher final : public core::ProcessLauncher {
public:
    RemoteCheckedLauncher(std::shared_ptr<core::ProcessLauncher> inner, std::function<QCoro::Task<void>()> check)
        : inner_(std::move(inner)), check_(std::move(check))
    {
    }

    // The check is awaited before the request is handed on, so when it throws, the inner launcher
    // is never called. The other two start methods keep the same order.
    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest request) override
    {
        co_await allowed();
        co_return co_await inner_->runRaw(std::move(request));
    }
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override
    {
        co_await allowed();
        co_return co_await inner_->start(std::move(request));
    }
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest request) override
    {
        co_await allowed();
        co_return co_await inner_->startPty(std::move(request));
    }

private:
    // An empty check lets the launch through; a refusal is an exception, which reaches the
    // launch's caller.
    QCoro::Task<void> allowed() const
    {
        if (check_)
            co_await check_();
    }

    std::shared_ptr<core::ProcessLauncher> inner_;
    std::function<QCoro::Task<void>()> check_;
};

// The launcher of a task's network policy, behind the remote-access check in force at launch time.
std::function<std::shared_ptr<core::ProcessLauncher>(const TeamTaskSnapshot&)> checkedLaunchers(AgentTeamSandbox* sandbox,
                                                                                                 std::function<QCoro::Task<void>()> check)
{
    // The network policy is read from the task each time a launcher is requested, while the access
    // check runs at each launch. The sandbox is a plain pointer, so it must outlive the returned
    // function and the calls made through it.
    return [sandbox, check](const TeamTaskSnapshot& task) -> std::shared_ptr<core::ProcessLauncher> {
        return std::make_shared<RemoteCheckedLauncher>(sandbox->launcherFor(task.spec.networkPolicy()), check);
    };
}

} // namespace

AgentTeamFeature::AgentTeamFeature(CreateSandbox createSandbox, QString historyKey, std::shared_ptr<core::ProcessLauncher> launcher,
                                   QString directory, core::TrustLookup trustOf)
    : AgentTeamFeature(std::move(createSandbox), std::move(historyKey), std::move(launcher), std::move(directory), std::move(trustOf), Options())
{
}

AgentTeamFeature::AgentTeamFeature(CreateSandbox createSandbox, QString historyKey, std::shared_ptr<core::ProcessLauncher> launcher,
                                   QString directory, core::TrustLookup trustOf, Options options)
    : createSandbox_(std::move(createSandbox)),
      historyKey_(std::move(historyKey)),
      launcher_(std::move(launcher)),
      directory_(std::move(directory)),
      trustOf_(std::move(trustOf)),
      options_(options)
{
}

AgentTeamFeature::~AgentTeamFeature()
{
    // Comes before any member goes, so a coroutine resumed during the teardown finds its guard
    // ended and leaves the members alone.
    lifetime_.end();
    // The verification controller listens to the run engine: it goes first.
    verification_.reset();
}

// The first call starts the opening and later ones await the same operation, so they get the same
// controller or the same failure. The pointer stays owned by the feature.
QCoro::Task<AgentTeamController*> AgentTeamFeature::open()
{
    if (!opened_) {
        // Set before the opening starts, because the coroutine runs at once and may finish without
        // suspending. Setting it afterwards would overwrite the reset and leave the flag true for
        // good.
        opening_ = true;
        opened_ = std::make_shared<SharedOperation<AgentTeamController*>>(openEngine());
    }
    // A local copy keeps the operation alive while this caller waits on it.
    const std::shared_ptr<SharedOperation<AgentTeamController*>> opened = opened_;
    AgentTeamController* controller = nullptr;
    controller = co_await opened->future();
    co_return controller;
}

// Failures are caught and carried to the end, since the cleanup has to await the sandbox and a
// catch block cannot contain co_await.
QCoro::Task<AgentTeamController*> AgentTeamFeature::openEngine()
{
    const LifetimeGuard guard = lifetime_.guard();
    std::exception_ptr failure;
    AgentTeamController* opened = nullptr;
    std::unique_ptr<AgentTeamController> controller;
    try {
        // An opening first requested after a close stops here, before a sandbox exists.
        if (closed_)
            throw StateError(closedMessage());
        sandbox_ = createSandbox_();
        AgentTeamSandbox* sandbox = sandbox_.get();
        AgentTeamExecutor::Options executorOptions;
        executorOptions.launcher = launcher_;
        executorOptions.defaultLauncher = sandbox->launcher();
        executorOptions.worktrees = directory_ + QStringLiteral("/worktrees");
        executorOptions.launcherFor = checkedLaunchers(sandbox, checkOf(&Access::remote));
        executorOptions.trustOf = trustOf_;
        executorOptions.knowledge = std::make_shared<GraphTeamKnowledge>();
        executorOptions.timers = options_.timers;
        executorOptions.knownWorktrees = sandbox->worktrees();
        AgentTeamController::Options options;
        options.history = std::make_shared<AgentHistoryStore>(directory_ + QStringLiteral("/history/") + historyKey_);
        options.executor = std::make_shared<AgentTeamExecutor>(std::move(executorOptions));
        options.blockedHostEvents = sandbox->blockedHostEvents();
        // Each call makes its own knowledge object inside the coroutine, where it lives until the
        // graph is loaded; nothing of the feature is captured.
        options.loadGraph = [](QString repositoryPath) -> QCoro::Task<TeamKnowledge::Graph> {
            GraphTeamKnowledge knowledge;
            TeamKnowledge::Graph graph;
            graph = co_await knowledge.loadGraph(std::move(repositoryPath));
            co_return graph;
        };
        options.directory = directory_;
        options.localAccess = checkOf(&Access::local);
        options.clock = options_.clock;
        options.timers = options_.timers;
        controller = std::make_unique<AgentTeamController>(std::move(options));
        // The controller stays local until its stored state is restored, so the member never shows
        // a half-restored engine. The guard is checked right after the wait, before the first
        // member is written.
        co_await controller->restore();
        guard.check();
        controller_ = std::move(controller);
        opened = controller_.get();
    } catch (...) {
        failure = std::current_exception();
    }
    // With the feature gone, even the flags below are out of reach, so this exit comes first and
    // uses only locals.
    if (!guard.alive())
        std::rethrow_exception(failure ? failure : std::make_exception_ptr(ObjectDestroyedError(QStringLiteral("the agent team feature"))));
    opening_ = false;
    if (failure) {
        // The controller is disposed before the sandbox under it closes, and is then kept in a
        // member instead of being destroyed here.
        if (controller) {
            controller->dispose();
            disposedController_ = std::move(controller);
        }
        if (sandbox_)
            co_await sandbox_->close();
        std::rethrow_exception(failure);
    }
    co_return opened;
}

QCoro::Task<TeamVerificationController*> AgentTeamFeature::openChecks()
{
    if (!checks_) {
        // Set ahead of the call for the same reason as the flag in open().
        openingChecks_ = true;
        checks_ = std::make_shared<SharedOperation<TeamVerificationController*>>(openVerification());
    }
    const std::shared_ptr<SharedOperation<TeamVerificationController*>> checks = checks_;
    TeamVerificationController* verification = nullptr;
    verification = co_await checks->future();
    co_return verification;
}

// Awaits the engine first, because verification needs both the run controller and the sandbox that
// the opening created. An engine that failed to open therefore fails this opening too.
QCoro::Task<TeamVerificationController*> AgentTeamFeature::openVerification()
{
    const LifetimeGuard guard = lifetime_.guard();
    std::exception_ptr failure;
    TeamVerificationController* opened = nullptr;
    try {
        AgentTeamController* controller = nullptr;
        controller = co_await open();
        guard.check();
        // A close may have begun while the engine was opening, so the flag is read again after the
        // wait.
        if (closed_)
            throw StateError(closedMessage());
        AgentTeamSandbox* sandbox = sandbox_.get();
        TeamVerificationController::Options options;
        options.checkTimeout = options_.checkTimeout;
        options.localAccess = checkOf(&Access::local);
        options.clock = options_.clock;
        options.timers = options_.timers;
        verification_ = std::make_unique<TeamVerificationController>(checkedLaunchers(sandbox, checkOf(&Access::remote)), directory_, controller,
                                                                     directory_ + QStringLiteral("/worktrees"), options);
        co_await verification_->restore();
        guard.check();
        opened = verification_.get();
    } catch (...) {
        failure = std::current_exception();
    }
    // The flag is a member, so it is reset only while the feature still exists; the failure itself
    // is passed on either way.
    if (guard.alive())
        openingChecks_ = false;
    if (failure)
        std::rethrow_exception(failure);
    co_return opened;
}

// Callers arriving during a close join it, and after a successful one they return at once because
// the finished operation stays stored.
QCoro::Task<void> AgentTeamFeature::close()
{
    if (!pendingClose_)
        pendingClose_ = std::make_shared<SharedOperation<void>>(closeAll());
    const std::shared_ptr<SharedOperation<void>> closing = pendingClose_;
    std::exception_ptr failure;
    try {
        co_await closing->future();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Forgotten, so that the next close runs again in full.
        if (pendingClose_ == closing)
            pendingClose_.reset();
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> AgentTeamFeature::closeAll()
{
    const LifetimeGuard guard = lifetime_.guard();
    // Set before the first wait, so that openings which check it later during the close are
    // refused.
    closed_ = true;
    // Nothing was ever opened, so there is nothing to shut down, but the flag stays set and a
    // later open is refused.
    if (!opened_)
        co_return;
    const std::shared_ptr<SharedOperation<AgentTeamController*>> opened = opened_;
    AgentTeamController* controller = nullptr;
    try {
        controller = co_await opened->future();
    } catch (...) {
        controller = nullptr;
    }
    guard.check();
    if (!controller) {
        // The failed opening already closed its sandbox; closing again changes nothing.
        if (sandbox_)
            co_await sandbox_->close();
        co_return;
    }
    TeamVerificationController* verification = nullptr;
    // Read only after the engine wait, so a verification opening that began in the meantime is
    // included. One that failed counts as absent.
    if (const std::shared_ptr<SharedOperation<TeamVerificationController*>> checks = checks_) {
        try {
            verification = co_await checks->future();
        } catch (...) {
            verification = nullptr;
        }
        guard.check();
    }
    std::exception_ptr failure;
    try {
        // Verification is prepared first and closed last, around the run controller and the
        // sandbox. An exception skips the remaining steps.
        if (verification)
            co_await verification->prepareClose();
        co_await controller->close();
        co_await sandbox_->close();
        if (verification)
            co_await verification->close();
    } catch (...) {
        failure = std::current_exception();
    }
    guard.check();
    if (failure) {
        // A failed close is undone as far as the flags go: verification leaves its closing state
        // and new openings are accepted again.
        if (verification)
            verification->cancelClose();
        closed_ = false;
        std::rethrow_exception(failure);
    }
}

// Waits for openings in progress before counting, and a failed engine opening gives 0.
// Verification adds one however much it is doing: two active tasks with checks in progress give 3.
QCoro::Task<int> AgentTeamFeature::runningTasks()
{
    if (!opened_ || closed_)
        co_return 0;
    // Both operations are copied before the first wait, so the count does not depend on the
    // members staying as they were.
    const std::shared_ptr<SharedOperation<AgentTeamController*>> opened = opened_;
    const std::shared_ptr<SharedOperation<TeamVerificationController*>> checks = checks_;
    int running = 0;
    try {
        AgentTeamController* controller = nullptr;
        controller = co_await opened->future();
        bool verifying = false;
        if (checks) {
            try {
                TeamVerificationController* verification = nullptr;
                verification = co_await checks->future();
                verifying = verification->inProgress();
            } catch (...) {
                verifying = false;
            }
        }
        for (const TeamRunSnapshot& run : controller->runs()) {
            for (const TeamTaskSnapshot& task : run.tasks)
                running += isActive(task.status) ? 1 : 0;
        }
        running += verifying ? 1 : 0;
    } catch (...) {
        running = 0;
    }
    co_return running;
}

// The returned function shares the access object and looks the chosen check up at each call, so a
// check replaced later also governs launchers already made. It holds no pointer to the feature.
std::function<QCoro::Task<void>()> AgentTeamFeature::checkOf(AccessCheck Access::*which) const
{
    const std::shared_ptr<Access> access = access_;
    return [access, which]() -> QCoro::Task<void> {
        // Copied so that the function being awaited stays alive if the shared one is replaced
        // meanwhile.
        const AccessCheck check = (*access).*which;
        if (check)
            co_await check();
    };
}

// Answers without waiting, unlike runningTasks(). The two opening flags cover the time before the
// controllers exist or are fully restored.
bool AgentTeamFeature::hasOwnedIo() const
{
    return opening_ || openingChecks_ || (controller_ && controller_->hasOwnedIo()) || (verification_ && verification_->inProgress());
}

} // namespace varnel::agent_team_app
