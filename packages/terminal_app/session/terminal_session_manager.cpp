/*
 * Keeps the workspace's list of terminal tabs and takes each child from start to end. Shells and
 * command runs go through openTab, which lists the tab and waits for startEntry; attach then turns
 * the starting status into attached or failed. Starts, runs and terminations are kept in pending
 * tables keyed by id, so a second caller joins the work under way and other steps can wait for it.
 * Coroutines hold a lifetime guard across waits and recheck that the tab is still owned before
 * changing it. Preview bookkeeping lives in previews_, which calls back through the Tabs
 * interface.
 */
#include "terminal_app/session/terminal_session_manager.h"

#include "base/failures.h"
#include "core/contract/environment_not_allowed.h"
#include "core/contract/pty_unavailable.h"
#include "terminal/backend/pty_terminal_backend.h"
#include "runner/preview/serverpod_observed_backend.h"
#include "toolchain/launcher/posix_login_shell.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

#include <QFileInfo>
#include <QTimer>

namespace varnel::terminal_app {

using namespace std::chrono_literals;
using terminal::VarnelXtermSession;

// Rethrows the stored exception so that its type picks the text; types not named here get the
// general exception text. The pointer must not be null, as std::rethrow_exception requires.
QString terminalFailureMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const core::PtyUnavailable&) {
        return QStringLiteral("이 런처에 PTY spawner 가 주입되지 않았다 — 터미널을 열 수 없다 (ED-06 ②)");
    } catch (const core::EnvironmentNotAllowed& e) {
        return QStringLiteral("환경변수 `%1` 은 화이트리스트(DD-23a)에 없어 셸에 넘길 수 없습니다").arg(e.name());
    } catch (const varnel::InvalidArgumentError& e) {
        return e.message() + QStringLiteral(": ") + e.value();
    } catch (...) {
        return varnel::currentExceptionText(error);
    }
}

QString ServerReadyTimeout::text() const
{
    return QStringLiteral("서버가 120초 안에 준비되지 않았습니다");
}

// The parameter is moved from first, so the later initialisers read options_ instead. previews_
// keeps references to this object and to the clock, so clock_ has to be initialised before it.
TerminalSessionManager::TerminalSessionManager(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)),
      clock_(options_.clock ? *options_.clock : varnel::SystemClock::instance()),
      timers_(options_.timers ? *options_.timers : varnel::RealTimerSource::instance()),
      previews_(options_, *this, clock_)
{
}

TerminalSessionManager::~TerminalSessionManager()
{
    if (!closed_)
        dispose();
}

std::shared_ptr<const toolchain::LoginShell> TerminalSessionManager::hostLoginShell(QString* shellPath)
{
    auto shell = std::make_shared<toolchain::PosixLoginShell>(toolchain::LoginShell::resolve(
        toolchain::ToolchainProcessLauncher::processEnvironment(),
        [](const QString& path) { return QFileInfo(path).isFile(); }));
    if (shellPath)
        *shellPath = shell->shell();
    return shell;
}

TerminalSessionManager::EntryPtr TerminalSessionManager::find(const QString& id) const
{
    for (const auto& entry : entries_) {
        if (entry->id == id)
            return entry;
    }
    return nullptr;
}

// Turns false as soon as close() takes the tab out of the list or dispose() runs. Coroutines that
// held an entry across a wait use it to notice that the tab has gone.
bool TerminalSessionManager::owned(const EntryPtr& entry) const
{
    return !closed_ && entries_.contains(entry);
}

TerminalSessionManager::EntryPtr TerminalSessionManager::active() const
{
    // activeId_ can name a tab that is no longer listed, because close() removes the tab first and
    // picks a new active one after a wait. The last tab stands in until then.
    if (activeId_) {
        if (auto entry = find(*activeId_))
            return entry;
    }
    return entries_.isEmpty() ? nullptr : entries_.last();
}

