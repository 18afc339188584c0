/*
 * Runs web previews as terminal tabs and keeps, for each preview run id, the state shown, the
 * current tab and the server tab that owns it. openPreview() joins a start under way, activates a
 * running tab, restarts an ended companion or starts afresh. observedBackend() then turns the
 * tool's output into state changes. Source changes pass through reflect(), which signals the tool
 * or holds the change until reloadObserved() sees the reload end. The tab methods keep the maps in
 * step as tabs open, restart, fail and close.
 */
#include "terminal_app/session/preview_runs.h"

#include "base/async.h"
#include "base/failures.h"
#include "runner/preview/preview_observed_backend.h"

#include <QTimer>

namespace varnel::terminal_app {

using namespace std::chrono_literals;
using runner::PreviewEnded;
using runner::PreviewFailed;
using runner::PreviewIdle;
using runner::PreviewShowing;
using runner::PreviewWaiting;

PreviewRuns::PreviewRuns(Options options, Tabs& tabs, varnel::Clock& clock)
    : options_(std::move(options)), tabs_(tabs), clock_(clock)
{
}

PreviewRunState PreviewRuns::stateFor(const QString& previewRunId) const
{
    // A run with no entry reads as idle, and asking does not create one.
    return states_.value(previewRunId, PreviewIdle{});
}

bool PreviewRuns::isCurrentSession(const TerminalSessionEntry& entry) const
{
    // An older tab of a run stops being current once sessions_ names a newer one: with "t2"
    // recorded, "t1" gives false.
    return entry.previewTarget && sessions_.value(entry.previewTarget->previewRunId()) == entry.id;
}

bool PreviewRuns::isOwnedRunning(const EntryPtr& entry) const
{
    return tabs_.owned(entry) && entry->isRunning();
}

void PreviewRuns::setState(const QString& run, PreviewRunState state)
{
    // Stored before the notice, so a listener that calls stateFor() sees the new value. The tab
    // methods below write states_ directly and send no notice themselves.
    states_.insert(run, std::move(state));
    tabs_.notifyChanged();
}

std::optional<QString> PreviewRuns::currentOwnerOf(const TerminalSessionEntry& entry) const
{
    if (!isCurrentSession(entry))
        return std::nullopt;
    const QString run = entry.previewTarget->previewRunId();
    return owners_.contains(run) ? std::optional<QString>(owners_.value(run)) : std::nullopt;
}

PreviewRuns::EntryPtr PreviewRuns::ownerEntryFor(const QString& id) const
{
    EntryPtr entry = tabs_.find(id);
    if (!entry)
        return nullptr;
    // The current tab follows owners_, which can change while it lives; an older tab keeps the
    // owner recorded on itself. Without an owner, or when the owner's tab is gone, the entry
    // stands for itself.
    const std::optional<QString> ownerId = isCurrentSession(*entry) ? currentOwnerOf(*entry) : entry->ownerId;
    if (ownerId) {
        if (EntryPtr owner = tabs_.find(*ownerId))
            return owner;
    }
    return entry;
}

QCoro::Task<PreviewRuns::EntryPtr> PreviewRuns::openPreview(RunTarget target, std::optional<QString> parentRunTargetId,
                                                             TerminalPreflight preflight)
{
    // The checks run before any wait, and the order after them matters: owner, start under way,
    // running tab, ended companion, new start.
    const QString run = target.previewRunId();
    if (!target.isPreviewable())
        throw varnel::InvalidArgumentError(QStringLiteral("kind"), toString(target.kind), QStringLiteral("Not a previewed target"));
    if (tabs_.isClosed())
        throw varnel::StateError(QStringLiteral("워크스페이스가 닫혔습니다"));
    if (!target.supportsWeb) {
        const QString message = QStringLiteral("이 Flutter 앱에 web 실행 대상이 없습니다");
        // The reason goes into the state as well as the exception, so it can be shown as a failed
        // preview.
        setState(run, PreviewFailed{message});
        throw varnel::StateError(message);
    }
    std::optional<QString> ownerId;
    if (parentRunTargetId) {
        EntryPtr owner = tabs_.runningFor(*parentRunTargetId);
        // An owner must be a running server tab that has reported ready and is not being
        // terminated; a preview cannot own another preview.
        if (!owner || owner->previewTarget || !owner->serverReady || tabs_.isTerminating(owner->id))
            throw varnel::StateError(QStringLiteral("동반 앱의 서버가 실행 중이 아닙니다"));
        // A run has one owner at a time. The same owner may ask again, but another must wait until
        // endOwnedPreviews() or tabClosed() drops the link.
        if (owners_.contains(run) && owners_.value(run) != owner->id)
            throw varnel::StateError(QStringLiteral("이 프런트는 다른 풀스택 실행에 연결되어 있습니다"));
        // Recorded before looking for a start under way, so tabOpened() can still copy this owner
        // onto the tab that start opens.
        owners_.insert(run, owner->id);
        ownerId = owner->id;
        if (EntryPtr current = tabs_.find(sessions_.value(run)); current && current->isRunning())
            current->ownerId = owner->id;
    }
    // The local pointer keeps the shared work alive: its entry leaves the table before the waiting
    // callers resume.
    if (auto pending = pendingPreviews_.value(run)) {
        co_await pending->done.future();
        if (pending->error)
            std::rethrow_exception(pending->error);
        EntryPtr copy = pending->value;
        co_return copy;
    }
    if (EntryPtr running = tabs_.runningFor(run)) {
        tabs_.activate(running->id);
        co_return running;
    }
    if (ownerId) {
        const QList<EntryPtr> entries = tabs_.entries();
        // Searches from the end of the list for an ended tab of this run under the same owner, to
        // restart it in place instead of opening another tab.
        for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
            const EntryPtr& candidate = *it;
            if (candidate->runTargetId == run && !candidate->isRunning() && candidate->ownerId == ownerId) {
                // The old tab must be current again before it restarts, or its address and reload
                // events would be ignored.
                sessions_.insert(run, candidate->id);
                const std::function<QCoro::Task<EntryPtr>()> start = [this, candidate] { return restartCompanion(candidate); };
                EntryPtr result;
                result = co_await shared<EntryPtr>(pendingPreviews_, run, start, lifetime_.guard());
                co_return result;
            }
        }
    }
    const std::function<QCoro::Task<EntryPtr>()> start = [this, target, preflight] { return startPreview(target, preflight); };
    EntryPtr result;
    result = co_await shared<EntryPtr>(pendingPreviews_, run, start, lifetime_.guard());
    co_return result;
}

