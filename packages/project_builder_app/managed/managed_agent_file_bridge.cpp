/*
 * Serves the file requests of managed sessions: a read is answered from a gate review, while an
 * edit is reviewed, recorded as a proposal, decided by the person where approval is required, and
 * then applied in the exclusive section. Control runs from handle through handleNow to serveRead
 * or serveEdit, and for an edit on through applyOwned, apply and beforeWrite, with ownership
 * checked again after long waits. Sessions share the proposal list and the record of running
 * handlings. Stop and close first refuse undecided proposals and then wait for those handlings,
 * which could otherwise wait for a decision forever.
 */
#include "project_builder_app/managed/managed_agent_file_bridge.h"

#include "base/async.h"
#include "base/completer.h"
#include "base/failures.h"
#include "core/contract/agent_request_error.h"
#include "core/contract/file_read_requested.h"
#include "core/usecase/apply_file_edit_use_case.h"
#include "project_builder_app/managed/managed_reviewed_gate.h"
#include "workspace/gate/workspace_review_changed.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

namespace varnel::project_builder_app {

namespace {

using core::AgentRequestErrorCode;
using Context = ManagedAgentRequestContext;

// Counted in bytes of the file, before decoding.
constexpr qsizetype kReadLimit = 1024 * 1024;

const QString ownershipChangedText = QStringLiteral("Managed file ownership changed");
const QString alreadySettledText = QStringLiteral("Request already settled");
const QString duplicateText = QStringLiteral("같은 도구 요청을 이미 처리하고 있습니다.");
const QString refusedText = QStringLiteral("파일 변경을 허용하지 않았습니다.");
const QString unsupportedText = QStringLiteral("이 관리 세션은 아직 이 도구 요청을 지원하지 않습니다.");
const QString reviewChangedText = QStringLiteral("검토한 파일이 바뀌어 변경을 적용하지 않았습니다.");
const QString failedText = QStringLiteral("파일 요청을 처리하지 못했습니다.");
// A changed file is told twice: reviewChangedText goes to the request, this text stays on the
// proposal. The two failed texts below and above are split the same way.
const QString reviewChangedForPerson = QStringLiteral("파일이 바뀌었어요. 변경 내용을 다시 검토해 주세요.");
const QString failedForPerson = QStringLiteral("변경을 적용하지 못했어요. 파일·작업 공간·권한을 확인해 주세요.");

// A request already settled keeps its settlement, and whatever its own settling throws is not the
// bridge's failure to report.
void failQuietly(core::AgentRequestBase& request, AgentRequestErrorCode code, const QString& message)
{
    try {
        request.fail(core::AgentRequestError(code, message));
    } catch (...) {
    }
}

// Links resolved; empty when the folder no longer exists.
QString realPathOf(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// The wrapped request is settled through its own once-only settlement, so the use case cannot settle
// a request that someone else settled first.
class ReviewedRequest final : public core::FileEditRequested {
public:
    // Takes the operation from the caller, so the use case works on that one and not on the
    // request's own. The base is built before request_, so the id is read before the pointer is
    // moved away.
    ReviewedRequest(std::shared_ptr<core::FileEditRequested> request, core::FileEditOperation operation)
        : FileEditRequested(request->requestId(), std::move(operation)), request_(std::move(request))
    {
    }

    void complete(core::FileEditResult result) override { request_->complete(std::move(result)); }
    void fail(const core::AgentRequestError& error) override { request_->fail(error); }

private:
    std::shared_ptr<core::FileEditRequested> request_;
};

// Whatever is neither applied nor held counts as failed, including any result kind added later.
ManagedEditPhase phaseOf(const core::FileEditResult& result)
{
    if (std::holds_alternative<core::FileEditApplied>(result))
        return ManagedEditPhase::applied;
    if (std::holds_alternative<core::FileEditHeldForApproval>(result))
        return ManagedEditPhase::held;
    return ManagedEditPhase::failed;
}

// Lives in a shared_ptr, and each handling holds one, so the bridge outlasts its suspended
// coroutines. The containers have no locks, so calls have to come from one thread.
class FileBridge final : public ManagedAgentFileBridge, public std::enable_shared_from_this<FileBridge> {
    struct Entry {
        ManagedFileProposal proposal;
        varnel::Completer<bool> decision;
        // Both tests are needed: after an approval the phase stays pending until the ownership
        // check has passed, and a second decision must not get in during that time.
        bool pending() const { return proposal.phase == ManagedEditPhase::pending && !decision.isCompleted(); }
    };
    using EntryPtr = std::shared_ptr<Entry>;
    using Self = std::shared_ptr<FileBridge>;

public:
    explicit FileBridge(ManagedAgentFileBridgeSetup setup) : setup_(std::move(setup))
    {
        if (setup_.owner.isEmpty())
            throw InvalidArgumentError(QStringLiteral("owner"), QString(), QString());
        // Stored with links resolved, as check resolves the context's project too: a project
        // reached through a link to this folder still matches.
        realRoot_ = realPathOf(setup_.gate->realRoot());
    }

    QCoro::Task<void> handle(Context context, std::shared_ptr<core::AgentRequestBase> request) override
    {
        const Self self = shared_from_this();
        const QString session = context.sessionId();
        // The session is part of the key, so request 7 of two sessions can run side by side. The
        // key is freed when the handling ends.
        const QString key = session + QLatin1Char('/') + request->requestId();
        if (handling_.contains(key)) {
            failQuietly(*request, AgentRequestErrorCode::hostFailure, duplicateText);
            co_return;
        }
        handling_.insert(key);
        // Registered before the first wait, so a stop or close arriving during the handling finds
        // it and waits for it.
        const varnel::Completer<> done;
        inFlight_[session].append(done);
        std::exception_ptr failure;
        // The exception is kept until the bookkeeping below is done, then passed on to the caller.
        try {
            co_await handleNow(self, context, request);
        } catch (...) {
            failure = std::current_exception();
        }
        handling_.remove(key);
        // Looked up afresh, because other handlings may have changed the map during the wait.
        const auto it = inFlight_.find(session);
        if (it != inFlight_.end()) {
            it->removeAll(done);
            if (it->isEmpty())
                inFlight_.erase(it);
        }
        // The copy shares its completion with the const original. It completes after the removal,
        // so a stop or close that resumes here finds the records already updated.
        varnel::Completer<> finished = done;
        finished.complete();
        if (failure)
            std::rethrow_exception(failure);
    }

    // Returns true when the decision was taken, which does not mean the change was applied: later
    // checks or the write can still fail. When it returns false, nothing has changed.
    bool decide(const QString& id, bool allow) override
    {
        const EntryPtr entry = byId_.value(id);
        if (!entry || !entry->pending() || closed_ || stopped_.contains(entry->proposal.context.sessionId())
            || entry->proposal.request->isSettled())
            return false;
        entry->decision.complete(allow);
        notify();
        return true;
    }

    // Must not be awaited from inside a handling of the same session, such as the beforeWrite
    // hook: it would wait for itself.
    QCoro::Task<void> stop(Context context) override
    {
        const Self self = shared_from_this();
        const QString session = context.sessionId();
        // Marked first, so that a handling of this session fails its next ownership check while
        // the steps below run.
        stopped_.insert(session);
        refusePending([&](const Entry& entry) { return entry.proposal.context.sessionId() == session; });
        // A copy, since handlings take themselves out of the map as they finish.
        const QList<varnel::Completer<>> running = inFlight_.value(session);
        for (const varnel::Completer<>& handling : running)
            co_await handling.future();
        // Released last, because a write still running may need its leases.
        co_await setup_.leases->releaseSession(session);
        notify();
    }

    QCoro::Task<void> close() override
    {
        const Self self = shared_from_this();
        closed_ = true;
        refusePending([](const Entry&) { return true; });
        // Gathered before the first wait: each finishing handling changes inFlight_, which would
        // upset a loop over it.
        QList<varnel::Completer<>> running;
        for (const QList<varnel::Completer<>>& handlings : std::as_const(inFlight_))
            running.append(handlings);
        for (const varnel::Completer<>& handling : std::as_const(running))
            co_await handling.future();
    }

    void dispose() override
    {
        // Set before close, so the refusals it causes no longer emit changed. The detached close
        // holds the bridge until its running handlings have ended.
        disposed_ = true;
        varnel::detach(close(), QStringLiteral("closing the managed file bridge"));
    }

    // Returns copies, with decided taken from the completer: an approved change still being
    // checked shows phase pending and decided true.
    QList<ManagedFileProposal> proposals() const override
    {
        QList<ManagedFileProposal> list;
        list.reserve(entries_.size());
        for (const EntryPtr& entry : entries_) {
            ManagedFileProposal proposal = entry->proposal;
            proposal.decided = entry->decision.isCompleted();
            list.append(std::move(proposal));
        }
        return list;
    }

private:
    void notify()
    {
        if (!disposed_)
            emit changed();
    }

    template <class Which>
    void refusePending(Which which)
    {
        // Completing a decision resumes its handling at once, which may change the list.
        const QList<EntryPtr> entries = entries_;
        for (const EntryPtr& entry : entries)
            if (entry->pending() && which(*entry))
                entry->decision.complete(false);
    }

    void check(const Context& context) const
    {
        // The project is resolved on disk at each check, so a folder removed or relinked during a
        // wait is noticed.
        if (closed_ || stopped_.contains(context.sessionId()) || context.owner() != setup_.owner
            || realPathOf(context.project()) != realRoot_)
            throw StateError(ownershipChangedText);
    }

    // Run after every wait that can take long: a stop, a close, another owner or root, or a newer
    // request generation ends the handling here, before anything is written.
    static QCoro::Task<void> require(const Self& self, const Context& context)
    {
        // Checked on both sides of the wait, since a stop or close can arrive while requireCurrent
        // is suspended.
        self->check(context);
        co_await context.requireCurrent();
        self->check(context);
    }

    static QCoro::Task<void> handleNow(const Self& self, const Context& context,
                                       const std::shared_ptr<core::AgentRequestBase>& request)
    {
        // Stays null until serveEdit has recorded a proposal, which tells settleFailure whether
        // there is one to mark.
        EntryPtr entry;
        std::exception_ptr failure;
        try {
            co_await require(self, context);
            if (!request->isSettled()) {
                if (auto read = std::dynamic_pointer_cast<core::FileReadRequested>(request))
                    co_await serveRead(self, context, read);
                else if (auto edit = std::dynamic_pointer_cast<core::FileEditRequested>(request))
                    co_await serveEdit(self, context, edit, entry);
                else
                    failQuietly(*request, AgentRequestErrorCode::unsupported, unsupportedText);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // The failure normally ends here: the request is failed and handle finishes without an
        // exception. Only an error from the settling itself goes on to the caller.
        if (failure) {
            try {
                settleFailure(failure, *request, entry);
            } catch (...) {
                self->notify();
                throw;
            }
        }
        self->notify();
    }

    static void settleFailure(std::exception_ptr failure, core::AgentRequestBase& request, const EntryPtr& entry)
    {
        bool changed = false;
        // Rethrown just to learn its type: a changed review gets its own texts, anything else the
        // general ones.
        try {
            std::rethrow_exception(failure);
        } catch (const workspace::WorkspaceReviewChanged&) {
            changed = true;
        } catch (...) {
        }
        if (entry) {
            entry->proposal.phase = ManagedEditPhase::failed;
            entry->proposal.message = changed ? reviewChangedForPerson : failedForPerson;
        }
        failQuietly(request, AgentRequestErrorCode::hostFailure, changed ? reviewChangedText : failedText);
    }

    // A read is a dry-run review of an empty write, so it obeys the write path policy.
    static QCoro::Task<void> serveRead(const Self& self, const Context& context,
                                       const std::shared_ptr<core::FileReadRequested>& read)
    {
        // Arguments of awaited calls are named and moved, or references to the caller's own: GCC 12
        // destroys a temporary argument of an awaited call twice.
        core::FileEditOperation emptyWrite = emptyWriteOf(read->path());
        const workspace::WorkspaceFileReview review = co_await self->setup_.gate->review(std::move(emptyWrite));
        co_await require(self, context);
        const QList<workspace::WorkspaceReviewedPath>& paths = review.paths();
        // Exactly 1048576 bytes still pass, one more fails. The text thrown here is not passed on,
        // as settleFailure answers with failedText.
        if (paths.size() != 1 || !paths.first().content || paths.first().content->size() > kReadLimit)
            throw StateError(QStringLiteral("File unavailable or read limit exceeded"));
        // Stateless, so a sequence cut off at the end is an error rather than kept for more input.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The QString type matters: decode returns a lazy result that is converted on this
        // assignment, and hasError means something only after that.
        const QString text = decoder.decode(*paths.first().content);
        if (decoder.hasError())
            throw FormatError(QStringLiteral("Malformed UTF-8 in ") + read->path());
        if (!read->isSettled())
            completeRead(*read, text);
    }

    // Aggregates are built outside the coroutines: GCC 12 destroys temporaries of an aggregate
    // initialisation inside a coroutine twice.
    static EntryPtr makeEntry(const Context& context, const QString& id, const workspace::WorkspaceFileReview& review,
                              const std::shared_ptr<core::FileEditRequested>& request)
    {
        QList<QString> paths;
        for (const workspace::WorkspaceReviewedPath& path : review.paths())
            paths.append(path.relativePath);
        // The review is copied into shared storage, because the proposal outlives the coroutine
        // that made it.
        return std::make_shared<Entry>(Entry{
            ManagedFileProposalMaker::make(context, paths, id, std::make_shared<const workspace::WorkspaceFileReview>(review),
                                           request),
            varnel::Completer<bool>()});
    }

    static core::FileEditOperation emptyWriteOf(const QString& path) { return core::WriteFileOperation{path, QByteArray()}; }

    static void completeRead(core::FileReadRequested& read, const QString& text) { read.complete(core::FileReadResult{text}); }

    static QCoro::Task<void> serveEdit(const Self& self, const Context& context,
                                       const std::shared_ptr<core::FileEditRequested>& edit, EntryPtr& entry)
    {
        // The counter keeps ids apart when a request id comes back after its first handling ended:
        // s1/r7/3, then s1/r7/4.
        const QString id = context.sessionId() + QLatin1Char('/') + edit->requestId() + QLatin1Char('/')
            + QString::number(++self->proposalCounter_);
        core::FileEditOperation operation = edit->operation();
        const workspace::WorkspaceFileReview review = co_await self->setup_.gate->review(std::move(operation));
        co_await require(self, context);
        if (edit->isSettled())
            co_return;

        // Written through the caller's reference, so a failure from here on also marks the
        // proposal. Entries are not removed later, so finished ones stay in the list.
        entry = makeEntry(context, id, review, edit);
        self->entries_.append(entry);
        self->byId_.insert(id, entry);

        if (context.requireApproval()) {
            self->notify();
            // A stop or close answers false here, so the proposal ends as rejected, just as when
            // the person refuses.
            const bool allowed = co_await entry->decision.future();
            if (!allowed) {
                entry->proposal.phase = ManagedEditPhase::rejected;
                failQuietly(*edit, AgentRequestErrorCode::refused, refusedText);
                co_return;
            }
        }
        co_await require(self, context);
        if (edit->isSettled())
            co_return;
        // Takes the entry out of pending: from now on a stop waits for the write instead of
        // refusing it.
        entry->proposal.phase = ManagedEditPhase::applying;
        self->notify();

        const EntryPtr applying = entry;
        // The lambda only starts applyOwned, which copies the arguments, so the running coroutine
        // does not rely on the captures.
        const std::function<QCoro::Task<core::FileEditResult>()> action = [self, context, applying]() {
            return applyOwned(self, context, applying);
        };
        // Named first: GCC 12 mishandles a co_await result passed straight into a call.
        const core::FileEditResult result = co_await self->setup_.exclusive(context, action);
        entry->proposal.phase = phaseOf(result);
    }

    // Holds its arguments by value: the exclusive section may call the action from a copy of it.
    static QCoro::Task<core::FileEditResult> applyOwned(Self self, Context context, EntryPtr entry)
    {
        // Awaited here instead of returning apply's task, because apply refers to these parameters
        // and they must live until it ends.
        core::FileEditResult applied = co_await apply(self, context, entry);
        co_return applied;
    }

    static QCoro::Task<core::FileEditResult> apply(const Self& self, const Context& context, const EntryPtr& entry)
    {
        // Waiting for the exclusive section may have taken long, so ownership is checked once
        // more.
        co_await require(self, context);
        const std::shared_ptr<core::FileEditRequested> request = entry->proposal.request;
        if (request->isSettled())
            throw StateError(alreadySettledText);
        const workspace::WorkspaceFileReview& review = *entry->proposal.review;
        ManagedReviewedGate reviewed(self->setup_.gate, review,
                                     [self, context, entry]() { return beforeWrite(self, context, entry); });
        core::ApplyFileEditUseCase useCase(reviewed, *self->setup_.leases);
        // The operation comes from the review, so what is applied is what the proposal was made
        // from.
        std::shared_ptr<core::FileEditRequested> wrapped = std::make_shared<ReviewedRequest>(request, review.operation());
        core::FileEditContext editContext(context.taskId(), 0, context.sessionId());
        // The await keeps reviewed and useCase alive until the call has finished; returning its
        // task directly would destroy them first.
        co_return co_await useCase.call(std::move(wrapped), std::move(editContext));
    }

    // Runs inside the gate's serial section, before it re-checks the reviewed paths.
    static QCoro::Task<void> beforeWrite(Self self, Context context, EntryPtr entry)
    {
        co_await require(self, context);
        if (self->setup_.beforeWrite)
            co_await self->setup_.beforeWrite(context, entry->proposal.paths);
        // The hook may have waited, so the check is repeated after it.
        co_await require(self, context);
        // Throws, because a plain return would let the gate go on to the write.
        if (entry->proposal.request->isSettled())
            throw StateError(alreadySettledText);
    }

    ManagedAgentFileBridgeSetup setup_;
    QString realRoot_;
    QList<EntryPtr> entries_;
    QHash<QString, EntryPtr> byId_;
    // Never cleared: a stopped session's later requests fail their ownership check.
    QSet<QString> stopped_;
    // By session, a list because several requests can run at once; an emptied list is erased.
    QHash<QString, QList<varnel::Completer<>>> inFlight_;
    QSet<QString> handling_;
    int proposalCounter_ = 0;
    bool closed_ = false;
    // Only silences changed; handlings still run to their end.
    bool disposed_ = false;
};

} // namespace

// The shared_ptr is required, as handle, stop and close call shared_from_this. Throws when the
// setup has an empty owner.
std::shared_ptr<ManagedAgentFileBridge> makeManagedFileBridge(ManagedAgentFileBridgeSetup setup)
{
    return std::make_shared<FileBridge>(std::move(setup));
}

} // namespace varnel::project_builder_app