void TerminalSessionManager::activate(const QString& id)
{
    // Returning early avoids a changed() signal when nothing changed. The id is not checked
    // against the list.
    if (activeId_ == id)
        return;
    activeId_ = id;
    notifyChanged();
}

// Besides signalling, this is where the end of a child is noticed: session signals and status
// changes lead here, and each tab's state is examined afresh.
void TerminalSessionManager::notifyChanged()
{
    if (closed_)
        return;
    for (const auto& entry : entries_) {
        previews_.tabChanged(*entry);
        // ended_ lets the previews of an ended tab be wound down once per run of its child,
        // however many notifications follow. restart() removes the id so that the next end counts
        // again.
        if (!entry->previewTarget && !entry->isRunning() && !ended_.contains(entry->id)) {
            ended_.insert(entry->id);
            // Deferred to the event loop so that ending previews, which may reach back into the
            // tab list, does not begin inside this loop. With this as context object, Qt drops the
            // call if the manager is destroyed first.
            QTimer::singleShot(0, this, [this, id = entry->id] {
                varnel::detach(previews_.endOwnedPreviews(id, defaultGrace), QStringLiteral("ending owned previews"));
            });
        }
    }
    emit changed();
}

// Searches from the newest tab, so the latest running one wins when a target has several. A tab
// still starting counts as running, and one without a run target never matches.
TerminalSessionManager::EntryPtr TerminalSessionManager::runningFor(const QString& runTargetId) const
{
    for (auto it = entries_.crbegin(); it != entries_.crend(); ++it) {
        if ((*it)->runTargetId == runTargetId && (*it)->isRunning())
            return *it;
    }
    return nullptr;
}

QList<QString> TerminalSessionManager::runningNames() const
{
    QList<QString> out;
    for (const auto& entry : entries_) {
        if (entry->isRunning())
            out.append(entry->displayLabel());
    }
    return out;
}

// The tab is listed and active before its child starts, so it can be shown as starting. Start
// failures handled in attach end up in the entry's status, not in an exception, so callers have to
// look at isFailed(). The returned entry may already have been closed during the wait.
QCoro::Task<TerminalSessionManager::EntryPtr> TerminalSessionManager::openTab(TerminalTabRequest request)
{
    auto entry = std::make_shared<TerminalSessionEntry>();
    entry->id = QStringLiteral("terminal-%1").arg(idCounter_++);
    entry->title = request.title;
    entry->kind = request.kind;
    entry->launch = std::move(request.launch);
    entry->runTargetId = request.runTargetId;
    entry->previewTarget = request.previewTarget;
    entry->reload = request.reload;
    entry->observeServer = request.observeServer;
    previews_.tabOpened(*entry);
    entries_.append(entry);
    activeId_ = entry->id;
    notifyChanged();
    co_await startEntry(entry);
    co_return entry;
}

QCoro::Task<void> TerminalSessionManager::startEntry(EntryPtr entry)
{
    // Keyed by the tab's id: ids are never reused, and a restart starts the same tab again.
    // The starter is a named local: GCC 12 destroys a capturing temporary of a co_await expression twice.
    const std::function<QCoro::Task<void>()> start = [this, entry] { return attach(entry); };
    // runTermination and terminateAll look up this table to wait for a start that is still under
    // way.
    co_await shared<void>(pendingStarts_, entry->id, start, lifetime_.guard());
}

// Without an executable the shell from the options is launched; a preview tab passes its own
// launcher instead. The arguments come from the tab's launch, so a restart builds the same request
// again.
core::PtyLaunchRequest TerminalSessionManager::requestFor(const TerminalSessionEntry& entry,
                                                          const std::optional<QString>& executable) const
{
    core::PtyLaunchRequest out;
    out.request.executable = executable.value_or(options_.shellPath);
    out.request.profile = core::SandboxProfile::humanTerminal;
    out.request.arguments = entry.launch.arguments;
    out.request.workingDirectory = entry.launch.workingDirectory;
    out.request.terminal = true;
    out.request.environment = options_.environment;
    out.request.environment.set(QStringLiteral("TERM"), QStringLiteral("xterm-256color"));
    out.request.environment.set(QStringLiteral("COLORTERM"), QStringLiteral("truecolor"));
    out.rows = 24;
    out.columns = 80;
    out.loginShell = true;
    return out;
}