QCoro::Task<PreviewRuns::EntryPtr> PreviewRuns::restartCompanion(EntryPtr entry)
{
    // The restart is named and its answer assigned: with this compiler an awaited temporary in a
    // condition left this frame undeleted once the restart finished.
    auto restarting = tabs_.restart(entry->id);
    bool restarted = false;
    restarted = co_await std::move(restarting);
    // Turned into an exception so that shared() passes the same failure to each caller waiting for
    // this run.
    if (!restarted)
        throw varnel::StateError(QStringLiteral("동반 앱 재실행이 취소되었습니다"));
    co_return entry;
}

QCoro::Task<PreviewRuns::EntryPtr> PreviewRuns::startPreview(RunTarget target, TerminalPreflight preflight)
{
    // Remembered before the first wait, to notice below whether the tabs have moved on to another
    // generation meanwhile.
    const quint64 generation = tabs_.generation();
    const QString run = target.previewRunId();
    // Unlinks the older tab first, so its late output or exit cannot replace the waiting state.
    sessions_.remove(run);
    setState(run, PreviewWaiting{});
    std::shared_ptr<PreviewReloadChannel> reload;
    // Without a channel the preview still runs, but it is marked as not reloadable and gets no
    // source watch.
    if (target.kind == RunTargetKind::flutterApp && options_.reloadChannels)
        reload = options_.reloadChannels(run);

    std::exception_ptr error;
    EntryPtr entry;
    try {
        runner::PreviewLaunch launch;
        // jaspr's launch is awaited because its launcher is asynchronous. Flutter's is built at
        // once: preview arguments, then "--pid-file" and its path if there is a channel.
        if (target.kind == RunTargetKind::jasprWeb)
            launch = co_await options_.jasprLaunch(target);
        else
            launch = target.previewLaunchFor(target.previewArguments() + (reload ? reload->arguments() : QList<QString>{}));
        if (tabs_.isClosed() || tabs_.generation() != generation)
            throw varnel::StateError(QStringLiteral("프런트 실행이 취소되었습니다"));
        TerminalTabRequest request;
        request.kind = TerminalSessionKind::run;
        request.title = QStringLiteral("프리뷰: ") + target.name;
        request.launch.arguments = launch.arguments;
        request.launch.notice = QStringLiteral("▶ ") + launch.executable + u' ' + launch.arguments.join(u' ')
            + QStringLiteral("  (") + target.directory + u')';
        request.launch.preflight = preflight;
        request.launch.workingDirectory = target.directory;
        // The preview id serves as the tab's run id, which is what runningFor(run) and the search
        // for ended companions look up.
        request.runTargetId = run;
        request.previewTarget = target;
        request.reload = reload;
        auto opening = tabs_.openTab(std::move(request));
        entry = co_await std::move(opening);
    } catch (...) {
        error = std::current_exception();
    }
    if (!error)
        co_return entry;
    // The failure is shown and then rethrown for the caller; once the tabs are closed the state is
    // left alone.
    if (!tabs_.isClosed())
        setState(run, PreviewFailed{varnel::currentExceptionText(error)});
    std::rethrow_exception(error);
}

