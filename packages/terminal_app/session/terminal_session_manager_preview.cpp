// The preview half of the session manager: preview runs of app targets, their states, hot reload
// hold-back, and the companion previews that a full-stack server tab owns.

#include "terminal_app/session/terminal_session_manager.h"

#include "base/failures.h"
#include "terminal_app/run/preview_observed_backend.h"

#include <QTimer>

namespace varnel::terminal_app {

using namespace std::chrono_literals;

// Runs one preview per app target and tracks what it shows, keyed by the target's preview run id.
// openPreview checks the request, then joins a start in progress, activates the running tab,
// restarts a stopped companion or opens a new tab. previewBackend turns what the child reports
// into state changes, and startSourceWatch feeds file changes to reflect, which sends or holds a
// reload. The maps for states, current tabs and owners are shared by these steps, so code that
// resumes after a suspension has to look them up again. endOwnedPreviews and previewClosed undo
// the links.
PreviewRunState TerminalSessionManager::previewStateFor(const QString& previewRunId) const
{
    return previewStates_.value(previewRunId, PreviewIdle{});
}

// A run can have older tabs in the list besides its newest one. The tab recorded in
// previewSessions_ is the one whose events may change the run's state, so a late exit of an older
// tab leaves the newer state alone.
bool TerminalSessionManager::isCurrentSession(const TerminalSessionEntry& entry) const
{
    return entry.previewTarget && previewSessions_.value(entry.previewTarget->previewRunId()) == entry.id;
}

bool TerminalSessionManager::isPreviewOwnedRunning(const EntryPtr& entry) const
{
    return owned(entry) && entry->isRunning();
}

void TerminalSessionManager::setPreviewState(const QString& run, PreviewRunState state)
{
    previewStates_.insert(run, std::move(state));
    notifyChanged();
}

// Finds the tab that an id belongs under. A run's current tab takes its owner from previewOwners_,
// which may have changed since the tab was opened, while an older tab uses the ownerId stored on
// it. A tab without an owner, or whose owner is no longer in the list, stands for itself; an
// unknown id gives null.
TerminalSessionManager::EntryPtr TerminalSessionManager::ownerEntryFor(const QString& id) const
{
    EntryPtr entry = find(id);
    if (!entry)
        return nullptr;
    std::optional<QString> ownerId = entry->ownerId;
    if (isCurrentSession(*entry)) {
        const QString run = entry->previewTarget->previewRunId();
        ownerId = previewOwners_.contains(run) ? std::optional<QString>(previewOwners_.value(run)) : std::nullopt;
    }
    if (ownerId) {
        if (EntryPtr owner = find(*ownerId))
            return owner;
    }
    return entry;
}

QCoro::Task<TerminalSessionManager::EntryPtr> TerminalSessionManager::openPreview(RunTarget target,
                                                                                std::optional<QString> parentRunTargetId,
                                                                                TerminalPreflight preflight)
{
    const QString run = target.previewRunId();
    if (!target.isPreviewed())
        throw varnel::InvalidArgumentError(QStringLiteral("kind"), toString(target.kind), QStringLiteral("Not a previewed target"));
    if (closed_)
        throw varnel::StateError(QStringLiteral("워크스페이스가 닫혔습니다"));
    // This failure is also stored as the run's state before the throw, so it stays visible after
    // the caller has handled the exception. The two checks above throw without touching the state.
    if (!target.hasWeb) {
        const QString message = QStringLiteral("이 Flutter 앱에 web 실행 대상이 없습니다");
        setPreviewState(run, PreviewFailed{message});
        throw varnel::StateError(message);
    }
    std::optional<QString> ownerId;
    if (parentRunTargetId) {
        EntryPtr owner = runningFor(*parentRunTargetId);
        // A companion needs a server tab that is running, is no preview itself, has reported ready
        // and is not being terminated. The claim below is made before the first suspension, so
        // endOwnedPreviews can find this run even while its start is still pending.
        if (!owner || owner->previewTarget || !owner->serverReady || terminating_.contains(owner->id))
            throw varnel::StateError(QStringLiteral("동반 앱의 서버가 실행 중이 아닙니다"));
        // A front end belongs to one server at a time. Claiming it again for the same owner
        // passes, so a repeated request from that server is harmless.
        if (previewOwners_.contains(run) && previewOwners_.value(run) != owner->id)
            throw varnel::StateError(QStringLiteral("이 프런트는 다른 풀스택 실행에 연결되어 있습니다"));
        previewOwners_.insert(run, owner->id);
        ownerId = owner->id;
        if (EntryPtr current = find(previewSessions_.value(run)); current && current->isRunning())
            current->ownerId = owner->id;
    }
    // A second caller waits for the start already in progress and gets its tab or its exception.
    // That caller's own preflight is not used.
    if (auto pending = pendingPreviews_.value(run)) {
        co_await pending->done.future();
        if (pending->error)
            std::rethrow_exception(pending->error);
        EntryPtr copy = pending->value;
        co_return copy;
    }
    if (EntryPtr running = runningFor(run)) {
        activate(running->id);
        co_return running;
    }
    if (ownerId) {
        // Searches from the newest tab backwards for a stopped tab of this run with the same
        // owner, so a companion is restarted in its old tab instead of adding another. It is made
        // current before the restart, because events from a tab that is not current are dropped.
        for (auto it = entries_.crbegin(); it != entries_.crend(); ++it) {
            const EntryPtr& candidate = *it;
            if (candidate->runTargetId == run && !candidate->isRunning() && candidate->ownerId == ownerId) {
                previewSessions_.insert(run, candidate->id);
                const std::function<QCoro::Task<EntryPtr>()> start = [this, candidate] { return restartCompanion(candidate); };
                EntryPtr result;
                result = co_await shared<EntryPtr>(pendingPreviews_, run, start);
                co_return result;
            }
        }
    }
    // The lambda is no coroutine itself: it calls startPreview, which takes its arguments by
    // value, so the started work does not depend on the captures.
    const std::function<QCoro::Task<EntryPtr>()> start = [this, target, preflight] { return startPreview(target, preflight); };
    EntryPtr result;
    result = co_await shared<EntryPtr>(pendingPreviews_, run, start);
    co_return result;
}

QCoro::Task<TerminalSessionManager::EntryPtr> TerminalSessionManager::restartCompanion(EntryPtr entry)
{
    if (!co_await restart(entry->id))
        throw varnel::StateError(QStringLiteral("동반 앱 재실행이 취소되었습니다"));
    co_return entry;
}

QCoro::Task<TerminalSessionManager::EntryPtr> TerminalSessionManager::startPreview(RunTarget target, TerminalPreflight preflight)
{
    // Taken before the Jaspr launch can suspend. If terminateAll raises the number meanwhile, say
    // from 4 to 5, the comparison after the launch fails and no tab is opened.
    const quint64 generation = generation_;
    const QString run = target.previewRunId();
    // From here the run's previous tab is no longer current, so its late URL or exit cannot
    // replace the waiting state set next.
    previewSessions_.remove(run);
    setPreviewState(run, PreviewWaiting{});
    std::shared_ptr<PreviewReloadChannel> reload;
    if (target.kind == RunTargetKind::flutterApp && options_.reloadChannels)
        reload = options_.reloadChannels(run);

    std::exception_ptr error;
    EntryPtr entry;
    try {
        PreviewLaunch launch;
        if (target.kind == RunTargetKind::jasprWeb)
            launch = co_await options_.jasprLaunch(target);
        else
            launch = target.previewLaunchFor(target.previewArguments() + (reload ? reload->arguments() : QList<QString>{}));
        if (closed_ || generation_ != generation)
            throw varnel::StateError(QStringLiteral("프런트 실행이 취소되었습니다"));
        TabRequest request;
        request.kind = TerminalSessionKind::run;
        request.title = QStringLiteral("프리뷰: ") + target.name;
        request.launch.arguments = launch.arguments;
        request.launch.notice = QStringLiteral("▶ ") + launch.executable + u' ' + launch.arguments.join(u' ')
            + QStringLiteral("  (") + target.packageDirectory + u')';
        request.launch.preflight = preflight;
        request.launch.workingDirectory = target.packageDirectory;
        // The tab carries the preview run id as its run target id, which is what lets
        // runningFor(run) find it in openPreview and endOwnedPreviews.
        request.runTargetId = run;
        request.previewTarget = target;
        request.reload = reload;
        auto opening = openTab(std::move(request));
        entry = co_await std::move(opening);
    } catch (...) {
        error = std::current_exception();
    }
    if (!error)
        co_return entry;
    // A failure after closing leaves the states as they are, but the exception still reaches the
    // callers waiting for this start.
    if (!closed_)
        setPreviewState(run, PreviewFailed{varnel::currentExceptionText(error)});
    std::rethrow_exception(error);
}

// Wraps the tab's backend so that what the child reports updates the run's state. The entry must
// have a previewTarget. The callbacks hold the tab weakly, since the backend belongs to the tab's
// own session and a strong pointer would keep the tab alive through it.
std::shared_ptr<terminal::VarnelTerminalBackend> TerminalSessionManager::previewBackend(
    const EntryPtr& entry, std::shared_ptr<terminal::PtyTerminalBackend> backend)
{
    const QString run = entry->previewTarget->previewRunId();
    std::weak_ptr<TerminalSessionEntry> weak = entry;
    // Each update needs the tab owned and running; all but the refresh also need it to be the run's
    // current tab, so an old tab of the same run cannot overwrite a newer one.
    auto live = [this, weak](bool needCurrent) -> EntryPtr {
        EntryPtr e = weak.lock();
        if (!e || !isPreviewOwnedRunning(e) || (needCurrent && !isCurrentSession(*e)))
            return nullptr;
        return e;
    };
    PreviewObservedBackend::Callbacks callbacks;
    callbacks.onUrl = [this, live, run](const QString& url) {
        EntryPtr e = live(true);
        if (!e)
            return;
        // The same URL reported again changes nothing, so a refresh count of 3 stays 3. A
        // different URL builds a new showing state, with the count back at 0 and no last reload
        // event.
        const auto* showing = std::get_if<PreviewShowing>(&previewStates_[run]);
        if (showing && showing->url == url)
            return;
        setPreviewState(run, PreviewShowing{url, e->vmService, 0, std::nullopt, e->reload != nullptr});
    };
    callbacks.onDebugService = [this, live, run](const QString& uri) {
        EntryPtr e = live(true);
        if (!e)
            return;
        // Kept on the tab as well as in the state, because the debug service may be reported
        // before the URL; onUrl then copies it into the new showing state.
        e->vmService = uri;
        if (auto* showing = std::get_if<PreviewShowing>(&previewStates_[run]); showing && showing->vmService != uri)
            showing->vmService = uri;
        notifyChanged();
    };
    callbacks.onRefresh = [this, live, run] {
        if (!live(false))
            return;
        if (auto* showing = std::get_if<PreviewShowing>(&previewStates_[run])) {
            ++showing->refreshCount;
            notifyChanged();
        }
    };
    callbacks.onReloadEvent = [this, live, run](const FlutterReloadEvent& event) {
        EntryPtr e = live(true);
        if (!e)
            return;
        if (auto* showing = std::get_if<PreviewShowing>(&previewStates_[run])) {
            showing->lastReload = event;
            notifyChanged();
        }
        // Runs even when the run shows no URL yet, so the tab's reload times follow the events
        // either way.
        reloadObserved(e, event);
    };
    return std::make_shared<PreviewObservedBackend>(std::move(backend), std::move(callbacks),
                                                    entry->previewTarget->kind == RunTargetKind::jasprWeb);
}

// Starts watching the package directory of a preview that has a reload channel. The earlier watch
// and its held request are dropped first, so a change seen before a restart is not sent to the new
// child.
void TerminalSessionManager::startSourceWatch(const EntryPtr& entry)
{
    if (!entry->reload || !entry->previewTarget || !options_.sourceWatches)
        return;
    entry->disposeSourceWatch();
    entry->pendingReload.reset();
    entry->lastReloadSentAt.reset();
    std::weak_ptr<TerminalSessionEntry> weak = entry;
    entry->sourceWatch = options_.sourceWatches(entry->previewTarget->packageDirectory, [this, weak](FlutterReloadKind kind) {
        varnel::detach(reflect(weak, kind), QStringLiteral("preview reflect"));
    });
    entry->sourceWatch->start();
}

// Turns one file change into a reload or restart of the running preview. The request is dropped if
// the tab is gone, stopped, no longer current or not showing a page, and held back while another
// reload is under way.
QCoro::Task<void> TerminalSessionManager::reflect(std::weak_ptr<TerminalSessionEntry> weak, FlutterReloadKind kind)
{
    auto reflectable = [this, weak]() -> EntryPtr {
        EntryPtr e = weak.lock();
        if (!e || !e->reload || !isPreviewOwnedRunning(e) || !isCurrentSession(*e))
            return nullptr;
        if (!std::holds_alternative<PreviewShowing>(previewStateFor(e->previewTarget->previewRunId())))
            return nullptr;
        return e;
    };
    if (!reflectable())
        co_return;
    bool onSave = true;
    if (options_.reflectOnSave) {
        try {
            // If the setting cannot be read, the change is reflected as though it were on.
            onSave = co_await options_.reflectOnSave();
        } catch (...) {
            onSave = true;
        }
    }
    if (!onSave)
        co_return;
    // The tab may have stopped or been replaced while the setting was read, so the whole condition
    // is tested again. It also guarantees that the std::get below finds a PreviewShowing.
    EntryPtr entry = reflectable();
    if (!entry)
        co_return;
    const varnel::Timestamp now = clock_.now();
    const auto state = std::get<PreviewShowing>(previewStateFor(entry->previewTarget->previewRunId()));
    // A started reload counts as in progress for a limited window, so a missing finish event
    // cannot hold back later changes for good. justSent covers the gap between sending a request
    // and seeing its start event.
    const bool reloading = state.lastReload && state.lastReload->isStarted() && entry->reloadStartedAt
        && now - *entry->reloadStartedAt < reloadInProgressWindow;
    const bool justSent = entry->lastReloadSentAt && now - *entry->lastReloadSentAt < reloadSentWindow;
    // One request is held, however many changes arrive: reload then restart leaves restart, and
    // restart then reload also leaves restart. reloadObserved sends it later.
    if (reloading || justSent) {
        // A restart already asked for is never weakened to a reload.
        entry->pendingReload = entry->pendingReload == FlutterReloadKind::restart ? FlutterReloadKind::restart : kind;
        co_return;
    }
    auto channel = entry->reload;
    // When send reports false no time is recorded, so the next change is not held back on account
    // of this one.
    if (co_await channel->send(kind))
        entry->lastReloadSentAt = now;
}

// Follows a reload from start to finish. The start replaces the sent time with a start time;
// another event clears both and releases the held request.
void TerminalSessionManager::reloadObserved(const EntryPtr& entry, const FlutterReloadEvent& event)
{
    if (event.isStarted()) {
        entry->reloadStartedAt = clock_.now();
        entry->lastReloadSentAt.reset();
        return;
    }
    entry->lastReloadSentAt.reset();
    entry->reloadStartedAt.reset();
    if (auto kind = std::exchange(entry->pendingReload, std::nullopt)) {
        std::weak_ptr<TerminalSessionEntry> weak = entry;
        // The held request goes out from the event loop, after the backend's callback has
        // returned. With the manager as context, the timer does not fire once the manager is
        // destroyed, and reflect checks the tab afresh.
        QTimer::singleShot(0, this, [this, weak, kind = *kind] {
            varnel::detach(reflect(weak, kind), QStringLiteral("held preview reflect"));
        });
    }
}

// Ends the previews claimed by one server tab and releases the claims. The run ids are copied
// first because previewOwners_ can change during the waits.
QCoro::Task<void> TerminalSessionManager::endOwnedPreviews(QString ownerId, std::chrono::milliseconds grace)
{
    QList<QString> runs;
    for (auto it = previewOwners_.cbegin(); it != previewOwners_.cend(); ++it) {
        if (it.value() == ownerId)
            runs.append(it.key());
    }
    for (const QString& run : runs) {
        if (previewOwners_.value(run) != ownerId)
            continue;
        if (EntryPtr entry = runningFor(run))
            co_await terminate(entry->id, grace);
        // A start still pending could open its tab after the termination above. It is waited for,
        // its error being left to its own callers, and the running tab is then looked up and
        // terminated again.
        if (auto pending = pendingPreviews_.value(run)) {
            try {
                co_await pending->done.future();
            } catch (...) {
            }
        }
        // Another server may have claimed the run during the waits, in which case both its tab and
        // its claim are left alone.
        if (previewOwners_.value(run) == ownerId) {
            if (EntryPtr entry = runningFor(run))
                co_await terminate(entry->id, grace);
            previewOwners_.remove(run);
        }
    }
}

// Records the exit code once the current tab's child has ended. It writes to the map directly
// instead of through setPreviewState, so it sends no change notice of its own.
void TerminalSessionManager::previewChangedStep(const TerminalSessionEntry& entry)
{
    if (!isCurrentSession(entry))
        return;
    if (const auto* session = entry.session(); session && session->exitCode())
        previewStates_.insert(entry.previewTarget->previewRunId(), PreviewEnded{*session->exitCode()});
}

// Closing the current tab ends the run without an exit code and frees it for another owner.
// Closing an older tab of the same run changes nothing here.
void TerminalSessionManager::previewClosed(const TerminalSessionEntry& entry)
{
    if (!isCurrentSession(entry))
        return;
    const QString run = entry.previewTarget->previewRunId();
    previewStates_.insert(run, PreviewEnded{std::nullopt});
    previewSessions_.remove(run);
    previewOwners_.remove(run);
}

} // namespace varnel::terminal_app