// Runs the preflight, reads the scrollback setting, starts the child, wraps its backend and only
// then marks the tab attached. Each wait can outlast the manager or the tab, so both are checked
// again before the result is used.
QCoro::Task<void> TerminalSessionManager::attach(EntryPtr entry)
{
    if (options_.shellError) {
        fail(entry, *options_.shellError);
        co_return;
    }
    const varnel::LifetimeGuard alive = lifetime_.guard();
    if (entry->launch.preflight) {
        std::optional<QString> refusal;
        try {
            refusal = co_await entry->launch.preflight();
        } catch (...) {
            // A check that breaks does not block the start.
        }
        // check() leaves by an exception when the manager is gone, so it has to come before
        // owned(), which reads members.
        alive.check();
        if (!owned(entry) || !entry->isStarting())
            co_return;
        if (refusal) {
            fail(entry, *refusal);
            co_return;
        }
    }
    int lines = VarnelXtermSession::defaultMaxLines;
    // A setting that cannot be read falls back to the default line count and does not stop the
    // terminal from opening.
    if (options_.scrollbackLines) {
        try {
            lines = co_await options_.scrollbackLines();
        } catch (...) {
            lines = VarnelXtermSession::defaultMaxLines;
        }
        alive.check();
    }
    std::optional<QString> executable;
    if (entry->previewTarget)
        executable = entry->previewTarget->previewLaunchFor().executable;

    std::shared_ptr<terminal::PtyTerminalBackend> backend;
    // Errors are carried out of the handlers in an exception_ptr because C++ does not allow
    // co_await inside a catch block, and the clean-up below has to wait.
    std::exception_ptr startError;
    try {
        backend = co_await terminal::PtyTerminalBackend::start(*options_.launcher, requestFor(*entry, executable), &timers_);
    } catch (...) {
        startError = std::current_exception();
    }
    // The manager ended while the child was starting. This coroutine holds the new backend, so it
    // disposes of it before check() throws; members must not be touched here.
    if (!alive.alive()) {
        if (backend)
            co_await backend->dispose();
        alive.check();
    }
    // Has to precede the ownership test, which uses backend: after a failed start that pointer is
    // null. fail() checks ownership itself.
    if (startError) {
        fail(entry, terminalFailureMessage(startError));
        co_return;
    }
    // The tab was closed or left the starting state during the start. No session holds the child
    // yet, so it is ended here.
    if (!owned(entry) || !entry->isStarting()) {
        co_await backend->dispose();
        co_return;
    }
    entry->pid = backend->pid();

    std::shared_ptr<VarnelXtermSession> session;
    std::exception_ptr wrapError;
    try {
        // The session reads the raw backend unless output must be observed on the way. A
        // full-stack server gets a wrapper that supplies serverReady, renewed on each start, and a
        // preview gets the one from previews_.
        std::shared_ptr<terminal::VarnelTerminalBackend> reading = backend;
        if (entry->observeServer) {
            auto observed = runner::ServerpodObservedBackend::create(backend);
            entry->serverReady = observed->ready();
            reading = observed;
        } else if (entry->previewTarget) {
            reading = previews_.observedBackend(entry, backend);
        }
        session = std::make_shared<VarnelXtermSession>(reading, lines);
    } catch (...) {
        wrapError = std::current_exception();
    }
    if (wrapError) {
        co_await backend->dispose();
        alive.check();
        fail(entry, terminalFailureMessage(wrapError));
        co_return;
    }
    if (entry->launch.notice)
        session->writeNotice(*entry->launch.notice);
    // The connections are kept on the entry so that restart() and close() can cut them before
    // ending the old session.
    entry->listening = {
        connect(session.get(), &VarnelXtermSession::titleChanged, this, &TerminalSessionManager::notifyChanged),
        connect(session.get(), &VarnelXtermSession::exitCodeChanged, this, &TerminalSessionManager::notifyChanged),
    };
    // Set before notifyChanged(), which reads isRunning() from the status.
    entry->status = TerminalSessionAttached{session};
    previews_.startSourceWatch(entry);
    notifyChanged();
}