void PreviewRuns::tabOpened(TerminalSessionEntry& entry)
{
    if (!entry.previewTarget)
        return;
    const QString run = entry.previewTarget->previewRunId();
    // Copied onto the tab so that ownerEntryFor() can still find the owner after a newer tab takes
    // over the run.
    if (owners_.contains(run))
        entry.ownerId = owners_.value(run);
    sessions_.insert(run, entry.id);
}

std::shared_ptr<terminal::VarnelTerminalBackend> PreviewRuns::observedBackend(
    const EntryPtr& entry, std::shared_ptr<terminal::PtyTerminalBackend> backend)
{
    // The entry must have a preview target, which is read here unchecked. The callbacks hold the
    // tab weakly, so they do not keep it alive, and do nothing once it is gone.
    const QString run = entry->previewTarget->previewRunId();
    std::weak_ptr<TerminalSessionEntry> weak = entry;
    // Each update needs the tab owned and running; all but the refresh also need it to be the run's
    // current tab, so an old tab of the same run cannot overwrite a newer one.
    auto live = [this, weak](bool needCurrent) -> EntryPtr {
        EntryPtr e = weak.lock();
        if (!e || !isOwnedRunning(e) || (needCurrent && !isCurrentSession(*e)))
            return nullptr;
        return e;
    };
    auto onUrl = [this, live, run](const QUrl& url) {
        EntryPtr e = live(true);
        if (!e)
            return;
        // A repeated announcement of the same address must not wipe the refresh count and the last
        // reload; a new address starts again from 0 and none.
        const auto* showing = std::get_if<PreviewShowing>(&states_[run]);
        if (showing && showing->url == url)
            return;
        setState(run, PreviewShowing{url, e->vmService, 0, std::nullopt, e->reload != nullptr});
    };
    auto onDebugService = [this, live, run](const QUrl& uri) {
        EntryPtr e = live(true);
        if (!e)
            return;
        // Kept on the tab too, because this address may be printed before the served one; onUrl
        // then copies it into the new state.
        e->vmService = uri;
        if (auto* showing = std::get_if<PreviewShowing>(&states_[run]); showing && showing->vmServiceUri != uri)
            showing->vmServiceUri = uri;
        tabs_.notifyChanged();
    };
    auto onRefresh = [this, live, run] {
        if (!live(false))
            return;
        if (auto* showing = std::get_if<PreviewShowing>(&states_[run])) {
            // The address stays the same, so the rising count is what tells one refresh from the
            // next: 0, then 1, then 2.
            ++showing->reloadGeneration;
            tabs_.notifyChanged();
        }
    };
    auto onReloadEvent = [this, live, run](const FlutterReloadEvent& event) {
        EntryPtr e = live(true);
        if (!e)
            return;
        // The event is recorded when an address is showing, but reloadObserved() runs either way
        // so the tab's reload times stay right.
        if (auto* showing = std::get_if<PreviewShowing>(&states_[run])) {
            showing->lastReload = event;
            tabs_.notifyChanged();
        }
        reloadObserved(e, event);
    };
    // Only signals to the run's own terminal session reach a process.
    if (entry->reload)
        entry->reload->bindToSessionOf(backend->pid());
    // backend is moved away here, so its pid has to be read before this line.
    return std::make_shared<runner::PreviewObservedBackend>(std::move(backend), std::move(onUrl),
                                                            entry->previewTarget->kind == RunTargetKind::jasprWeb,
                                                            std::move(onRefresh), std::move(onDebugService), std::move(onReloadEvent));
}

