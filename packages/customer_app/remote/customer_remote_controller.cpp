// The controller's state, its readings, and the steps that are not user actions or polls: loading
// the snapshot and the history, opening an app and the immediate operations.

#include "customer_app/remote/customer_remote_controller.h"

#include "base/async.h"
#include "customer_app/data/customer_errors.h"
#include "customer_app/data/customer_random_key.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/remote/customer_remote_copy.h"

namespace varnel::customer_app {

QString CustomerRemoteController::randomKey() { return customerRandomKey(12); }

CustomerRemoteController::CustomerRemoteController(CustomerServerService* service, QObject* parent)
    : CustomerRemoteController(service, nullptr, {}, parent)
{
}

// A null `timers` selects the shared real timers and an empty `keySource` selects `randomKey`.
// `timer_` is built from the already resolved `timers_`, so `timers_` must stay declared before
// it.
CustomerRemoteController::CustomerRemoteController(CustomerServerService* service, TimerSource* timers, KeySource keySource,
                                                   QObject* parent)
    : QObject(parent), service_(service), timers_(timers ? timers : &RealTimerSource::instance()),
      keySource_(keySource ? std::move(keySource) : KeySource(&CustomerRemoteController::randomKey)), timer_(timers_)
{
}

CustomerRemoteController::~CustomerRemoteController() = default;

// ---- readings ----

std::optional<CustomerRemoteProject> CustomerRemoteController::project() const
{
    // The selected id alone is not enough: an app missing from the last snapshot gives none, even
    // while its session is still held.
    if (!snapshot_ || !selectedId_)
        return std::nullopt;
    for (const CustomerRemoteProject& listed : snapshot_->projects) {
        if (listed.id == *selectedId_)
            return listed;
    }
    return std::nullopt;
}

std::optional<QString> CustomerRemoteController::previewUrl() const
{
    // The URL is withheld, not cleared, while the session is not ready, so the cached value shows
    // again if the same session returns to ready.
    return session_ && session_->ready() ? cachedPreviewUrl_ : std::nullopt;
}

std::optional<int> CustomerRemoteController::createStep() const
{
    if (!turn_ || turn_->kind != u"create" || turn_->projectId != selectedId_)
        return std::nullopt;
    if (turn_->state == u"queued")
        return 0;
    if (turn_->state == u"running")
        return 1;
    // A succeeded create turn stays at step 2 until the session is ready, then there is no step. A
    // turn that ended without success has no step either.
    if (turn_->succeeded() && !(session_ && session_->ready()))
        return 2;
    return std::nullopt;
}

QVariant CustomerRemoteController::createStepValue() const
{
    const std::optional<int> step = createStep();
    return step ? QVariant(*step) : QVariant();
}

QList<CustomerRemoteConversation> CustomerRemoteController::conversations() const
{
    QList<CustomerRemoteConversation> held;
    for (const CustomerRemoteConversation& conversation : history_.conversations) {
        for (const CustomerRemoteTurn& turn : history_.turns) {
            // The break lists a conversation once however many turns it has. One that holds just
            // the create turn is left out.
            if (turn.kind != u"create" && turn.conversationId == conversation.id) {
                held << conversation;
                break;
            }
        }
    }
    return held;
}

QList<CustomerRemoteTurn> CustomerRemoteController::thread() const
{
    QList<CustomerRemoteTurn> turns;
    if (conversationId_) {
        for (const CustomerRemoteTurn& turn : history_.turns) {
            // The held turn is skipped here because it is added last from `turn_`, which would
            // otherwise show it twice.
            if (turn.conversationId == conversationId_ && turn.kind != u"create" && !(turn_ && turn.id == turn_->id))
                turns << turn;
        }
    }
    // An active turn of this app is shown whichever conversation is selected, even with none
    // selected yet. Once it has ended, it shows only in its own conversation.
    if (turn_ && turn_->projectId == selectedId_ && turn_->kind != u"create"
        && (turn_->active() || (conversationId_ && turn_->conversationId == conversationId_)))
        turns << *turn_;
    return turns;
}

QList<CustomerRemoteTurn> CustomerRemoteController::savedPoints() const
{
    QList<CustomerRemoteTurn> points;
    for (auto turn = history_.turns.crbegin(); turn != history_.turns.crend(); ++turn) {
        if (turn->succeeded() && turn->resultCommit)
            points << *turn;
    }
    return points;
}

// ---- shared steps ----

void CustomerRemoteController::notify()
{
    if (!disposed_)
        emit changed();
}

void CustomerRemoteController::setNotice(CustomerRemoteNotice notice)
{
    notice_ = std::move(notice);
    notify();
}

// Doubles as the guard of user actions: when a refusal code is held it puts up the matching notice
// and returns true, and the caller must stop.
bool CustomerRemoteController::refused()
{
    if (!unavailableCode_)
        return false;
    setNotice(CustomerRemoteCopy::refusal(*unavailableCode_));
    return true;
}

void CustomerRemoteController::acceptSnapshot(const CustomerRemoteSnapshot& snapshot)
{
    // A refusal code makes the area unavailable only when there are no apps. With a code and two
    // apps, `available_` is true and the code is kept, so the list stays readable while `refused`
    // stops the actions.
    if (snapshot.unavailableCode && snapshot.projects.isEmpty()) {
        becomeUnavailable();
        return;
    }
    available_ = true;
    unavailableCode_ = snapshot.unavailableCode;
    snapshot_ = snapshot;
    // A held turn of the same id may carry events the snapshot's copy lacks, so it stays.
    if (snapshot.activeTurn && (!turn_ || (turn_->id != snapshot.activeTurn->id && !turn_->active())))
        turn_ = snapshot.activeTurn;
    const std::optional<CustomerRemoteProject> selected = project();
    // `snapshot_` is already replaced, so `project()` searches the new list: an app that is gone
    // from it loses its selection. While creating, a missing app is no reason to drop the page.
    if (selectedId_ && !selected && !creating_) {
        dropSelection();
        return;
    }
    // Only a session with another id is adopted. Its preview URL belonged to the old session, so
    // it goes first, and a check is marked as due.
    if (selected && selected->session && (!session_ || session_->id != selected->session->id)) {
        cachedPreviewUrl_.reset();
        session_ = selected->session;
        sessionCheckDue_ = true;
    }
}

void CustomerRemoteController::becomeUnavailable()
{
    snapshot_.reset();
    available_ = false;
    unavailableCode_.reset();
    if (selectedId_ || creating_) {
        // Raising the generation makes answers still on their way for the dropped app fail their
        // `current` check.
        ++generation_;
        creating_ = false;
        dropSelection();
    }
}

// Clears all that belongs to the selected app. It leaves `generation_` and `creating_` alone, so
// callers that abandon running work raise the generation themselves.
void CustomerRemoteController::dropSelection()
{
    selectedId_.reset();
    session_.reset();
    cachedPreviewUrl_.reset();
    conversationId_.reset();
    waking_ = false;
    newConversationMode_ = false;
    openAfterCreate_ = false;
    sessionCheckDue_ = false;
    previewRequested_ = false;
    history_ = {};
    // An active turn is the account's, not the app's, and stays on show.
    if (turn_ && !turn_->active())
        turn_.reset();
}

void CustomerRemoteController::startLoad() { detach(load(), QStringLiteral("a remote-app snapshot load")); }

void CustomerRemoteController::startHistory() { detach(loadHistory(), QStringLiteral("a remote-app history load")); }

void CustomerRemoteController::startRestart() { detachRemoteAction(restart(), QStringLiteral("a remote-app session opening")); }

void detachRemoteAction(QCoro::Task<bool> action, const QString& what)
{
    // The wrapper drops the bool so that a void task can be detached. The lambda captures nothing
    // because its object is gone after this line, while the parameter lives on in the coroutine's
    // frame.
    detach([](QCoro::Task<bool> running) -> QCoro::Task<void> { co_await std::move(running); }(std::move(action)), what);
}

// ---- loading ----

QCoro::Task<void> CustomerRemoteController::load()
{
    if (disposed_ || loading_)
        co_return;
    // Taken before the first suspension, since afterwards `this` may be gone and only the guard
    // can tell.
    const LifetimeGuard guard = lifetime_.guard();
    loading_ = true;
    if (!announce(guard, this))
        co_return;
    const quint64 noted = generation_;
    try {
        QCoro::Task<void> taking = takeSnapshot(noted);
        co_await std::move(taking);
    } catch (const CustomerRemoteException&) {
        // A refusal that arrives after another step raised the generation says nothing about the
        // present state and is ignored.
        if (current(guard, this, noted))
            becomeUnavailable();
    } catch (...) {
        // Any other failure leaves the area as it was; the next load tries again.
    }
    // Checks `live`, not `current`: the generation may have changed, by `becomeUnavailable` among
    // others, and `loading_` must still be cleared or later loads would return at once.
    if (!live(guard, this))
        co_return;
    loading_ = false;
    if (announce(guard, this))
        schedule(fastPollInterval);
}

QCoro::Task<void> CustomerRemoteController::takeSnapshot(quint64 noted)
{
    const LifetimeGuard guard = lifetime_.guard();
    QCoro::Task<CustomerRemoteSnapshot> loading = service_->remoteSnapshot();
    CustomerRemoteSnapshot answer;
    answer = co_await std::move(loading);
    if (current(guard, this, noted))
        acceptSnapshot(answer);
}

QCoro::Task<void> CustomerRemoteController::loadHistory()
{
    if (disposed_ || !selectedId_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 noted = generation_;
    CustomerRemoteHistory answer;
    try {
        QCoro::Task<CustomerRemoteHistory> loading = service_->remoteHistory(*selectedId_);
        answer = co_await std::move(loading);
    } catch (...) {
        // A failed load keeps the history already shown and raises no notice.
        co_return;
    }
    if (!current(guard, this, noted))
        co_return;
    history_ = answer;
    const QList<CustomerRemoteConversation> held = conversations();
    // The selection survives if the held turn belongs to it, even when the history does not list
    // it yet, or if it is among the conversations with an edit. Otherwise the first of those is
    // chosen: with A holding just the create turn and B an edit, B is selected. In
    // new-conversation mode nothing is chosen for the person.
    const bool kept = conversationId_
                      && ((turn_ && turn_->conversationId == conversationId_)
                          || std::any_of(held.cbegin(), held.cend(),
                                         [this](const CustomerRemoteConversation& conversation) { return conversation.id == conversationId_; }));
    if (!kept && !newConversationMode_)
        conversationId_ = held.isEmpty() ? std::nullopt : std::optional<QString>(held.first().id);
    notify();
}

// ---- opening and the preview ----

QCoro::Task<void> CustomerRemoteController::open(QString projectId)
{
    if (disposed_ || refused())
        co_return;
    // Opening the app already selected keeps its session, history and generation; only another app
    // starts afresh.
    if (selectedId_ != projectId) {
        ++generation_;
        dropSelection();
        selectedId_ = projectId;
    }
    notice_.reset();
    const std::optional<CustomerRemoteProject> listed = project();
    // A create turn still running for this app resumes the create page.
    creating_ = listed && listed->creating() && turnActive() && turn_->kind == u"create" && turn_->projectId == projectId;
    const LifetimeGuard guard = lifetime_.guard();
    if (!announce(guard, this))
        co_return;
    // While the app is still being made, the poll is asked to run at once, and neither its history
    // nor a session is requested.
    if (creating_) {
        schedule(std::chrono::milliseconds(0));
        co_return;
    }
    // The history loads in the background, so opening the session does not wait for it.
    startHistory();
    QCoro::Task<bool> opening = restart();
    co_await std::move(opening);
}

QCoro::Task<void> CustomerRemoteController::refreshPreview()
{
    if (disposed_ || !session_ || refused())
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    if (session_->ready()) {
        previewRequested_ = false;
        const quint64 noted = generation_;
        std::exception_ptr failure;
        CustomerRemoteSession answer;
        try {
            QCoro::Task<CustomerRemoteSession> polling = service_->remoteSessionStatus(session_->id);
            answer = co_await std::move(polling);
        } catch (...) {
            failure = std::current_exception();
        }
        // The failure is held back until this check, so an overtaken request reports neither its
        // error nor its answer.
        if (!current(guard, this, noted))
            co_return;
        if (failure)
            fail(failure);
        else
            acceptPolledSession(answer, true);
        // A session that is suspended or ended is reopened instead of polled; one that is still
        // starting is left alone.
        notify();
    } else if (session_->suspended() || session_->ended()) {
        QCoro::Task<bool> reopening = restart();
        co_await std::move(reopening);
    }
}

// ---- immediate operations ----

void CustomerRemoteController::startCreate()
{
    // The generation goes up first, so work begun for the previous app cannot write into the
    // create page.
    ++generation_;
    dropSelection();
    creating_ = true;
    notice_.reset();
    notify();
}

void CustomerRemoteController::leave()
{
    ++generation_;
    creating_ = false;
    dropSelection();
    notice_.reset();
    notify();
}

void CustomerRemoteController::newConversation()
{
    newConversationMode_ = true;
    conversationId_.reset();
    notify();
}

void CustomerRemoteController::selectConversation(QString conversationId)
{
    newConversationMode_ = false;
    conversationId_ = std::move(conversationId);
    notify();
}

void CustomerRemoteController::dismissError()
{
    if (!notice_)
        return;
    notice_.reset();
    notify();
}

void CustomerRemoteController::show()
{
    if (disposed_ || visible_)
        return;
    visible_ = true;
    sessionCheckDue_ = session_.has_value();
    schedule(std::chrono::milliseconds(0));
}

// The generation stays as it is, so operations already running still deliver their answers while
// the area is hidden.
void CustomerRemoteController::hide()
{
    visible_ = false;
    timer_.cancel();
    // Taken again from the next ready session after `show`.
    cachedPreviewUrl_.reset();
    notify();
}

void CustomerRemoteController::reset()
{
    // Answers meant for the previous account now fail their generation check, and the kept request
    // keys go too, so no retry reuses them.
    ++generation_;
    timer_.cancel();
    requestKeys_.clear();
    available_.reset();
    unavailableCode_.reset();
    snapshot_.reset();
    // Cleared here because `dropSelection` would keep an active turn, which belongs to the
    // previous account.
    turn_.reset();
    notice_.reset();
    loading_ = false;
    creating_ = false;
    busy_ = false;
    disconnected_ = false;
    failures_ = 0;
    dropSelection();
    notify();
}

void CustomerRemoteController::dispose()
{
    if (disposed_)
        return;
    // Set before anything else: from here `notify` stays silent and `live` is false, so resumed
    // work ends without touching `service_`, which is null from now on. The separate signal is
    // needed because `changed` is no longer emitted.
    disposed_ = true;
    ++generation_;
    timer_.cancel();
    service_ = nullptr;
    emit disposedChanged();
}

} // namespace varnel::customer_app
