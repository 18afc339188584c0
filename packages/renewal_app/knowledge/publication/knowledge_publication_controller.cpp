/*
 * Takes a selection of documents through preparation, review, publication and withdrawal by way of
 * an asynchronous port. The public operation checks its precondition, begin() marks the controller
 * busy and issues a generation number, a body makes the port calls, and finish() turns an escaped
 * exception into an error text and ends the busy state. After a suspension the code checks that it
 * still may touch the members before it does so. States from the service enter through accept(),
 * which also drops a review they no longer match. The usual order is load, select, prepare,
 * acknowledgeReview, publish; an attempt with unknown outcome goes through retryUncertain.
 */
#include "renewal_app/knowledge/publication/knowledge_publication_controller.h"

#include "base/failures.h"

#include <QRandomGenerator>

namespace varnel::renewal_app {

namespace {

// 24 bytes of the secure source as 48 lower-case hex digits: the service treats a repeated key as
// the same preparation, so it must never collide with another one.
QString newPublicationRequestKey()
{
    QByteArray bytes(24, '\0');
    // Six 32-bit words fill exactly 24 bytes. The count and the buffer size must change together,
    // or the fill runs past the end or leaves zero bytes in the key.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 6);
    return QString::fromLatin1(bytes.toHex());
}

// A document without an id enters as an empty string instead of being skipped, so it still takes
// part in the comparison with the selection.
QSet<QString> publicationIdsOf(const KnowledgePublicationSnapshot& snapshot)
{
    QSet<QString> ids;
    for (const auto& document : snapshot.documents)
        ids.insert(document.id.value_or(QString()));
    return ids;
}

// Judges both the direct answer and a reloaded state. With expectedVersion 7 only version 8
// counts, and only if it has a public address and its published content equals the draft; version
// 9 means something else happened as well.
bool countsAsPublished(const KnowledgePublicationState& state, const KnowledgePublicationController::PublishAttempt& attempt)
{
    return state.version == attempt.expectedVersion + 1 && state.publicUrl && state.published
        && state.published->sameContent(attempt.draft);
}

} // namespace

KnowledgePublicationController::KnowledgePublicationController(QList<KnowledgePublicationDocument> documents,
                                                               std::shared_ptr<KnowledgePublicationPort> port, QString projectName,
                                                               const Clock* clock, QObject* parent)
    : QObject(parent), port_(std::move(port)), projectName_(std::move(projectName)), clock_(clock)
{
    // Called for its exception alone; the result is dropped. This pass runs first because the loop
    // below dereferences each id without testing it.
    for (const auto& document : std::as_const(documents))
        document.toRequest();
    QSet<QString> ids;
    for (const auto& document : std::as_const(documents)) {
        // Documents recommended as internal start unselected, so publishing them takes an explicit
        // select().
        if (!document.internalRecommended)
            selectedIds_.insert(*document.id);
        if (ids.contains(*document.id))
            throw FormatError(QStringLiteral("Duplicate publication document"));
        ids.insert(*document.id);
    }
    documents_ = std::move(documents);
}

// A null port is never current, so a controller built without one refuses every operation.
bool KnowledgePublicationController::current() const { return !disposed_ && port_ && port_->isCurrent(); }

// A missing expiry counts as expired, and so does the exact moment: a draft expiring at 12:00:00
// is already expired when the clock reads 12:00:00.
bool KnowledgePublicationController::expired(const KnowledgePublicationState& review) const
{
    return !review.draftExpiresAt || *review.draftExpiresAt <= clock_->now();
}

// The acknowledged key, the review and the latest state must all name the same draft, and the last
// two the same version. It is worked out on each call, so it can turn false merely because time
// passes, without changed() being emitted.
bool KnowledgePublicationController::reviewed() const
{
    return review_ && review_->draftKey && acknowledgedDraftKey_ == review_->draftKey && state_ && state_->version == review_->version
        && state_->draftKey == review_->draftKey && !expired(*review_);
}

// A state is required because its version becomes the base of the request, so load() has to
// succeed before the first preparation.
bool KnowledgePublicationController::canPrepare() const
{
    return current() && !busy_ && !uncertain() && state_ && !selectedIds_.isEmpty();
}

bool KnowledgePublicationController::canPublish() const { return current() && !busy_ && !uncertain() && reviewed(); }

bool KnowledgePublicationController::canRevoke() const { return current() && !busy_ && !uncertain() && state_ && state_->publicUrl; }

void KnowledgePublicationController::notifyIfCurrent()
{
    if (current())
        emit changed();
}

// The guard must be asked first: once the controller is destroyed, current() and generation_ would
// read freed memory.
bool KnowledgePublicationController::currentUnder(const LifetimeGuard& guard, quint64 generation) const
{
    return guard.alive() && current() && generation_ == generation;
}

// busy_ is set before the signal, so a listener that starts another operation from changed() is
// refused. The raised generation makes any older run stale.
std::optional<quint64> KnowledgePublicationController::begin()
{
    if (!current() || busy_)
        return std::nullopt;
    const quint64 generation = ++generation_;
    busy_ = true;
    error_.reset();
    emit changed();
    return generation;
}

// Awaiting the body here is what rethrows its exception, so no body needs its own handler for the
// common error.
QCoro::Task<bool> KnowledgePublicationController::finish(quint64 generation, QCoro::Task<bool> body)
{
    const LifetimeGuard guard = lifetime_.guard();
    bool result = false;
    bool failed = false;
    try {
        result = co_await std::move(body);
    } catch (...) {
        failed = true;
    }
    // A destroyed controller has no members to touch, and a disposed one is left as it is. The
    // caller still gets the body's result.
    if (!guard.alive() || disposed_)
        co_return !failed && result;
    if (failed && currentUnder(guard, generation))
        error_ = commonError;
    // Only the run that owns the generation may clear busy_. If the port merely stopped being
    // current, the flag is still cleared but no signal goes out.
    if (generation_ == generation) {
        busy_ = false;
        notifyIfCurrent();
    }
    co_return !failed && result;
}

// The first state is taken as it comes; later ones must keep the same user, workspace and project.
// With version 5 held, 5 and 6 pass and 4 throws. The throw comes before the assignment, so the
// held state survives.
void KnowledgePublicationController::accept(const KnowledgePublicationState& state)
{
    if (state_ && (state.userId != state_->userId || state.workspaceId != state_->workspaceId || state.projectId != state_->projectId
                   || state.version < state_->version))
        throw FormatError(QStringLiteral("Publication identity or version changed"));
    state_ = state;
    if (review_ && (review_->draftKey != state.draftKey || review_->version != state.version)) {
        review_.reset();
        acknowledgedDraftKey_.reset();
    }
}

QCoro::Task<bool> KnowledgePublicationController::load()
{
    const std::optional<quint64> generation = begin();
    if (!generation)
        co_return false;
    // QCoro tasks start running when called, so the body is already under way here; begin() has to
    // come before it.
    QCoro::Task<bool> body = loadBody(*generation);
    co_return co_await finish(*generation, std::move(body));
}

QCoro::Task<bool> KnowledgePublicationController::loadBody(quint64 generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    // The local shared pointer keeps the port alive during the call even if the controller is
    // destroyed meanwhile.
    const auto port = port_;
    const KnowledgePublicationState loaded = co_await port->load();
    if (!currentUnder(guard, generation))
        co_return false;
    accept(loaded);
    co_return true;
}

// Ignored while busy or uncertain, and for ids that are not among the documents. Selecting an id
// that is already selected still discards the review.
void KnowledgePublicationController::select(const QString& id, bool selected)
{
    if (!current() || busy_ || uncertain())
        return;
    if (std::none_of(documents_.begin(), documents_.end(), [&id](const auto& document) { return document.id == id; }))
        return;
    if (selected)
        selectedIds_.insert(id);
    else
        selectedIds_.remove(id);
    // Another selection is another preparation: the draft under review and its key are dropped.
    review_.reset();
    acknowledgedDraftKey_.reset();
    pendingPrepare_.reset();
    error_.reset();
    emit changed();
}

QCoro::Task<bool> KnowledgePublicationController::prepare()
{
    if (!canPrepare())
        co_return false;
    // A preparation left over from a failed try is reused whole, with its key, documents and
    // version, so the service sees a repeat and not a second request.
    if (!pendingPrepare_) {
        PendingPrepare pending{.requestKey = newPublicationRequestKey(), .expectedVersion = state_->version};
        // Walking the list gives the documents in their original order; the set of selected ids
        // has none.
        for (const auto& document : std::as_const(documents_)) {
            if (selectedIds_.contains(*document.id))
                pending.documents.append(document);
        }
        pendingPrepare_ = pending;
    }
    const std::optional<quint64> generation = begin();
    if (!generation)
        co_return false;
    QCoro::Task<bool> body = prepareBody(*generation);
    co_return co_await finish(*generation, std::move(body));
}

QCoro::Task<bool> KnowledgePublicationController::prepareBody(quint64 generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    const auto port = port_;
    // Copied into the coroutine's frame because the member can be reset or destroyed while the
    // call is suspended.
    const PendingPrepare pending = *pendingPrepare_;
    const QString projectName = projectName_;
    try {
        const KnowledgePublicationState answer =
            co_await port->prepare(projectName, pending.documents, pending.expectedVersion, pending.requestKey);
        if (!currentUnder(guard, generation))
            co_return false;
        // The answer must hold a keyed draft of exactly the selected documents and be one version
        // on, for example 5 after 4. Anything else falls through to the reload, just as an
        // exception does.
        if (answer.draft && answer.draftKey && publicationIdsOf(*answer.draft) == selectedIds_ && answer.version == pending.expectedVersion + 1) {
            accept(answer);
            // Set after accept(), which would otherwise compare the old review with the new state.
            // The new draft starts unacknowledged, so publishing stays blocked until
            // acknowledgeReview().
            review_ = answer;
            acknowledgedDraftKey_.reset();
            pendingPrepare_.reset();
            co_return true;
        }
    } catch (...) {
        // Judged by the reload below.
    }
    if (!currentUnder(guard, generation))
        co_return false;
    try {
        // With expected version 4, a reload showing 4 keeps the pending request and its key, while
        // 5 drops it. A state that accept() rejects lands in the catch and keeps it too.
        const KnowledgePublicationState reloaded = co_await port->load();
        if (currentUnder(guard, generation)) {
            accept(reloaded);
            // Another version means the request as prepared is stale: the next one gets a new key.
            if (reloaded.version != pending.expectedVersion)
                pendingPrepare_.reset();
        }
    } catch (...) {
        // The same preparation is retried with the same key.
    }
    if (currentUnder(guard, generation))
        error_ = prepareError;
    co_return false;
}

// The caller names the draft it has seen, so a key from an older review cannot approve a newer
// one. No service call is made. A refusal, even one due to busy_, leaves the review error.
bool KnowledgePublicationController::acknowledgeReview(const QString& draftKey)
{
    if (current() && !busy_ && review_ && review_->draftKey == draftKey && state_ && state_->draftKey == draftKey
        && state_->version == review_->version && !expired(*review_)) {
        acknowledgedDraftKey_ = draftKey;
        emit changed();
        return true;
    }
    if (current()) {
        error_ = reviewError;
        emit changed();
    }
    return false;
}

QCoro::Task<std::optional<KnowledgePublicationState>> KnowledgePublicationController::reloadAfterFailure(
    quint64 generation, KnowledgePublicationNotice whenUnknown)
{
    const LifetimeGuard guard = lifetime_.guard();
    // Checked before loading too, since callers arrive here from a catch block that made no check
    // of its own.
    if (!currentUnder(guard, generation))
        co_return std::nullopt;
    const auto port = port_;
    std::optional<KnowledgePublicationState> reloaded;
    try {
        reloaded = co_await port->load();
        // Inside the try on purpose: a state rejected by accept() counts as a failed reload, and
        // the outcome stays unknown.
        if (currentUnder(guard, generation))
            accept(*reloaded);
    } catch (...) {
        reloaded.reset();
    }
    if (!currentUnder(guard, generation))
        co_return std::nullopt;
    // The attempt stays recorded: only a retry can tell what became of it.
    if (!reloaded)
        notice_ = whenUnknown;
    co_return reloaded;
}

QCoro::Task<bool> KnowledgePublicationController::publish()
{
    if (!canPublish())
        co_return false;
    // review_ is set only by prepareBody, which demands a draft and a key, so these dereferences
    // hold. The copy is needed because accept() may drop the review during the run.
    const PublishAttempt attempt{.draftKey = *review_->draftKey, .draft = *review_->draft, .expectedVersion = review_->version};
    const std::optional<quint64> generation = begin();
    if (!generation)
        co_return false;
    QCoro::Task<bool> body = publishBody(*generation, attempt);
    co_return co_await finish(*generation, std::move(body));
}

QCoro::Task<bool> KnowledgePublicationController::publishBody(quint64 generation, PublishAttempt attempt)
{
    const LifetimeGuard guard = lifetime_.guard();
    const auto port = port_;
    // Recorded before the call, so the attempt is still known if both the call and the reload
    // fail.
    uncertainPublish_ = attempt;
    try {
        const KnowledgePublicationState answer = co_await port->publish(attempt.expectedVersion, attempt.draftKey);
        if (!currentUnder(guard, generation))
            co_return false;
        if (countsAsPublished(answer, attempt)) {
            accept(answer);
            uncertainPublish_.reset();
            notice_ = KnowledgePublicationNotice::published;
            co_return true;
        }
    } catch (...) {
        // Judged by the reload below.
    }
    QCoro::Task<std::optional<KnowledgePublicationState>> reloading =
        reloadAfterFailure(generation, KnowledgePublicationNotice::uncertain);
    const std::optional<KnowledgePublicationState> reloaded = co_await std::move(reloading);
    if (!reloaded)
        co_return false;
    // A successful reload settles the question either way, so the controller is no longer blocked.
    uncertainPublish_.reset();
    if (countsAsPublished(*reloaded, attempt)) {
        notice_ = KnowledgePublicationNotice::published;
        co_return true;
    }
    // With expected version 7, a reload still at 7 with the same draft key means nothing happened.
    // The review then survives accept(), and publishing can be tried again until it expires. Any
    // other state here is reported as changed.
    const bool unchanged = reloaded->version == attempt.expectedVersion && reloaded->draftKey == attempt.draftKey;
    notice_ = unchanged ? KnowledgePublicationNotice::failed : KnowledgePublicationNotice::changed;
    co_return false;
}

QCoro::Task<bool> KnowledgePublicationController::revoke()
{
    if (!canRevoke())
        co_return false;
    // Address and version together identify what is being withdrawn; later checks compare against
    // both.
    const RevokeAttempt attempt{.publicUrl = *state_->publicUrl, .expectedVersion = state_->version};
    const std::optional<quint64> generation = begin();
    if (!generation)
        co_return false;
    QCoro::Task<bool> body = revokeBody(*generation, attempt);
    co_return co_await finish(*generation, std::move(body));
}

QCoro::Task<bool> KnowledgePublicationController::revokeBody(quint64 generation, RevokeAttempt attempt)
{
    const LifetimeGuard guard = lifetime_.guard();
    const auto port = port_;
    uncertainRevoke_ = attempt;
    try {
        const KnowledgePublicationState answer = co_await port->revoke(attempt.expectedVersion);
        if (!currentUnder(guard, generation))
            co_return false;
        if (!answer.publicUrl && answer.version == attempt.expectedVersion + 1) {
            accept(answer);
            uncertainRevoke_.reset();
            notice_ = KnowledgePublicationNotice::revoked;
            co_return true;
        }
    } catch (...) {
        // Judged by the reload below.
    }
    QCoro::Task<std::optional<KnowledgePublicationState>> reloading =
        reloadAfterFailure(generation, KnowledgePublicationNotice::revokeUncertain);
    const std::optional<KnowledgePublicationState> reloaded = co_await std::move(reloading);
    if (!reloaded)
        co_return false;
    uncertainRevoke_.reset();
    // Looser than the check on the direct answer: the version is not compared, because a missing
    // address means the goal is reached whoever withdrew it.
    if (!reloaded->publicUrl) {
        notice_ = KnowledgePublicationNotice::revoked;
        co_return true;
    }
    const bool unchanged = reloaded->version == attempt.expectedVersion && reloaded->publicUrl == attempt.publicUrl;
    notice_ = unchanged ? KnowledgePublicationNotice::revokeFailed : KnowledgePublicationNotice::changed;
    co_return false;
}

QCoro::Task<bool> KnowledgePublicationController::retryUncertain()
{
    if (!uncertain())
        co_return false;
    // At most one of the two is set, because publishing and withdrawing both refuse to start while
    // an attempt is uncertain. If publishing is empty, revoking therefore holds a value.
    const std::optional<PublishAttempt> publishing = uncertainPublish_;
    const std::optional<RevokeAttempt> revoking = uncertainRevoke_;
    const std::optional<quint64> generation = begin();
    if (!generation)
        co_return false;
    // A publication is sent again at once with its old version and key, while a withdrawal first
    // looks at the current state.
    QCoro::Task<bool> body = publishing ? publishBody(*generation, *publishing) : retryRevokeBody(*generation, *revoking);
    co_return co_await finish(*generation, std::move(body));
}

QCoro::Task<bool> KnowledgePublicationController::retryRevokeBody(quint64 generation, RevokeAttempt attempt)
{
    const LifetimeGuard guard = lifetime_.guard();
    const auto port = port_;
    // A failing reload ends in the frame's common error and keeps the attempt.
    const KnowledgePublicationState reloaded = co_await port->load();
    if (!currentUnder(guard, generation))
        co_return false;
    accept(reloaded);
    if (!reloaded.publicUrl) {
        uncertainRevoke_.reset();
        notice_ = KnowledgePublicationNotice::revoked;
        co_return true;
    }
    // Sent again only if version and address are those of the attempt, so an old request does not
    // take down a later publication.
    if (reloaded.version == attempt.expectedVersion && reloaded.publicUrl == attempt.publicUrl) {
        // Calls the body directly under the same generation; revoke() would be refused, as the
        // controller is busy and uncertain.
        QCoro::Task<bool> again = revokeBody(generation, attempt);
        co_return co_await std::move(again);
    }
    uncertainRevoke_.reset();
    notice_ = KnowledgePublicationNotice::changed;
    co_return false;
}

// Runs outside begin() and finish(): it does not set busy_ and can overlap another operation,
// which is why it checks current() and not a generation.
QCoro::Task<bool> KnowledgePublicationController::openPublished()
{
    if (!current() || !state_ || !state_->publicUrl)
        co_return false;
    const LifetimeGuard guard = lifetime_.guard();
    const auto port = port_;
    // Copied before suspending, since state_ may be replaced while the port is working.
    const QUrl address = *state_->publicUrl;
    bool opened = false;
    bool failed = false;
    try {
        opened = co_await port->open(address);
    } catch (...) {
        failed = true;
    }
    if (!guard.alive() || !current())
        co_return false;
    // A false answer and an exception give the same error. Success clears whatever error was
    // showing, including one from another operation.
    error_ = opened && !failed ? std::nullopt : std::optional<QString>(openError);
    emit changed();
    co_return opened && !failed;
}

QCoro::Task<bool> KnowledgePublicationController::copyPublished()
{
    if (!current() || !state_ || !state_->publicUrl)
        co_return false;
    const LifetimeGuard guard = lifetime_.guard();
    const auto port = port_;
    const QUrl address = *state_->publicUrl;
    bool failed = false;
    try {
        // The port gives no result here, so only an exception counts as failure.
        co_await port->copy(address);
    } catch (...) {
        failed = true;
    }
    if (!guard.alive() || !current())
        co_return false;
    error_ = failed ? std::optional<QString>(copyError) : std::nullopt;
    emit changed();
    co_return !failed;
}

// Works even when the port is no longer current; only disposal stops it. An uncertain attempt
// stays recorded after its notice is gone.
void KnowledgePublicationController::dismissNotice()
{
    if (disposed_)
        return;
    notice_.reset();
    emit changed();
}

// Final, as disposed_ is never set back. Raising the generation makes a running body stop at its
// next check, and disconnecting removes every receiver of changed().
void KnowledgePublicationController::dispose()
{
    disposed_ = true;
    ++generation_;
    disconnect(this, &KnowledgePublicationController::changed, nullptr, nullptr);
}

} // namespace varnel::renewal_app