void PreviewRuns::startSourceWatch(const EntryPtr& entry)
{
    if (!entry->reload || !entry->previewTarget || !options_.sourceWatches)
        return;
    // Drops the former watch, held change and send time, so a restarted process does not inherit
    // them.
    entry->disposeSourceWatch();
    entry->pendingReload.reset();
    entry->lastReloadSentAt.reset();
    std::weak_ptr<TerminalSessionEntry> weak = entry;
    entry->sourceWatch = options_.sourceWatches(entry->previewTarget->directory, [this, weak](FlutterReloadKind kind) {
        // The watch calls back synchronously while reflect() may wait, so it runs detached and
        // finds the tab again through the weak pointer.
        varnel::detach(reflect(weak, kind), QStringLiteral("preview reflect"));
    });
    entry->sourceWatch->start();
}

QCoro::Task<void> PreviewRuns::reflect(std::weak_ptr<TerminalSessionEntry> weak, FlutterReloadKind kind)
{
    // A change can be reflected while the tab is owned, running, current and showing an address.
    // The test is a lambda because it is needed on both sides of the wait below.
    auto reflectable = [this, weak]() -> EntryPtr {
        EntryPtr e = weak.lock();
        if (!e || !e->reload || !isOwnedRunning(e) || !isCurrentSession(*e))
            return nullptr;
        if (!std::holds_alternative<PreviewShowing>(stateFor(e->previewTarget->previewRunId())))
            return nullptr;
        return e;
    };
    if (!reflectable())
        co_return;
    bool onSave = true;
    if (options_.reflectOnSave) {
        try {
            onSave = co_await options_.reflectOnSave();
        } catch (...) {
            // If the setting cannot be read, changes are reflected, as when no setting is
            // supplied.
            onSave = true;
        }
    }
    if (!onSave)
        co_return;
    // The tab may have ended or been replaced during the wait, so the earlier answer no longer
    // counts.
    EntryPtr entry = reflectable();
    if (!entry)
        co_return;
    const varnel::Timestamp now = clock_.now();
    const auto state = std::get<PreviewShowing>(stateFor(entry->previewTarget->previewRunId()));
    // The window limits how long a start without a seen end counts as running; after it, a new
    // change may be sent.
    const bool reloading = state.lastReload && std::holds_alternative<runner::FlutterReloadStarted>(*state.lastReload) && entry->reloadStartedAt
        && now - *entry->reloadStartedAt < reloadInProgressWindow;
    // Covers the gap between sending the signal and the tool's start line, when no reload shows
    // yet.
    const bool justSent = entry->lastReloadSentAt && now - *entry->lastReloadSentAt < reloadSentWindow;
    // One change is held, not a queue: reload then restart leaves restart, and restart then reload
    // also leaves restart. reloadObserved() picks it up.
    if (reloading || justSent) {
        // A restart already asked for is never weakened to a reload.
        entry->pendingReload = entry->pendingReload == FlutterReloadKind::restart ? FlutterReloadKind::restart : kind;
        co_return;
    }
    auto channel = entry->reload;
    // The time is noted when the signal went out; a failed send must not hold back the next
    // change.
    if (channel->send(kind))
        entry->lastReloadSentAt = now;
}

