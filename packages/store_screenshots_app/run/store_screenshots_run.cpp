/*
 * Runs one coding-tool session at a time and replaces it without letting the old one disturb the
 * new. Both start and allowAndResume mark the run as starting, await shutdown, then call open,
 * which checks trust, makes a sandbox and launches the terminal. Two counters tell stale work
 * apart: generation_ for launches and session exits, pollRound_ for the polling loop. A
 * LifetimeGuard taken before an await tells the resumed coroutine whether this object still
 * exists, so it is checked before members are used again.
 */
#include "store_screenshots_app/run/store_screenshots_run.h"

#include "store_screenshots_app/run/store_screenshots_prompt.h"
#include "store_screenshots_app/setup/cli_runner.h"
#include "store_screenshots_app/setup/embedded_sessions.h"
#include "terminal/backend/pty_terminal_backend.h"

#include <QDir>
#include <QFileInfo>

namespace varnel::store_screenshots_app {

namespace {

// The sandbox is taken by value so that the coroutine keeps it alive when the call is detached.
// Failures are swallowed because this is cleanup and must not replace the outcome its caller
// reports.
QCoro::Task<void> closeSandboxQuietly(std::shared_ptr<BuilderSandbox> sandbox)
{
    try {
        co_await sandbox->close();
    } catch (...) {
    }
}

// The results folder may be named after the app only when the name cannot leave "store-assets".
bool isPlainSegment(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QStringLiteral(".") &&
           name != QStringLiteral("..");
}

core::PtyLaunchRequest runRequest(const QString& executable, const QList<QString>& arguments, const QString& projectRoot)
{
    core::ProcessLaunchRequest request{.executable = executable,
                                       .profile = core::SandboxProfile::agent,
                                       .arguments = arguments,
                                       .workingDirectory = projectRoot,
                                       .terminal = true};
    request.environment.set(QStringLiteral("TERM"), QStringLiteral("xterm-256color"));
    request.environment.set(QStringLiteral("COLORTERM"), QStringLiteral("truecolor"));
    request.environment.set(QStringLiteral("CLICOLOR"), QStringLiteral("1"));
    request.environment.set(QStringLiteral("CLICOLOR_FORCE"), QStringLiteral("1"));
    request.environment.set(QStringLiteral("FORCE_COLOR"), QStringLiteral("3"));
    return core::PtyLaunchRequest{.request = std::move(request), .rows = 40, .columns = 120, .loginShell = false};
}

} // namespace

QString StoreScreenshotsRun::untrustedMessage()
{
    return QStringLiteral("이 저장소를 신뢰하지 않아 Claude Code 세션을 시작하지 않았어요. 스토어 스크린샷은 Claude 가 파일을 만들고 명령을 "
                          "실행해야 해서 제한 모드로는 할 수 없어요. 설정 › 저장소 신뢰에서 이 저장소를 신뢰한 뒤 다시 시도해 주세요.");
}

StoreScreenshotsRun::StoreScreenshotsRun(Options options, QObject* parent) : QObject(parent), options_(std::move(options))
{
    // The clock is settled first because the default sandbox factory below captures its pointer,
    // and not this object.
    if (!options_.clock)
        options_.clock = &varnel::SystemClock::instance();
    if (!options_.timers)
        options_.timers = &varnel::RealTimerSource::instance();
    if (!options_.sandbox) {
        const varnel::Clock* clock = options_.clock;
        options_.sandbox = [clock](QList<QString> extraHosts) { return storeScreenshotsSandbox(std::move(extraHosts), clock); };
    }
    if (!options_.sessionId)
        options_.sessionId = [] { return newClaudeSessionId(); };
}

StoreScreenshotsRun::~StoreScreenshotsRun()
{
    // Comes first so that coroutines still suspended find their guard dead on resuming and leave
    // the members alone. A destructor cannot await, hence the detached disposals.
    lifetime_.end();
    for (const Session& session : std::as_const(retired_))
        varnel::detach(disposeSession(session), QStringLiteral("coding-tool session disposal"));
    if (session_)
        varnel::detach(disposeSession(session_), QStringLiteral("coding-tool session disposal"));
    if (sandbox_)
        varnel::detach(closeSandboxQuietly(sandbox_), QStringLiteral("store-screenshots sandbox closing"));
}

QCoro::Task<void> StoreScreenshotsRun::start(QString executable, QString model, QString projectRoot, StoreScreenshotsRequest request)
{
    if (closed_ || starting_)
        co_return;
    const varnel::LifetimeGuard guard = lifetime_.guard();
    // Published before the old session is shut down, so a second press meanwhile is ignored.
    setStarting(true);
    co_await shutdown();
    if (!guard.alive() || closed_)
        co_return;
    // A new id starts a new conversation; allowAndResume keeps this one, and relaunches from
    // pending_ with the same executable, model and folder.
    sessionId_ = options_.sessionId();
    pending_ = PendingLaunch{executable, model, projectRoot, request};
    if (request_ != request) {
        request_ = request;
        emit requestChanged();
    }
    if (projectRoot_ != projectRoot) {
        projectRoot_ = projectRoot;
        emit projectRootChanged();
    }
    co_await open(storeScreenshotsPrompt(request), false);
}

QCoro::Task<void> StoreScreenshotsRun::allowAndResume(QList<QString> hosts)
{
    if (closed_ || starting_ || hosts.isEmpty() || !pending_)
        co_return;
    const varnel::LifetimeGuard guard = lifetime_.guard();
    // The prompt names the hosts in added, while the next sandbox admits allowedHosts_. If a is
    // already allowed, a call with a, a, b names a and b but appends only b.
    QList<QString> added;
    for (const QString& host : hosts) {
        if (!added.contains(host))
            added.append(host);
        if (!allowedHosts_.contains(host))
            allowedHosts_.append(host);
    }
    emit allowedHostsChanged();
    setStarting(true);
    co_await shutdown();
    if (!guard.alive() || closed_)
        co_return;
    co_await open(storeScreenshotsResumePrompt(added), true);
}

QCoro::Task<void> StoreScreenshotsRun::open(QString prompt, bool resume)
{
    if (!pending_)
        co_return;
    const varnel::LifetimeGuard guard = lifetime_.guard();
    // shutdown advances the same counter, which is how this attempt learns at its next check that
    // it was overtaken.
    const quint64 attempt = generation_.next();
    setStarting(true);
    setError(std::nullopt);
    setBlockedHosts({});
    const PendingLaunch launch = *pending_;

    // Any doubt about the repository, a failed look-up included, means no session.
    core::LaunchPosture posture = core::RestrictedLaunch{{}, launch.projectRoot};
    // A throw leaves posture at the restricted value it began with, and the check further down
    // turns that into untrustedMessage.
    try {
        const workspace::LocatedRepository located = options_.resolver.locate(launch.projectRoot);
        QCoro::Task<core::LaunchPosture> resolving = core::resolveLaunchPosture(located.directory, located.key, options_.trustOf);
        posture = co_await std::move(resolving);
    } catch (...) {
    }
    if (!guard.alive() || closed_)
        co_return;
    if (!generation_.isCurrent(attempt)) {
        setStarting(false);
        co_return;
    }
    if (!std::holds_alternative<core::TrustedLaunch>(posture)) {
        setError(untrustedMessage());
        setStarting(false);
        co_return;
    }

    Sandbox sandbox;
    std::optional<QString> failure;
    try {
        sandbox = options_.sandbox(allowedHosts_);
        // Published before the launch is awaited, so that a shutdown in the meantime can take the
        // sandbox and close it.
        sandbox_ = sandbox;
        // Stamped before the launch so that hosts refused while the tool starts up are counted
        // too.
        startedAt_ = options_.clock->now();
        const QList<QString> arguments =
            storeScreenshotsClaudeArguments(launch.request.extraDirectories, launch.model, prompt, resume, sessionId_);
        core::PtyLaunchRequest request = runRequest(launch.executable, arguments, launch.projectRoot);
        std::shared_ptr<terminal::PtyTerminalBackend> backend;
        backend = co_await terminal::PtyTerminalBackend::start(*sandbox->launcher(), std::move(request), options_.timers);
        // Once the object is gone only locals may be used, and the new backend has no session to
        // own it yet, so it has to be disposed of here.
        if (!guard.alive()) {
            varnel::detach(backend->dispose(), QStringLiteral("coding-tool terminal disposal"));
            varnel::detach(closeSandboxQuietly(sandbox), QStringLiteral("store-screenshots sandbox closing"));
            co_return;
        }
        if (closed_ || !generation_.isCurrent(attempt)) {
            varnel::detach(backend->dispose(), QStringLiteral("coding-tool terminal disposal"));
            forgetIfCurrent(sandbox);
            co_await closeSandboxQuietly(sandbox);
            if (guard.alive() && !closed_)
                setStarting(false);
            co_return;
        }
        Session session = sessionOver(std::move(backend));
        // The replaced session outlives the swap, so a raw pointer obtained from session() still
        // points to a live object while sessionChanged is delivered.
        if (session_)
            retire(session_);
        session_ = session;
        emit sessionChanged();
        setRunning(true);
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(session.get(), &terminal::VarnelXtermSession::exitCodeChanged, this, [this, connection, attempt, sandbox] {
            QObject::disconnect(*connection);
            if (generation_.isCurrent(attempt))
                onExit(sandbox);
        });
        startPolling();
    } catch (...) {
        // C++ does not allow co_await inside a catch handler, so the text is carried out and the
        // sandbox is closed after the block.
        failure = shownFailureText(std::current_exception());
    }
    if (!guard.alive())
        co_return;
    if (failure) {
        if (sandbox) {
            forgetIfCurrent(sandbox);
            co_await closeSandboxQuietly(sandbox);
            if (!guard.alive())
                co_return;
        }
        if (!closed_)
            setError(QStringLiteral("Claude Code 를 시작하지 못했어요. ") + *failure);
    }
    if (!closed_)
        setStarting(false);
}

QCoro::Task<void> StoreScreenshotsRun::shutdown()
{
    const varnel::LifetimeGuard guard = lifetime_.guard();
    // Makes the exit of the session terminated below stale, so onExit does not run for it; this
    // method clears running_ and closes the sandbox itself.
    generation_.next();
    stopPolling();
    const Session session = session_;
    // Taken out of the member before the await, so that no other path finds it there, but closed
    // only after the session has ended: the tool keeps its proxy during the grace period.
    const Sandbox sandbox = std::exchange(sandbox_, nullptr);
    if (session && session->isRunning()) {
        try {
            co_await session->terminate(stopGrace);
        } catch (...) {
        }
        if (!guard.alive())
            co_return;
    }
    setRunning(false);
    if (sandbox)
        co_await closeSandboxQuietly(sandbox);
}

void StoreScreenshotsRun::onExit(const Sandbox& sandbox)
{
    // Must come before sandbox_ is forgotten. It picks up refusals since the last poll, and the
    // list then stays readable until the next open clears it.
    refreshBlockedHosts();
    stopPolling();
    setRunning(false);
    forgetIfCurrent(sandbox);
    varnel::detach(closeSandboxQuietly(sandbox), QStringLiteral("store-screenshots sandbox closing"));
}

QCoro::Task<void> StoreScreenshotsRun::stop()
{
    if (closed_ || !session_ || !session_->isRunning())
        co_return;
    // The copy keeps the session alive across the await. The generation is not advanced here, so
    // onExit does the remaining work.
    const Session session = session_;
    co_await session->terminate(stopGrace);
}

QCoro::Task<void> StoreScreenshotsRun::close()
{
    if (closed_)
        co_return;
    const varnel::LifetimeGuard guard = lifetime_.guard();
    // Set before the first await so that a launch suspended in open sees it on resuming and gives
    // up.
    closed_ = true;
    co_await shutdown();
    if (!guard.alive())
        co_return;
    QList<Session> sessions = std::exchange(retired_, {});
    if (session_)
        sessions.append(session_);
    for (const Session& session : sessions)
        co_await disposeSession(session);
}

void StoreScreenshotsRun::refreshBlockedHosts()
{
    if (!sandbox_ || !startedAt_)
        return;
    setBlockedHosts(sandbox_->blockedHostsSince(*startedAt_));
}

std::optional<QString> StoreScreenshotsRun::resultsFolder() const
{
    if (!request_ || !projectRoot_)
        return std::nullopt;
    const QString assets = QDir(*projectRoot_).filePath(QStringLiteral("store-assets"));
    QList<QString> candidates;
    // A name such as "a/b" or ".." is not tried as a folder, and the lookup goes straight to
    // "store-assets".
    if (isPlainSegment(request_->appName))
        candidates.append(QDir(assets).filePath(request_->appName));
    candidates.append(assets);
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    return std::nullopt;
}

void StoreScreenshotsRun::startPolling()
{
    const quint64 round = pollRound_.next();
    varnel::detach(poll(round), QStringLiteral("store-screenshots refused-host poll"));
}

void StoreScreenshotsRun::stopPolling() { pollRound_.next(); }

QCoro::Task<void> StoreScreenshotsRun::poll(quint64 round)
{
    const varnel::LifetimeGuard guard = lifetime_.guard();
    varnel::TimerSource* timers = options_.timers;
    const std::chrono::milliseconds interval = options_.pollInterval;
    while (true) {
        co_await timers->sleep(interval);
        // Stopping only advances pollRound_, so a sleeping loop lingers until its current sleep
        // ends and then leaves without reading the sandbox.
        if (!guard.alive() || !pollRound_.isCurrent(round))
            co_return;
        refreshBlockedHosts();
    }
}

void StoreScreenshotsRun::retire(Session session)
{
    retired_.append(std::move(session));
    // With A and B retired, adding C makes three, so A, the oldest, is disposed of while B and C
    // stay.
    while (retired_.size() > keptRetiredSessions)
        varnel::detach(disposeSession(retired_.takeFirst()), QStringLiteral("coding-tool session disposal"));
}

void StoreScreenshotsRun::forgetIfCurrent(const Sandbox& sandbox)
{
    // shutdown may already have emptied sandbox_, or a newer launch may have put its own there,
    // which must not be dropped.
    if (sandbox_ == sandbox)
        sandbox_.reset();
}

void StoreScreenshotsRun::setRunning(bool running)
{
    if (running_ == running)
        return;
    running_ = running;
    emit runningChanged();
}

void StoreScreenshotsRun::setStarting(bool starting)
{
    if (starting_ == starting)
        return;
    starting_ = starting;
    emit startingChanged();
}

void StoreScreenshotsRun::setError(std::optional<QString> error)
{
    if (error_ == error)
        return;
    error_ = std::move(error);
    emit errorChanged();
}

void StoreScreenshotsRun::setBlockedHosts(QList<QString> hosts)
{
    if (blockedHosts_ == hosts)
        return;
    blockedHosts_ = std::move(hosts);
    emit blockedHostsChanged();
}

} // namespace varnel::store_screenshots_app
