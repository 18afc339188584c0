// The account steps of the hosted-service client: restore at start-up, the workspace snapshot, the
// restart hand-over, sign-out, account deletion and disposal.

#include "customer_app/data/customer_server_service.h"

#include "customer_app/data/customer_errors.h"
#include "customer_app/data/desktop_product_analytics.h"
#include "customer_app/model/customer_workspace_reader.h"

#include <QNetworkAccessManager>

namespace varnel::customer_app {

using namespace std::chrono_literals;

namespace {

// Tells a session the service turns away from a failure that says nothing about the session: a 401
// gives true, a 500 or a time-out false. Callers drop the session only on true.
bool isCustomerRefusal(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CustomerApiException& refused) {
        return refused.statusCode() == 401 || refused.statusCode() == 403;
    } catch (...) {
        return false;
    }
}

// Completes `done` whether the task succeeds or throws. Both parameters are taken by value, so the
// coroutine owns them when it runs detached.
QCoro::Task<void> completeWhenSettled(QCoro::Task<void> task, Completer<> done)
{
    try {
        co_await std::move(task);
    } catch (...) {
        // Only the settling matters to the waiter.
    }
    done.complete();
}

QCoro::Task<void> completeAfterSleep(TimerSource* timers, std::chrono::milliseconds limit, Completer<> done)
{
    co_await timers->sleep(limit);
    done.complete();
}

} // namespace

QCoro::Task<std::optional<CustomerSnapshot>> CustomerServerService::restore()
{
    const LifetimeGuard guard = lifetime_.guard();
    // Remembered before the first wait. If the number has changed afterwards, the tokens were
    // replaced or dropped meanwhile, and restore() answers none instead of acting on an outdated
    // session.
    const quint64 generation = tokenGeneration_;
    std::optional<QString> stored;
    stored = co_await sessionStore_->read();
    guard.check();
    if (tokenGeneration_ != generation)
        co_return std::nullopt;
    if (!stored) {
        session_.reset();
        storedSessionText_.reset();
        co_return std::nullopt;
    }
    // The stored text we know already may be older than the session in memory, which stays.
    if (!session_ || stored != storedSessionText_) {
        const std::optional<Json> decoded = decodeSession(*stored);
        if (!decoded) {
            co_await clearTokens();
            co_return std::nullopt;
        }
        session_ = decoded;
        storedSessionText_ = stored;
    }
    std::optional<CustomerSnapshot> loaded;
    std::exception_ptr failure;
    try {
        loaded = co_await snapshot();
    } catch (...) {
        // The failure is carried out of the handler because C++ does not allow co_await inside a
        // catch block; the other methods here do the same.
        failure = std::current_exception();
    }
    guard.check();
    if (tokenGeneration_ != generation)
        co_return std::nullopt;
    if (!failure)
        co_return loaded;
    // A time-out or server error reaches the caller and leaves the session alone; only a refusal
    // ends as none.
    if (!isCustomerRefusal(failure))
        std::rethrow_exception(failure);
    // The snapshot drops a refused session itself; one still held came back meanwhile.
    if (session_)
        co_await dropRefusedSession();
    co_return std::nullopt;
}

QCoro::Task<CustomerSnapshot> CustomerServerService::snapshot()
{
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 generation = tokenGeneration_;
    const QString endpoint = QStringLiteral("customerWorkspace");
    const QString method = QStringLiteral("snapshot");
    Json reply;
    std::exception_ptr failure;
    try {
        reply = co_await call(endpoint, method, Json::object());
    } catch (...) {
        failure = std::current_exception();
    }
    guard.check();
    if (failure) {
        // A refusal counts against the session only if the tokens are still those of the call; a
        // late 401 for an old session must not remove a newer one. The caller gets the failure
        // either way.
        if (isCustomerRefusal(failure) && tokenGeneration_ == generation)
            co_await dropRefusedSession();
        std::rethrow_exception(failure);
    }
    co_return customerSnapshotFromWorkspace(reply);
}

