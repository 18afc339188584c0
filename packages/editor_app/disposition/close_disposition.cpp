/*
 * Asks what to do with unsaved work before a tab or the workspace closes, and turns the choice
 * into one answer. The two request functions create a host, hand it to the presenter and await its
 * answer; when there is nothing to ask they finish without a host. A host moves between asking and
 * saving, running its saves as a detached coroutine that may outlast the dialog. Finishing a host
 * marks it as no longer shown, tells the dialog to close and then completes the answer, and later
 * choices and dismissals are ignored.
 */
#include "editor_app/disposition/close_disposition.h"

#include "base/async.h"

#include <ostream>

namespace varnel::editor_app {

// A refused save prints as "not closed (message)"; a cancel prints as plain "not closed".
void PrintTo(const TabCloseOutcome& outcome, std::ostream* out)
{
    *out << (outcome.closed ? "closed" : "not closed");
    if (outcome.message)
        *out << " (" << outcome.message->toStdString() << ")";
}

SingleDispositionHost::SingleDispositionHost(QString pathKey, QString displayName, DispositionSave save,
                                             DispositionRelease release)
    : pathKey_(std::move(pathKey)),
      request_{.path = std::move(displayName), .phase = VarnelDispositionPhase::asking},
      save_(std::move(save)),
      release_(std::move(release))
{
}

void SingleDispositionHost::choose(VarnelDispositionChoice choice)
{
    if (!shown_ || request_.phase == VarnelDispositionPhase::saving)
        return;
    switch (choice) {
    case VarnelDispositionChoice::save:
        // The phase changes before the save starts, so a second click meanwhile is dropped by the
        // check above and cannot start another save.
        request_.phase = VarnelDispositionPhase::saving;
        emit requestChanged();
        detach(saveThenClose(), QStringLiteral("saving before a tab closes"));
        return;
    case VarnelDispositionChoice::discard:
        // Releasing comes before the answer, so whoever awaits the close finds the document
        // already released. The true tells the release to drop the edits.
        release_(pathKey_, true);
        finish(TabCloseOutcome::wasClosed());
        return;
    case VarnelDispositionChoice::cancel:
        finish(TabCloseOutcome::notClosed());
        return;
    // The choices of the batch dialog mean nothing for a single tab and leave the question open.
    default:
        return;
    }
}

// Unlike a choice, this also works while a save is running: the tab stays, and the save's result
// is then ignored by saveThenClose.
void SingleDispositionHost::dismiss()
{
    if (shown_)
        finish(TabCloseOutcome::notClosed());
}

QCoro::Task<void> SingleDispositionHost::saveThenClose()
{
    const LifetimeGuard guard = lifetime_.guard();
    // The callable and the key are copied into the coroutine, because the host, and its members
    // with it, may be deleted while the save is awaited.
    const DispositionSave save = save_;
    const QString pathKey = pathKey_;
    core::HumanWriteResult result;
    result = co_await save(pathKey);
    // The guard is tested first, since shown_ may only be read while the host still exists.
    if (!guard.alive() || !shown_)
        co_return;
    if (const auto* failed = std::get_if<core::HumanWriteFailed>(&result)) {
        finish({.closed = false, .message = failed->message});
        co_return;
    }
    // The edits are on disk by now, so the release is told there is nothing to discard.
    release_(pathKey_, false);
    finish(TabCloseOutcome::wasClosed());
}

void SingleDispositionHost::finish(TabCloseOutcome outcome)
{
    // Cleared before the signal: closing the dialog can lead to a dismiss, which would otherwise
    // answer a second time.
    shown_ = false;
    emit answered();
    answer_.complete(std::move(outcome));
}

// The labels are read from the request_ member, which is declared first and so already holds the
// moved request. Labels and targets must match index by index.
BatchDispositionHost::BatchDispositionHost(VarnelBatchDisposition request, QStringList targets, DispositionSave save)
    : request_(std::move(request)), targets_(std::move(targets)), labels_(request_.dirtyFiles), save_(std::move(save))
{
}

void BatchDispositionHost::choose(VarnelDispositionChoice choice)
{
    if (!shown_ || request_.phase == VarnelDispositionPhase::saving)
        return;
    switch (choice) {
    case VarnelDispositionChoice::cancel:
        finish(WorkspaceDispositionDecision::cancel);
        return;
    // Retry needs no path of its own: after a failed round targets_ holds just the files that
    // failed.
    case VarnelDispositionChoice::saveAllAndContinue:
    case VarnelDispositionChoice::retry:
        request_.phase = VarnelDispositionPhase::saving;
        emit requestChanged();
        detach(saveAll(), QStringLiteral("saving before the workspace closes"));
        return;
    // Nothing is saved or released here; proceeding leaves the discarding and stopping to the
    // close that asked.
    case VarnelDispositionChoice::discardAllAndContinue:
    case VarnelDispositionChoice::stopAndContinue:
    case VarnelDispositionChoice::discardFailedAndContinue:
        finish(WorkspaceDispositionDecision::proceed);
        return;
    case VarnelDispositionChoice::save:
    case VarnelDispositionChoice::discard:
        return;
    }
}

void BatchDispositionHost::dismiss()
{
    if (shown_)
        finish(WorkspaceDispositionDecision::cancel);
}

QCoro::Task<void> BatchDispositionHost::saveAll()
{
    const LifetimeGuard guard = lifetime_.guard();
    const DispositionSave save = save_;
    // Local copies keep the loop independent of the members, and the pathKey reference below stays
    // valid across each await.
    const QStringList targets = targets_;
    const QStringList labels = labels_;
    QStringList failedKeys;
    QStringList failedLabels;
    QList<VarnelDispositionFailure> failures;
    // One after another: the writer and the person both see the files settle in order.
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const QString& pathKey = targets.at(i);
        // The failed files keep the labels they were first listed under.
        const QString label = i < labels.size() ? labels.at(i) : pathKey;
        core::HumanWriteResult result;
        result = co_await save(pathKey);
        // When the host is gone the remaining targets are not saved. A failed save, by contrast,
        // does not stop the loop.
        if (!guard.alive())
            co_return;
        if (const auto* failed = std::get_if<core::HumanWriteFailed>(&result)) {
            failedKeys.append(pathKey);
            failedLabels.append(label);
            failures.append({.path = label, .message = failed->message});
        }
    }
    // Dismissed while saving: cancel has already been answered, so neither a proceed nor a new
    // question may follow.
    if (!shown_)
        co_return;
    if (failures.isEmpty()) {
        finish(WorkspaceDispositionDecision::proceed);
        co_return;
    }
    // The next round covers only the failures: if b fails out of a, b and c, the dialog asks again
    // about b alone and a retry saves just b.
    targets_ = failedKeys;
    labels_ = failedLabels;
    request_ = {.dirtyFiles = failedLabels,
                .runningSessions = request_.runningSessions,
                .failures = failures,
                .purpose = request_.purpose,
                .phase = VarnelDispositionPhase::asking};
    emit requestChanged();
}

