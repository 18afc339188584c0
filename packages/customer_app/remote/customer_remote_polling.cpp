// The one poll timer and what a poll does: bring the current turn and the selected app's session up
// to date, handle the end of a turn, and back off after failures. Failures of calls of any kind are
// handled here too, so that polls and actions repair the same way.

#include "customer_app/remote/customer_remote_controller.h"

#include "base/async.h"
#include "customer_app/data/customer_errors.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/remote/customer_remote_copy.h"

namespace varnel::customer_app {

using std::chrono::milliseconds;

void CustomerRemoteController::schedule(milliseconds delay)
{
    if (disposed_ || !visible_ || polling_)
        return;
    timer_.cancel();
    const bool turnRuns = turnActive();
    const bool starting = session_ && session_->starting();
    const bool ready = session_ && session_->ready();
    const bool previewMissing = ready && !session_->waitCode && !cachedPreviewUrl_ && !previewRequested_;
    const bool fast = turnRuns || sessionCheckDue_ || openAfterCreate_ || starting || previewMissing;
    milliseconds wait = delay;
    if (fast) {
        // A session queued for capacity or maintenance moves on its own time.
        if (!turnRuns && delay > milliseconds(0) && starting && session_->waitCode)
            wait = delay * 5;
    } else if (ready) {
        wait = std::max(delay, idlePollInterval);
    } else {
        return;
    }
    timer_.start(wait, false, [this] { detach(tick(), QStringLiteral("a remote-app poll")); });
}

QCoro::Task<void> CustomerRemoteController::pollSteps(quint64 noted)
{
    const LifetimeGuard guard = lifetime_.guard();
    if (turnActive()) {
        const CustomerRemoteTurn held = *turn_;
        QCoro::Task<CustomerRemoteTurn> polling = service_->remoteTurnStatus(held.id, held.events.isEmpty() ? 0 : held.events.last().seq);
        CustomerRemoteTurn answer;
        answer = co_await std::move(polling);
        if (!current(guard, this, noted))
            co_return;
        if (turn_ && answer.id == turn_->id) {
            turn_ = turn_->merged(answer);
            if (!answer.active()) {
                QCoro::Task<void> ending = endTurn(*turn_);
                co_await std::move(ending);
                if (!current(guard, this, noted))
                    co_return;
            }
        }
    }
    if (session_ && (sessionCheckDue_ || session_->starting() || session_->ready())) {
        QCoro::Task<CustomerRemoteSession> polling = service_->remoteSessionStatus(session_->id);
        CustomerRemoteSession answer;
        answer = co_await std::move(polling);
        if (!current(guard, this, noted))
            co_return;
        sessionCheckDue_ = false;
        if (session_ && answer.id == session_->id)
            acceptPolledSession(answer, false);
    }
    failures_ = 0;
    disconnected_ = false;
}

QCoro::Task<void> CustomerRemoteController::tick()
{
    if (disposed_ || !visible_ || polling_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    polling_ = true;
    const quint64 noted = generation_;
    std::exception_ptr failure;
    try {
        QCoro::Task<void> steps = pollSteps(noted);
        co_await std::move(steps);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard.alive())
        co_return;
    polling_ = false;
    // Overtaken: whatever overtook it schedules the next poll.
    if (!current(guard, this, noted))
        co_return;
    bool backOff = false;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const CustomerRemoteException& refusal) {
            sessionCheckDue_ = false;
            // A record the service no longer knows is repaired by a reload, not waited out.
            if (!refusal.code().endsWith(QLatin1String("_NOT_FOUND"))) {
                if (turnActive())
                    turn_.reset();
                failures_ = std::min(failures_ + 1, maxBackoffFactor);
                backOff = true;
            }
            fail(failure);
        } catch (...) {
            ++failures_;
            disconnected_ = disconnected_ || failures_ >= maxBackoffFactor;
            backOff = true;
        }
    }
    if (openAfterCreate_ && !busy_) {
        openAfterCreate_ = false;
        startRestart();
    }
    if (announce(guard, this))
        schedule(backOff ? fastPollInterval * std::min(failures_, maxBackoffFactor) : fastPollInterval);
}

QCoro::Task<void> CustomerRemoteController::endTurn(CustomerRemoteTurn turn)
{
    const LifetimeGuard guard = lifetime_.guard();
    if (turn.failed())
        notice_ = CustomerRemoteCopy::turnFailed(turn);
    const quint64 noted = generation_;
    try {
        QCoro::Task<void> taking = takeSnapshot(noted);
        co_await std::move(taking);
    } catch (...) {
        // The next load or poll brings the list up to date.
    }
    if (!current(guard, this, noted))
        co_return;
    if (turn.kind == u"create") {
        openAfterCreate_ = turn.succeeded() && turn.projectId == selectedId_;
    } else {
        QCoro::Task<void> loading = loadHistory();
        co_await std::move(loading);
    }
}

void CustomerRemoteController::acceptPolledSession(const CustomerRemoteSession& polled, bool forcePreview)
{
    if (polled.ready() && polled.previewUrl && (forcePreview || !cachedPreviewUrl_)) {
        cachedPreviewUrl_ = polled.previewUrl;
        previewRequested_ = false;
        ++previewRevision_;
    }
    if (!polled.ready() || polled.waitCode) {
        cachedPreviewUrl_.reset();
        previewRequested_ = false;
    } else if (!polled.previewUrl && !cachedPreviewUrl_ && !previewRequested_) {
        // The snapshot may know the address; asked for once, then the idle cadence waits for it.
        previewRequested_ = true;
        startLoad();
    }
    if (polled.starting() && session_ && session_->id == polled.id && (session_->ready() || session_->suspended()))
        waking_ = true;
    if (polled.ready() || polled.ended() || polled.suspended())
        waking_ = false;
    if (creating_ && polled.ready() && cachedPreviewUrl_) {
        creating_ = false;
        startHistory();
    }
    // Preview addresses are read from here only; the copy kept has none.
    CustomerRemoteSession kept = polled;
    kept.previewUrl.reset();
    session_ = kept;
}

void CustomerRemoteController::fail(const std::exception_ptr& error)
{
    notice_ = CustomerRemoteCopy::failure(error);
    QString code;
    try {
        std::rethrow_exception(error);
    } catch (const CustomerRemoteException& refusal) {
        code = refusal.code();
    } catch (...) {
        return;
    }
    if (code == u"REMOTE_UNAVAILABLE") {
        unavailableCode_ = code;
        startLoad();
    } else if (code == u"REMOTE_PROJECT_NOT_FOUND") {
        startLoad();
    } else if (code == u"REMOTE_SESSION_NOT_FOUND") {
        session_.reset();
        cachedPreviewUrl_.reset();
        previewRequested_ = false;
        waking_ = false;
        startLoad();
    } else if (code == u"REMOTE_TURN_NOT_FOUND") {
        turn_.reset();
        startHistory();
        startLoad();
    }
}

} // namespace varnel::customer_app