// Hands over to a new program in a fixed order: close the gate, let running calls settle, store a
// session held only in memory, then call `restart`. Restarting before the write would lose that
// session.
QCoro::Task<void> CustomerServerService::restartWithSession(std::function<QCoro::Task<void>()> restart)
{
    const LifetimeGuard guard = lifetime_.guard();
    // A loop, because another waiter may have set its own gate by the time this one resumes. The
    // local copy keeps the awaited completer alive when restartGate_ is reset.
    while (restartGate_) {
        const Completer<> running = *restartGate_;
        co_await running.future();
        guard.check();
    }
    const Completer<> gate;
    restartGate_ = gate;
    std::exception_ptr failure;
    try {
        abortIdeAiCalls();
        // values() makes a copy, so the set may change while the loop is suspended.
        const QList<Completer<>> calls = inFlightCalls_.values();
        for (const Completer<>& settled : calls)
            co_await settled.future();
        guard.check();
        // A coroutine lambda reaches its captures through the closure object, which therefore has
        // to live until the run is over; the named local does. The unsaved text is read when the
        // step runs, not when it is queued.
        const std::function<QCoro::Task<void>()> step = [this]() -> QCoro::Task<void> {
            const LifetimeGuard stepGuard = lifetime_.guard();
            if (!unsavedSessionText_)
                co_return;
            const QString text = *unsavedSessionText_;
            co_await sessionStore_->write(text);
            stepGuard.check();
            storedSessionText_ = text;
            unsavedSessionText_.reset();
        };
        co_await sessionChain_.run<void>(step);
        guard.check();
        co_await restart();
    } catch (...) {
        failure = std::current_exception();
    }
    // After a success the gate stays: requests wait while the program is replaced.
    if (!failure)
        co_return;
    // The gate is removed before it is completed, so a woken waiter does not find the old one
    // again. alive() is asked instead of calling check(), as leaving here would keep the waiters
    // suspended.
    if (guard.alive() && restartGate_ == gate)
        restartGate_.reset();
    Completer<>(gate).complete();
    std::rethrow_exception(failure);
}

QCoro::Task<void> CustomerServerService::signOut()
{
    const LifetimeGuard guard = lifetime_.guard();
    analytics_->identityChanged();
    // The counters move before the call, so work already under way can see that it is outdated
    // while the service is still being asked. leaveAccount() moves them again for whatever began
    // during the call.
    ++accountGeneration_;
    ++tokenGeneration_;
    activeJobId_.reset();
    forgetRequestKey();
    try {
        const QString endpoint = QStringLiteral("serverpod_auth_core.status");
        const QString method = QStringLiteral("signOutDevice");
        co_await call(endpoint, method, Json::object());
    } catch (...) {
        // Signing out on this computer never waits for the service to agree.
    }
    guard.check();
    co_await leaveAccount();
}

QCoro::Task<void> CustomerServerService::deleteAccount(QString confirmationEmail)
{
    const LifetimeGuard guard = lifetime_.guard();
    const QString endpoint = QStringLiteral("customerAccount");
    const QString method = QStringLiteral("deleteAccount");
    const Json payload{{"confirmationEmail", toStd(confirmationEmail)}};
    // Unlike in signOut(), a failure here goes to the caller before anything local changes, so the
    // person stays signed in when the deletion was refused.
    co_await call(endpoint, method, payload);
    guard.check();
    co_await leaveAccount();
}

QCoro::Task<void> CustomerServerService::leaveAccount()
{
    const LifetimeGuard guard = lifetime_.guard();
    ++accountGeneration_;
    ++tokenGeneration_;
    co_await closeLogin(false);
    guard.check();
    co_await clearTokens();
}

QCoro::Task<void> CustomerServerService::dispose()
{
    const LifetimeGuard guard = lifetime_.guard();
    analytics_->dispose();
    // tokenGeneration_ stays and no tokens are cleared, since disposal is not a sign-out.
    ++accountGeneration_;
    abortIdeAiCalls();
    // An e-mail sign-in may still be approved and finished after the next start.
    co_await closeLogin(true);
    guard.check();
    if (refreshInFlight_) {
        // Two detached tasks race to complete this: a refresh that settles after 2 s ends the wait
        // then, a hanging one after 10 s. The slower task completes it a second time.
        const Completer<> settled;
        QCoro::Task<void> refreshing = refreshInFlight_->future();
        detach(completeWhenSettled(std::move(refreshing), settled), QStringLiteral("the refresh at disposal"));
        detach(completeAfterSleep(timers_, 10s, settled), QStringLiteral("the refresh wait at disposal"));
        co_await settled.future();
        guard.check();
    }
    // Closing comes after the wait, so a running refresh has had its chance to finish.
    clientClosed_ = true;
    client_->clearConnectionCache();
}

void CustomerServerService::analyticsActivity() { analytics_->activity(); }

void CustomerServerService::analyticsForeground(bool isForeground) { analytics_->foreground(isForeground); }

} // namespace varnel::customer_app