void BatchDispositionHost::finish(WorkspaceDispositionDecision decision)
{
    shown_ = false;
    emit answered();
    answer_.complete(decision);
}

namespace {

// The host outlives the answer's delivery (which resumes the awaiting caller inside the host's own
// call), so it goes once the event loop is back.
struct DispositionHostDisposal {
    QObject* host;
    ~DispositionHostDisposal() { host->deleteLater(); }
};

} // namespace

QCoro::Task<TabCloseOutcome> requestCloseTab(DispositionPresenter* presenter, bool dirty, QString displayName,
                                             QString pathKey, DispositionRelease release, DispositionSave save)
{
    // A clean tab needs no host or dialog; it is released and reported closed straight away.
    if (!dirty) {
        release(pathKey, false);
        co_return TabCloseOutcome::wasClosed();
    }
    auto* host = new SingleDispositionHost(pathKey, std::move(displayName), std::move(save), std::move(release));
    // Set up before presenting, so the host is disposed of however this coroutine ends.
    const DispositionHostDisposal disposal{host};
    presenter->present(*host);
    TabCloseOutcome outcome;
    outcome = co_await host->answer();
    co_return outcome;
}

QCoro::Task<WorkspaceDispositionDecision> askWorkspaceDisposition(DispositionPresenter* presenter,
                                                                  WorkspaceDispositionRequest request,
                                                                  DispositionSave save)
{
    VarnelBatchDisposition batch{.purpose = request.purpose,
                                 .projectName = request.currentProjectName,
                                 .targetProjectName = request.targetProjectName,
                                 .phase = VarnelDispositionPhase::asking};
    // One label is added per key, in the same order, as the host pairs labels with targets by
    // index. Without a label function the key itself is listed.
    for (const auto& pathKey : request.dirtyPathKeys)
        batch.dirtyFiles.append(request.label ? request.label(pathKey) : pathKey);
    for (const auto& name : request.runningSessionNames)
        batch.runningSessions.append({name});
    if (!batch.needsDecision())
        co_return WorkspaceDispositionDecision::proceed;
    auto* host = new BatchDispositionHost(std::move(batch), request.dirtyPathKeys, std::move(save));
    const DispositionHostDisposal disposal{host};
    presenter->present(*host);
    WorkspaceDispositionDecision decision = WorkspaceDispositionDecision::cancel;
    decision = co_await host->answer();
    co_return decision;
}

} // namespace varnel::editor_app