void PreviewRuns::reloadObserved(const EntryPtr& entry, const FlutterReloadEvent& event)
{
    if (std::holds_alternative<runner::FlutterReloadStarted>(event)) {
        // The start line answers the signal, so the send time gives way to the start time. A held
        // change stays until the end is seen.
        entry->reloadStartedAt = clock_.now();
        entry->lastReloadSentAt.reset();
        return;
    }
    // Success, failure and no connected client all end the reload here, so each releases a held
    // change.
    entry->lastReloadSentAt.reset();
    entry->reloadStartedAt.reset();
    // The slot is emptied as it is read, so the same held change is not sent twice.
    if (auto kind = std::exchange(entry->pendingReload, std::nullopt)) {
        std::weak_ptr<TerminalSessionEntry> weak = entry;
        // A zero timer lets the output callback finish first. The change then passes all the
        // checks of reflect() again, and the timer is dropped if this object is destroyed.
        QTimer::singleShot(0, this, [this, weak, kind = *kind] {
            varnel::detach(reflect(weak, kind), QStringLiteral("held preview reflect"));
        });
    }
}

void PreviewRuns::tabFailed(const TerminalSessionEntry& entry, const QString& message)
{
    if (entry.previewTarget)
        states_.insert(entry.previewTarget->previewRunId(), PreviewFailed{message});
}

void PreviewRuns::tabRestarting(TerminalSessionEntry& entry)
{
    if (!entry.previewTarget)
        return;
    // The new process announces its own debug address; the old one would otherwise be copied into
    // the next showing state by onUrl.
    entry.vmService.reset();
    states_.insert(entry.previewTarget->previewRunId(), PreviewWaiting{});
}

QCoro::Task<void> PreviewRuns::endOwnedPreviews(QString ownerId, std::chrono::milliseconds grace)
{
    // The run ids are collected first, because owners_ may change during the waits below and spoil
    // an iterator. For the same reason ownership is tested again for each run.
    QList<QString> runs;
    for (auto it = owners_.cbegin(); it != owners_.cend(); ++it) {
        if (it.value() == ownerId)
            runs.append(it.key());
    }
    for (const QString& run : runs) {
        if (owners_.value(run) != ownerId)
            continue;
        if (EntryPtr entry = tabs_.runningFor(run))
            co_await tabs_.terminate(entry->id, grace);
        // A start under way may still open a tab, so its end is awaited; whether it succeeded does
        // not matter here.
        if (auto pending = pendingPreviews_.value(run)) {
            try {
                co_await pending->done.future();
            } catch (...) {
            }
        }
        if (owners_.value(run) == ownerId) {
            // A second look catches a tab opened by that start. The link goes last, so the run
            // stays tied to this owner until its tab has been dealt with.
            if (EntryPtr entry = tabs_.runningFor(run))
                co_await tabs_.terminate(entry->id, grace);
            owners_.remove(run);
        }
    }
}

QCoro::Task<void> PreviewRuns::awaitPendingOpens()
{
    // values() is a separate list, so works that leave the table as they end do not disturb the
    // loop. Starts added later are not waited for.
    for (const auto& preview : pendingPreviews_.values()) {
        try {
            co_await preview->done.future();
        } catch (...) {
        }
    }
}

void PreviewRuns::tabChanged(TerminalSessionEntry& entry)
{
    // The exit of an older tab must not mark a newer run as ended, so the state changes for the
    // current tab alone. The source watch below is disposed for an older tab as well.
    if (isCurrentSession(entry)) {
        if (const auto* session = entry.session(); session && session->exitCode())
            states_.insert(entry.previewTarget->previewRunId(), PreviewEnded{*session->exitCode()});
    }
    if (!entry.isRunning() && entry.sourceWatch)
        entry.disposeSourceWatch();
}

void PreviewRuns::tabClosed(const TerminalSessionEntry& entry)
{
    if (!isCurrentSession(entry))
        return;
    const QString run = entry.previewTarget->previewRunId();
    // No exit code is given for a closed tab, and this replaces any code or failure recorded
    // before. Dropping the owner link lets another server take the run.
    states_.insert(run, PreviewEnded{std::nullopt});
    sessions_.remove(run);
    owners_.remove(run);
}

} // namespace varnel::terminal_app