// Does nothing for a tab that was closed meanwhile. Otherwise the status changes first, so the
// notification already sees the tab as not running and, for a tab that is not a preview, winds
// down the previews it owns.
void TerminalSessionManager::fail(const EntryPtr& entry, const QString& message)
{
    if (!owned(entry))
        return;
    entry->status = TerminalSessionFailed{message};
    previews_.tabFailed(*entry, message);
    notifyChanged();
}

QCoro::Task<TerminalSessionManager::EntryPtr> TerminalSessionManager::openShell()
{
    TerminalTabRequest request;
    request.kind = TerminalSessionKind::shell;
    // Numbers keep rising and are not given back: after shell 3 is closed the next one is still
    // shell 4.
    request.title = QStringLiteral("셸 %1").arg(++shellCounter_);
    request.launch.workingDirectory = options_.workspacePath;
    auto opening = openTab(std::move(request));
    EntryPtr result;
    result = co_await std::move(opening);
    co_return result;
}

QCoro::Task<TerminalSessionManager::EntryPtr> TerminalSessionManager::openCommand(QString command, QString title, bool observeServer,
                                                                                TerminalPreflight preflight,
                                                                                std::optional<QString> runTargetId,
                                                                                QString workingDirectory)
{
    TerminalTabRequest request;
    request.kind = TerminalSessionKind::run;
    request.title = title;
    // Without a configured shell the command is handed over as "-i -c command", so it is still
    // parsed by the shell.
    request.launch.arguments = options_.shell ? options_.shell->commandArguments(command)
                                              : QList<QString>{QStringLiteral("-i"), QStringLiteral("-c"), command};
    // For "make" in "/srv" the terminal first shows "▶ make  (/srv)".
    request.launch.notice = QStringLiteral("▶ ") + command + QStringLiteral("  (") + workingDirectory + u')';
    request.launch.preflight = std::move(preflight);
    request.launch.workingDirectory = workingDirectory;
    request.runTargetId = runTargetId;
    request.observeServer = observeServer;
    auto opening = openTab(std::move(request));
    EntryPtr result;
    result = co_await std::move(opening);
    co_return result;
}

// Previewable targets go to the preview runs without a parent. Others are keyed by target id, so
// two calls for the same target at once wait for one run and get the same tab.
QCoro::Task<TerminalSessionManager::EntryPtr> TerminalSessionManager::runTarget(RunTarget target, QList<RunTarget> allTargets,
                                                                              TerminalPreflight preflight)
{
    if (target.isPreviewable()) {
        auto opening = openPreview(target, std::nullopt, preflight);
        EntryPtr result;
        result = co_await std::move(opening);
        co_return result;
    }
    if (closed_)
        throw varnel::StateError(QStringLiteral("워크스페이스가 닫혔습니다"));
    const std::function<QCoro::Task<EntryPtr>()> start = [this, target, allTargets, preflight] {
        return runTargetSteps(target, allTargets, preflight);
    };
    const QString key = target.id();
    EntryPtr result;
    result = co_await shared<EntryPtr>(pendingRuns_, key, start, lifetime_.guard());
    co_return result;
}

