// The person's actions: one at a time, each under its operation name with a request key that is
// kept while the service may have carried the action out (so a retry cannot do it twice) and
// dropped once the outcome is known.

#include "customer_app/remote/customer_remote_controller.h"

#include "base/failures.h"
#include "customer_app/controller/customer_action_failure.h"
#include "customer_app/data/customer_errors.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/remote/customer_remote_copy.h"

namespace varnel::customer_app {

namespace {

// Whether the service may have done what was asked although the call failed: besides what a retry
// may help, a reply that could not be read.
bool outcomeUnknown(const std::exception_ptr& error)
{
    // Tested first, so a failure that a retry may help keeps its key whatever its type.
    if (isTransientCustomerFailure(error))
        return true;
    // An exception_ptr does not show its type, so it is thrown again to be matched by the handlers
    // below.
    try {
        std::rethrow_exception(error);
    } catch (const FormatError&) {
        return true;
    } catch (const CustomerTypeError&) {
        return true;
    } catch (...) {
        // Any other failure counts as a known outcome: act() drops the key and the next attempt
        // gets a fresh one.
        return false;
    }
}

// Compared with QString::size(), which counts UTF-16 units, so a character outside the basic plane
// uses two of the 60. The area model's validName() repeats this limit, and the two must change
// together.
const int maxNameLength = 60;

} // namespace

// Runs the work of every action here. It does not itself refuse a second action, so each caller
// checks busy_ first. The result is true when the work ended without an exception, even if the
// work dropped a stale answer on the way.
QCoro::Task<bool> CustomerRemoteController::act(QString operation, Work work)
{
    const LifetimeGuard guard = lifetime_.guard();
    busy_ = true;
    notice_.reset();
    // Announcing runs listeners, which may end this controller's life, so nothing of it is touched
    // after a false result.
    if (!announce(guard, this))
        co_return false;
    // Noted after the announcement, so a generation change made by a listener there does not make
    // this action stale.
    const quint64 noted = generation_;
    // Sending the same text again after an unclear failure finds the earlier key here; changed
    // text makes another operation name and so another key.
    QString key = requestKeys_.value(operation);
    if (key.isEmpty()) {
        key = keySource_();
        requestKeys_.insert(operation, key);
    }
    std::exception_ptr failure;
    try {
        QCoro::Task<void> working = work(key, noted);
        co_await std::move(working);
    } catch (...) {
        failure = std::current_exception();
    }
    // The controller may have gone during the wait, so this comes before any member is read.
    if (!live(guard, this))
        co_return false;
    // Success and a definite refusal both settle the outcome. Only an unclear failure leaves the
    // key for the retry.
    if (!failure || !outcomeUnknown(failure))
        requestKeys_.remove(operation);
    // A failure from an earlier generation is not shown over the present state, but the caller
    // still gets false.
    if (failure && generation_ == noted)
        fail(failure);
    // Cleared before the announcement, so listeners that read the state see the action as
    // finished.
    busy_ = false;
    if (announce(guard, this))
        schedule(std::chrono::milliseconds(0));
    co_return !failure;
}

// Opens the selected app's session again. The operation is named after the app, not the session,
// so a retry keeps its key even if the session was replaced in between.
QCoro::Task<bool> CustomerRemoteController::restart()
{
    if (disposed_ || busy_ || !selectedId_ || refused())
        co_return false;
    // Copied, because the selection may change while the action is suspended.
    const QString projectId = *selectedId_;
    QCoro::Task<bool> acting = act(QStringLiteral("open:") + projectId,
                                   [this, projectId](QString key, quint64 noted) { return restartWork(projectId, key, noted); });
    co_return co_await std::move(acting);
}

QCoro::Task<void> CustomerRemoteController::restartWork(QString projectId, QString requestKey, quint64 noted)
{
    const LifetimeGuard guard = lifetime_.guard();
    // Read before the wait, since the answer overwrites session_ and another update may do so
    // earlier.
    const bool wasSuspended = session_ && session_->suspended();
    QCoro::Task<CustomerRemoteSession> opening = service_->openRemoteSession(projectId, requestKey);
    CustomerRemoteSession answer;
    answer = co_await std::move(opening);
    if (!current(guard, this, noted))
        co_return;
    // A cached preview address belongs to one session: the same id keeps it, a new id or no
    // earlier session clears it.
    if (!session_ || session_->id != answer.id)
        cachedPreviewUrl_.reset();
    previewRequested_ = false;
    // A sleeping session answered as not yet ready counts as waking; one answered as ready does
    // not, nor does one that was not asleep.
    waking_ = wasSuspended && !answer.ready();
    session_ = answer;
    sessionCheckDue_ = true;
}

QCoro::Task<bool> CustomerRemoteController::create(QString name)
{
    if (disposed_ || busy_ || refused())
        co_return false;
    // Trimming comes before both the length test and the operation name, so a retry with stray
    // spaces around the name still finds its key.
    const QString trimmed = name.trimmed();
    // 60 units pass and 61 do not. A refused name sets a notice without going through act(), so no
    // key is made and no request is sent.
    if (trimmed.isEmpty() || trimmed.size() > maxNameLength) {
        setNotice(CustomerRemoteNotice{.title = QStringLiteral("앱 이름을 1자 이상 60자 이하로 적어 주세요.")});
        co_return false;
    }
    QCoro::Task<bool> acting = act(QStringLiteral("create:") + trimmed,
                                   [this, trimmed](QString key, quint64 noted) { return createWork(trimmed, key, noted); });
    co_return co_await std::move(acting);
}

QCoro::Task<void> CustomerRemoteController::createWork(QString name, QString requestKey, quint64 noted)
{
    const LifetimeGuard guard = lifetime_.guard();
    QCoro::Task<CustomerRemoteTurn> creating = service_->createRemoteProject(name, requestKey);
    CustomerRemoteTurn answer;
    answer = co_await std::move(creating);
    if (!current(guard, this, noted))
        co_return;
    // The turn, the selection and the creating flag change with no wait between them, so no other
    // code on this thread sees a half-made state.
    turn_ = answer;
    selectedId_ = answer.projectId;
    creating_ = true;
}

QCoro::Task<bool> CustomerRemoteController::send(QString instruction)
{
    // Blank text is refused silently, while a turn already running is refused with a notice.
    const QString trimmed = instruction.trimmed();
    if (disposed_ || busy_ || !selectedId_ || trimmed.isEmpty() || refused())
        co_return false;
    if (turnActive()) {
        setNotice(CustomerRemoteCopy::refusal(QStringLiteral("TURN_IN_PROGRESS")));
        co_return false;
    }
    const QString projectId = *selectedId_;
    // The conversation is fixed now, so the operation name and the request agree even if the
    // person picks another one during the wait.
    const std::optional<QString> conversation = conversationId_;
    // The multi-argument arg() fills all places in one pass, so a "%1" typed in the instruction
    // stays as typed.
    const QString operation = QStringLiteral("send:%1:%2:%3").arg(projectId, conversation.value_or(QString()), trimmed);
    QCoro::Task<bool> acting = act(operation, [this, projectId, trimmed, conversation](QString key, quint64 noted) {
        return sendWork(projectId, trimmed, conversation, key, noted);
    });
    co_return co_await std::move(acting);
}

QCoro::Task<void> CustomerRemoteController::sendWork(QString projectId, QString instruction, std::optional<QString> conversationId,
                                                     QString requestKey, quint64 noted)
{
    const LifetimeGuard guard = lifetime_.guard();
    QCoro::Task<CustomerRemoteTurn> sending = service_->sendRemoteTurn(projectId, instruction, requestKey, conversationId);
    CustomerRemoteTurn answer;
    answer = co_await std::move(sending);
    if (!current(guard, this, noted))
        co_return;
    turn_ = answer;
    newConversationMode_ = false;
    // The service's conversation wins; if the answer names none, the one the request was sent with
    // stays, which may also be none.
    conversationId_ = answer.conversationId ? answer.conversationId : conversationId;
    // A turn accepted while the session sleeps marks it as waking, without waiting for a fresh
    // session record.
    if (session_ && session_->suspended())
        waking_ = true;
    sessionCheckDue_ = true;
}

QCoro::Task<bool> CustomerRemoteController::revert(QString commit)
{
    if (disposed_ || busy_ || !selectedId_ || refused())
        co_return false;
    // Checked before act(), so a refusal neither marks the controller busy nor makes a request
    // key.
    if (turnActive()) {
        setNotice(CustomerRemoteCopy::refusal(QStringLiteral("TURN_IN_PROGRESS")));
        co_return false;
    }
    const QString projectId = *selectedId_;
    QCoro::Task<bool> acting = act(QStringLiteral("revert:%1:%2").arg(projectId, commit),
                                   [this, projectId, commit](QString key, quint64 noted) { return revertWork(projectId, commit, key, noted); });
    co_return co_await std::move(acting);
}

QCoro::Task<void> CustomerRemoteController::revertWork(QString projectId, QString commit, QString requestKey, quint64 noted)
{
    const LifetimeGuard guard = lifetime_.guard();
    QCoro::Task<CustomerRemoteTurn> reverting = service_->revertRemoteProject(projectId, commit, requestKey);
    CustomerRemoteTurn answer;
    answer = co_await std::move(reverting);
    if (!current(guard, this, noted))
        co_return;
    // The service answers a revert with a turn of its own, so it takes the same place as a sent
    // request.
    turn_ = answer;
    sessionCheckDue_ = true;
}

QCoro::Task<bool> CustomerRemoteController::cancel()
{
    // There is no refused() test here, unlike in send() and revert(), so a running turn can still
    // be stopped when new work is refused. The next line reads turn_ and relies on turnActive()
    // being true only when there is one.
    if (disposed_ || busy_ || !turnActive())
        co_return false;
    const QString turnId = turn_->id;
    // The key is ignored because the turn id already names what to stop; act() still keeps and
    // drops one as for the others.
    QCoro::Task<bool> acting = act(QStringLiteral("cancel:") + turnId,
                                   [this, turnId](QString, quint64 noted) { return cancelWork(turnId, noted); });
    co_return co_await std::move(acting);
}

QCoro::Task<void> CustomerRemoteController::cancelWork(QString turnId, quint64 noted)
{
    const LifetimeGuard guard = lifetime_.guard();
    QCoro::Task<CustomerRemoteTurn> cancelling = service_->cancelRemoteTurn(turnId);
    CustomerRemoteTurn answer;
    answer = co_await std::move(cancelling);
    // Another turn may have taken the place during the wait. Comparing ids keeps an answer about
    // the old turn from being merged into the new one.
    if (!current(guard, this, noted) || !turn_ || answer.id != turn_->id)
        co_return;
    turn_ = turn_->merged(answer);
    // An answer that is still active leaves the turn in place; only an ended one goes through
    // endTurn().
    if (!answer.active()) {
        QCoro::Task<void> ending = endTurn(*turn_);
        co_await std::move(ending);
    }
}

QCoro::Task<bool> CustomerRemoteController::closeSession()
{
    if (disposed_ || busy_ || !session_)
        co_return false;
    const QString sessionId = session_->id;
    QCoro::Task<bool> acting = act(QStringLiteral("close:") + sessionId,
                                   [this, sessionId](QString, quint64 noted) { return closeWork(sessionId, noted); });
    co_return co_await std::move(acting);
}

QCoro::Task<void> CustomerRemoteController::closeWork(QString sessionId, quint64 noted)
{
    const LifetimeGuard guard = lifetime_.guard();
    QCoro::Task<CustomerRemoteSession> closing = service_->closeRemoteSession(sessionId);
    CustomerRemoteSession answer;
    answer = co_await std::move(closing);
    if (!current(guard, this, noted))
        co_return;
    // The closed session's record is kept rather than cleared, so session_ still holds the state
    // the service reported.
    session_ = answer;
    cachedPreviewUrl_.reset();
    waking_ = false;
}

QCoro::Task<bool> CustomerRemoteController::deleteApp(QString projectId, QString confirmationName)
{
    // No selection is needed, so an app can be deleted straight from the list. The typed name goes
    // to the service as given and is not part of the operation name.
    if (disposed_ || busy_)
        co_return false;
    QCoro::Task<bool> acting = act(QStringLiteral("delete:") + projectId, [this, projectId, confirmationName](QString, quint64) {
        return deleteWork(projectId, confirmationName);
    });
    co_return co_await std::move(acting);
}

QCoro::Task<void> CustomerRemoteController::deleteWork(QString projectId, QString confirmationName)
{
    const LifetimeGuard guard = lifetime_.guard();
    QCoro::Task<CustomerRemoteSnapshot> deleting = service_->deleteRemoteProject(projectId, confirmationName);
    CustomerRemoteSnapshot answer;
    answer = co_await std::move(deleting);
    // The deletion happened whatever else moved on meanwhile, so only disposal stops it here.
    if (!live(guard, this))
        co_return;
    // With nothing selected the comparison is false, and deleting another app leaves the selection
    // and its generation alone.
    if (selectedId_ == projectId) {
        // Raising the number makes a failure noted under the old one stale for act().
        ++generation_;
        creating_ = false;
        dropSelection();
    }
    // Taken in after the selection is dropped, so the new list never meets a selection of the
    // deleted app.
    acceptSnapshot(answer);
}

} // namespace varnel::customer_app