QCoro::Task<TerminalSessionManager::EntryPtr> TerminalSessionManager::runTargetSteps(RunTarget target, QList<RunTarget> allTargets,
                                                                                   TerminalPreflight preflight)
{
    const varnel::LifetimeGuard alive = lifetime_.guard();
    EntryPtr entry = runningFor(target.id());
    // Remembers whether this call opened the tab, because a failure further down may only end a
    // tab that it started itself.
    const bool opened = !entry;
    // "exec" makes the shell replace itself with the command, so the tab's child is the command
    // and not a shell waiting for it.
    if (opened) {
        // Arguments are named locals: GCC 12 destroys non-trivial temporaries of a co_await operand twice.
        const QString command = QStringLiteral("exec ") + target.command;
        const QString title = target.label();
        const std::optional<QString> runTargetId = target.id();
        auto opening = openCommand(command, title, target.kind == RunTargetKind::serverpodStack, preflight, runTargetId,
                                   target.directory);
        entry = co_await std::move(opening);
        alive.check();
    }
    activate(entry->id);
    // A failed start is returned, not thrown; the reason is in the tab's status. Only a full-stack
    // target has further steps.
    if (entry->isFailed() || target.kind != RunTargetKind::serverpodStack)
        co_return entry;

    std::exception_ptr error;
    try {
        co_await awaitServerReady(entry);
        alive.check();
        // The tab may have been closed, ended or asked to stop during the wait. terminating_
        // catches a stop still in progress, when the child can still look alive.
        if (!owned(entry) || !entry->isRunning() || terminating_.contains(entry->id))
            throw varnel::StateError(QStringLiteral("풀스택 실행이 취소되었습니다"));
        const QList<RunTarget> companions = target.companionTargets(allTargets);
        const std::optional<QString> parent = target.id();
        // Companions open one after another, and the first failure skips the rest and becomes the
        // error of the whole run. The parent id ties each preview to this stack.
        for (const RunTarget& companion : companions) {
            auto opening = openPreview(companion, parent);
            EntryPtr preview = co_await std::move(opening);
            alive.check();
            if (const auto* failed = std::get_if<TerminalSessionFailed>(&preview->status))
                throw varnel::StateError(failed->message);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!error)
        co_return entry;
    // A tab that was already running before this call is left running and just gets the notice.
    // The notice is written after the termination has finished.
    if (opened && alive.alive())
        co_await terminate(entry->id);
    // entry is a shared pointer held by this coroutine, so this works even when the manager is
    // gone.
    if (auto* session = entry->session())
        session->writeNotice(QStringLiteral("실행 준비 실패: ") + varnel::currentExceptionText(error));
    std::rethrow_exception(error);
}

QCoro::Task<void> TerminalSessionManager::awaitServerReady(EntryPtr entry)
{
    // Empty when the child never got as far as being attached with server observation.
    if (!entry->serverReady)
        throw varnel::StateError(QStringLiteral("풀스택 실행이 취소되었습니다"));
    // Whichever comes first: the ready line (or the server's end), or the time-out.
    varnel::Completer<> settled;
    auto timedOut = std::make_shared<bool>(false);
    // The lambdas take parameters and capture nothing: parameters are stored in the coroutine
    // frame, while captures would vanish with the temporary lambda at the end of the statement.
    varnel::detach([](varnel::Completer<> ready, varnel::Completer<> settled) -> QCoro::Task<void> {
        try {
            co_await ready.future();
            settled.complete();
        } catch (...) {
            settled.fail(std::current_exception());
        }
    }(*entry->serverReady, settled), QStringLiteral("server readiness"));
    varnel::detach([](varnel::TimerSource& timers, varnel::Completer<> settled, std::shared_ptr<bool> timedOut) -> QCoro::Task<void> {
        co_await timers.sleep(serverReadyTimeout);
        // The sleep is not cancelled when the server settles first, so it wakes later and must
        // leave the finished completer alone.
        if (!settled.isCompleted()) {
            *timedOut = true;
            settled.fail(std::make_exception_ptr(ServerReadyTimeout()));
        }
    }(timers_, settled, timedOut), QStringLiteral("server readiness time-out"));
    co_await settled.future();
}

// Calls for the same tab share one termination, which keeps the grace period of the call that
// began it.
QCoro::Task<void> TerminalSessionManager::terminate(QString id, std::chrono::milliseconds grace)
{
    const std::function<QCoro::Task<void>()> start = [this, id, grace] { return runTermination(id, grace); };
    co_await shared<void>(pendingTerminations_, id, start, lifetime_.guard());
}

// Ends the owned previews, then the tab's child. The tab stays in the list, so it can be
// restarted; an unknown id is ignored.
QCoro::Task<void> TerminalSessionManager::runTermination(QString id, std::chrono::milliseconds grace)
{
    EntryPtr entry = find(id);
    if (!entry || terminating_.contains(id))
        co_return;
    terminating_.insert(id);
    const varnel::LifetimeGuard alive = lifetime_.guard();
    std::exception_ptr error;
    try {
        co_await previews_.endOwnedPreviews(id, grace);
        alive.check();
        // A starting tab has no session to end yet. Waiting for the start makes its child
        // reachable below; if the start failed, nothing is left to end.
        if (auto start = pendingStarts_.value(id))
            co_await start->done.future();
        if (const auto* attached = std::get_if<TerminalSessionAttached>(&entry->status)) {
            // The copy keeps the session alive across the wait even if the entry's status is
            // replaced.
            auto session = attached->session;
            co_await session->terminate(grace);
        }
    } catch (...) {
        error = std::current_exception();
    }
    // Runs after errors too; an id left behind would make later terminations of this tab return at
    // once.
    if (alive.alive())
        terminating_.remove(id);
    if (error)
        std::rethrow_exception(error);
}

QCoro::Task<void> TerminalSessionManager::stopRun(QString id)
{
    EntryPtr entry = find(id);
    QString target = id;
    if (entry) {
        // Stopping a companion preview stops the stack that owns it: if terminal-4 belongs to
        // terminal-3, terminal-3 is terminated and its previews go with it. An owner that is no
        // longer listed is ignored.
        if (const std::optional<QString> owner = previews_.currentOwnerOf(*entry); owner && find(*owner))
            target = *owner;
    }
    const varnel::LifetimeGuard alive = lifetime_.guard();
    co_await terminate(target);
    alive.check();
    if (entry && entry->runTargetId) {
        // Waits until a run of this tab's target has finished unwinding. Its error is dropped here
        // because it reaches the callers of runTarget.
        if (auto run = pendingRuns_.value(*entry->runTargetId)) {
            try {
                co_await run->done.future();
            } catch (...) {
            }
        }
    }
}

// Takes the pointer by value so that the session outlives both waits, even after the entry has let
// go of it.
QCoro::Task<void> TerminalSessionManager::endSession(std::shared_ptr<VarnelXtermSession> session)
{
    co_await session->terminate(defaultGrace);
    co_await session->dispose();
}

// Reuses the tab with its id and launch. Returns false for an unknown tab, one already starting,
// or one closed during the waits; true means a new start was made, not that it succeeded.
QCoro::Task<bool> TerminalSessionManager::restart(QString id)
{
    EntryPtr entry = find(id);
    if (!entry || entry->isStarting())
        co_return false;
    std::shared_ptr<VarnelXtermSession> session;
    if (const auto* attached = std::get_if<TerminalSessionAttached>(&entry->status))
        session = attached->session;
    const varnel::LifetimeGuard alive = lifetime_.guard();
    co_await previews_.endOwnedPreviews(id, defaultGrace);
    alive.check();
    if (session) {
        // Comes before the session ends, so the old child's exit no longer triggers
        // notifyChanged().
        entry->stopListening();
        co_await endSession(session);
        alive.check();
    }
    if (!owned(entry))
        co_return false;
    entry->status = TerminalSessionStarting{};
    // Cleared only once the status is starting. Any earlier, a notification could see the old
    // child as ended and mark the tab again.
    ended_.remove(id);
    previews_.tabRestarting(*entry);
    activeId_ = id;
    notifyChanged();
    co_await startEntry(entry);
    co_return true;
}

QCoro::Task<void> TerminalSessionManager::close(QString id)
{
    const auto index = entries_.indexOf(find(id));
    if (index < 0)
        co_return;
    // Taken out before the first wait, so owned() is already false for a start under way and
    // attach() disposes of its own child.
    EntryPtr entry = entries_.takeAt(index);
    entry->disposeSourceWatch();
    const varnel::LifetimeGuard alive = lifetime_.guard();
    co_await previews_.endOwnedPreviews(id, defaultGrace);
    alive.check();
    previews_.tabClosed(*entry);
    if (activeId_ == id) {
        if (entries_.isEmpty())
            activeId_.reset();
        else
            activeId_ = entries_.at(std::min(index, entries_.size() - 1))->id;
    }
    notifyChanged();
    // The child is ended after the notification, so the tab disappears without waiting out the
    // grace period.
    if (const auto* attached = std::get_if<TerminalSessionAttached>(&entry->status)) {
        auto session = attached->session;
        entry->stopListening();
        co_await endSession(session);
    }
}

// Ends the children but keeps the tabs listed; dispose() is a separate step. Errors of single tabs
// are swallowed so that the others are still waited for.
QCoro::Task<void> TerminalSessionManager::terminateAll()
{
    ++generation_;
    const varnel::LifetimeGuard alive = lifetime_.guard();
    for (const auto& start : pendingStarts_.values()) {
        try {
            co_await start->done.future();
        } catch (...) {
        }
    }
    alive.check();
    std::vector<QCoro::Task<void>> terminations;
    // QCoro tasks begin running when created, so the terminations overlap and the wait is not the
    // sum of the grace periods. The loop uses a copy because entries_ may change meanwhile.
    for (const auto& entry : QList<EntryPtr>(entries_))
        terminations.push_back(terminate(entry->id, workspaceCloseGrace));
    for (auto& termination : terminations) {
        try {
            co_await std::move(termination);
        } catch (...) {
        }
    }
    alive.check();
    co_await previews_.awaitPendingOpens();
}

void TerminalSessionManager::dispose()
{
    // Set first, so that owned() turns false and notifyChanged() goes silent while the tabs are
    // taken down.
    closed_ = true;
    for (const auto& entry : std::exchange(entries_, {})) {
        entry->disposeSourceWatch();
        if (const auto* attached = std::get_if<TerminalSessionAttached>(&entry->status)) {
            entry->stopListening();
            // Disposal is not waited for; the parameter keeps the session alive until it is done.
            // For an end with a grace period, terminateAll() has to finish first.
            varnel::detach([](std::shared_ptr<VarnelXtermSession> session) -> QCoro::Task<void> {
                co_await session->dispose();
            }(attached->session), QStringLiteral("terminal session disposal"));
        }
    }
}

QCoro::Task<TerminalSessionManager::EntryPtr> TerminalSessionManager::openPreview(RunTarget target,
                                                                                std::optional<QString> parentRunTargetId,
                                                                                TerminalPreflight preflight)
{
    return previews_.openPreview(std::move(target), std::move(parentRunTargetId), std::move(preflight));
}

PreviewRunState TerminalSessionManager::previewStateFor(const QString& previewRunId) const
{
    return previews_.stateFor(previewRunId);
}

TerminalSessionManager::EntryPtr TerminalSessionManager::ownerEntryFor(const QString& id) const
{
    return previews_.ownerEntryFor(id);
}

} // namespace varnel::terminal_app
