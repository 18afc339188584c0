// The customer controller's session restore with reconnection, the connection re-check of an
// administrator, the action runner, navigation, sign-out and disposal. The sign-in operations are in
// customer_controller_sign_in.cpp.

#include "customer_app/controller/customer_controller.h"

#include "base/failures.h"
#include "customer_app/controller/customer_action_failure.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/shared/customer_url.h"

#include <QDateTime>

namespace varnel::customer_app {

using namespace std::chrono_literals;

namespace {

// Attempts count from 1 and wait 2, 5 and 10 seconds, then 30 for each later one. Zero would also
// fall into the 30-second default.
std::chrono::milliseconds customerReconnectDelay(int attempt)
{
    switch (attempt) {
    case 1:
        return 2s;
    case 2:
        return 5s;
    case 3:
        return 10s;
    default:
        return 30s;
    }
}

} // namespace

// A null clock or timer source selects the real one, so a test can pass its own and drive every
// delay by hand.
CustomerController::CustomerController(CustomerServerService& service, const Clock* clock, TimerSource* timers, QObject* parent)
    : QObject(parent),
      service_(service),
      clock_(clock ? clock : &SystemClock::instance()),
      reconnectTimer_(timers ? timers : &RealTimerSource::instance()),
      patienceTimer_(timers ? timers : &RealTimerSource::instance()),
      adminWatch_(timers ? timers : &RealTimerSource::instance()),
      displayTicker_(timers ? timers : &RealTimerSource::instance()),
      challengeTicker_(timers ? timers : &RealTimerSource::instance())
{
}

CustomerController::~CustomerController() = default;

QString CustomerController::waitingForServiceText()
{
    return QStringLiteral("서비스 연결을 기다리고 있어요. 연결되면 저장된 로그인으로 자동으로 이어져요.");
}

void CustomerController::showError(QString text)
{
    if (disposed_)
        return;
    errorText_ = std::move(text);
    notify();
}

void CustomerController::clearError()
{
    if (disposed_ || !errorText_)
        return;
    errorText_.reset();
    notify();
}

// State changes reach the interface through here, and the check keeps a disposed controller from
// signalling.
void CustomerController::notify()
{
    if (!disposed_)
        emit changed();
}

QVariant CustomerController::snapshotValue() const { return snapshot_ ? QVariant::fromValue(*snapshot_) : QVariant(); }

QVariant CustomerController::projectValue() const
{
    const std::optional<CustomerProject> shown = project();
    return shown ? QVariant::fromValue(*shown) : QVariant();
}

QVariant CustomerController::challengeValue() const { return challenge_ ? QVariant::fromValue(*challenge_) : QVariant(); }

QVariant CustomerController::textOrNull(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }

QVariant CustomerController::timeOrNull(const std::optional<Timestamp>& time)
{
    if (!time)
        return QVariant();
    // Microseconds are divided down to the milliseconds Qt takes, so 1,500 becomes 1 and the rest
    // is dropped.
    return QDateTime::fromMSecsSinceEpoch(epochMicros(*time) / 1000, Qt::UTC);
}

std::optional<CustomerProject> CustomerController::project() const
{
    if (!snapshot_ || snapshot_->projects.isEmpty())
        return std::nullopt;
    for (const CustomerProject& candidate : snapshot_->projects)
        if (candidate.id == selectedProjectId_)
            return candidate;
    // With nothing selected, or a selected id no longer in the list, the first project stands in,
    // so a non-empty list always yields one.
    return snapshot_->projects.front();
}

CustomerConnectionStatus CustomerController::connectionStatus() const
{
    // The order is a priority: a needed sign-in hides being offline, and both hide an earlier
    // reconnection.
    if (reauthenticationRequired_)
        return CustomerConnectionStatus::requiresAuthentication;
    if (snapshot_ && snapshot_->offline)
        return CustomerConnectionStatus::offline;
    return reconnectedAt_ ? CustomerConnectionStatus::reconnected : CustomerConnectionStatus::online;
}

// ---- session restore and reconnection ----

QCoro::Task<void> CustomerController::restoreSession()
{
    const LifetimeGuard guard = lifetime_.guard();
    if (disposed_)
        co_return;
    // Both counters are remembered before the first suspension. A sign-out or stopReconnecting()
    // raises one of them, and the result of this attempt is then dropped.
    const quint64 login = loginGeneration_;
    const quint64 reconnect = reconnectGeneration_;
    const auto overtaken = [&] {
        // The guard must be tested first: if the controller is gone, reading any of its members
        // would be invalid.
        return !guard.alive() || disposed_ || loginGeneration_ != login || reconnectGeneration_ != reconnect;
    };
    // Later attempts pass through here too, so the running timer is left alone; the patience
    // covers the whole wait and not each try.
    if (!patienceTimer_.isRunning() && loginState_ == CustomerLoginState::checking)
        patienceTimer_.start(patienceDelay, false, [this] { patienceRanOut(); });
    std::exception_ptr failure;
    try {
        std::optional<CustomerSnapshot> restored;
        restored = co_await service_.restore();
        if (overtaken())
            co_return;
        reconnectAttempts_ = 0;
        reconnecting_ = false;
        stopWaiting();
        if (restored) {
            accept(*restored);
        } else {
            // No saved session exists, but a login may have been left halfway; its challenge is
            // picked up again so the person need not start over.
            errorText_.reset();
            std::optional<LoginChallenge> pending;
            pending = co_await service_.restorePendingLogin();
            if (overtaken())
                co_return;
            if (pending) {
                provider_ = LoginProvider::email;
                email_ = pending->email.value_or(QString());
                watchChallenge(*pending, loginGeneration_);
            } else {
                loginState_ = CustomerLoginState::idle;
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (overtaken())
            co_return;
        // A transient failure leaves the login state as it is and tries again. If the pending
        // login was what failed, the count was already set to 0 above, so the next try is attempt
        // 1 and comes after 2 seconds.
        if (isTransientCustomerFailure(failure)) {
            reconnecting_ = true;
            ++reconnectAttempts_;
            scheduleReconnect(reconnectAttempts_);
        } else {
            reconnecting_ = false;
            stopWaiting();
            errorText_ = QStringLiteral("계정을 확인하지 못했어요. 다시 로그인해 주세요.");
            loginState_ = CustomerLoginState::idle;
        }
    }
    notify();
}

void CustomerController::patienceRanOut()
{
    // Reconnection goes on behind the sign-in screen.
    if (disposed_ || loginState_ != CustomerLoginState::checking)
        return;
    errorText_ = waitingForServiceText();
    loginState_ = CustomerLoginState::idle;
    notify();
}

void CustomerController::scheduleReconnect(int attempt)
{
    // Cancelling first keeps at most one retry pending. The generation is compared again when the
    // timer fires, in case reconnecting was stopped or restarted meanwhile.
    reconnectTimer_.cancel();
    const quint64 generation = reconnectGeneration_;
    reconnectTimer_.start(customerReconnectDelay(attempt), false, [this, generation] {
        if (!disposed_ && reconnectGeneration_ == generation)
            detach(restoreSession(), QStringLiteral("a customer session restore"));
    });
}

void CustomerController::stopReconnecting()
{
    // Raising the generation also discards a restore that is already waiting for its answer, which
    // cancelling the timer alone would not do. The reconnecting flag stays set, so
    // resumeReconnecting() can take up the work later.
    ++reconnectGeneration_;
    reconnectTimer_.cancel();
    stopWaiting();
}

void CustomerController::resumeReconnecting()
{
    if (disposed_ || !reconnecting_ || snapshot_)
        return;
    // Stopping has to come first, because scheduleReconnect() captures the generation that this
    // call raises.
    stopReconnecting();
    // A count of 0 is lifted to 1, so the wait is 2 seconds and not the 30 of the default case.
    scheduleReconnect(std::max(reconnectAttempts_, 1));
}

// ---- the connection re-check ----

QCoro::Task<void> CustomerController::recheckConnection()
{
    // A finished check is as good as none: the next caller starts a new one.
    if (!pendingRecheck_ || pendingRecheck_->isCompleted())
        pendingRecheck_.emplace(checkConnection());
    // Callers that arrive during a check wait on the same task, so a timer tick and a manual
    // request together cause one service call.
    return pendingRecheck_->future();
}

QCoro::Task<void> CustomerController::checkConnection()
{
    const LifetimeGuard guard = lifetime_.guard();
    if (disposed_ || !snapshot_ || loginState_ != CustomerLoginState::signedIn)
        co_return;
    const quint64 generation = loginGeneration_;
    // Read before the request, because the branches below overwrite both values.
    const bool wasCutOff = reauthenticationRequired_ || snapshot_->offline;
    checkingConnection_ = true;
    connectionMessage_.reset();
    notify();
    std::optional<CustomerSnapshot> restored;
    std::exception_ptr failure;
    try {
        restored = co_await service_.restore();
    } catch (...) {
        failure = std::current_exception();
    }
    // Another login generation means the answer belongs to an account that has been left, so
    // nothing of it is stored.
    if (!guard.alive() || disposed_ || loginGeneration_ != generation)
        co_return;
    if (!failure) {
        // The answer counts only if it is for the same user id and e-mail address and the role is
        // still administrator. An empty answer, another account or a lowered role asks for a new
        // sign-in.
        const bool holds = restored && snapshot_ && service_.authenticatedUserId() == signedInUserId_
            && restored->account.email == snapshot_->account.email && restored->account.role == CustomerRole::admin;
        if (holds) {
            snapshot_ = restored;
            reauthenticationRequired_ = false;
            // A check that found the connection intact all along must not report a reconnection.
            if (wasCutOff)
                reconnectedAt_ = clock_->now();
            // An earlier check may have cancelled the watch, so a successful one starts it again.
            if (!adminWatch_.isRunning())
                startAdminWatch();
        } else {
            reauthenticationRequired_ = true;
            reconnectedAt_.reset();
            connectionMessage_ = QStringLiteral("계정 권한을 다시 확인해야 합니다. 작업을 저장한 뒤 다시 로그인해 주세요.");
            adminWatch_.cancel();
        }
    } else {
        reconnectedAt_.reset();
        if (isTransientCustomerFailure(failure)) {
            // The watch keeps running, so the check repeats until the service answers.
            if (snapshot_)
                snapshot_ = CustomerSnapshot{.account = snapshot_->account, .offline = true};
            connectionMessage_ = QStringLiteral("아직 연결되지 않았습니다. 다시 시도해 주세요.");
        } else {
            // Repeating the check would not cure a lasting failure, so the watch ends and a new
            // sign-in is asked for; the snapshot stays in place.
            reauthenticationRequired_ = true;
            connectionMessage_ = QStringLiteral("계정 권한을 확인하지 못했습니다. 다시 연결하거나 로그인해 주세요.");
            adminWatch_.cancel();
        }
    }
    checkingConnection_ = false;
    notify();
}

void CustomerController::watchAdminConnection()
{
    // Cancelled first, so a watch from an earlier account does not go on for one that is no
    // administrator.
    adminWatch_.cancel();
    if (snapshot_ && snapshot_->account.role == CustomerRole::admin)
        startAdminWatch();
}

void CustomerController::startAdminWatch()
{
    // The timer repeats until cancelled. Its callback cannot await, so the check is detached, and
    // a tick outside the signed-in state does nothing.
    adminWatch_.start(adminWatchInterval, true, [this] {
        if (!disposed_ && loginState_ == CustomerLoginState::signedIn)
            detach(recheckConnection(), QStringLiteral("a customer connection re-check"));
    });
}

// ---- actions ----

QCoro::Task<bool> CustomerController::run(std::function<QCoro::Task<void>()> action)
{
    const LifetimeGuard guard = lifetime_.guard();
    // One action runs at a time. A second one is refused and not queued, and its caller gets false
    // just as for a failure.
    if (busy_ || disposed_)
        co_return false;
    busy_ = true;
    // Identifies this run, so that it can tell after the await whether signOut() or something else
    // has taken over.
    const quint64 generation = ++actionGeneration_;
    errorText_.reset();
    notify();
    std::exception_ptr failure;
    try {
        // The action is this coroutine's own parameter, so the closure and its captures live until
        // the awaited work has ended.
        co_await action();
    } catch (...) {
        failure = std::current_exception();
    }
    // Overtaken: whatever overtook it owns the state now.
    if (!guard.alive() || actionGeneration_ != generation)
        co_return !failure;
    busy_ = false;
    // A cancelled build has no text, so the error stays empty here although the result is still
    // false.
    if (failure && !disposed_)
        errorText_ = customerActionErrorText(failure);
    notify();
    co_return !failure;
}

void CustomerController::navigate(CustomerPage page)
{
    page_ = page;
    errorText_.reset();
    freshProjectId_.reset();
    notify();
}

void CustomerController::openProject(QString id)
{
    // Set before navigate(), whose single notification then covers both the project and the page.
    selectedProjectId_ = std::move(id);
    navigate(CustomerPage::editor);
}

QCoro::Task<void> CustomerController::browse()
{
    const LifetimeGuard guard = lifetime_.guard();
    if (disposed_ || snapshot_ || loginState_ == CustomerLoginState::checking)
        co_return;
    co_await cancelLogin();
    // The login state may have changed while cancelLogin() was suspended, so the conditions are
    // tested again; a snapshot that arrived meanwhile wins over browsing.
    if (!guard.alive() || disposed_ || snapshot_)
        co_return;
    // Without this a late session restore could sign the person in during the tour.
    stopReconnecting();
    errorText_.reset();
    browsing_ = true;
    page_ = CustomerPage::editor;
    notify();
}

QCoro::Task<void> CustomerController::share(bool enabled)
{
    // The permission is needed to turn sharing on, not to turn it off.
    if (browsing_ || (enabled && !canShare()))
        co_return;
    const std::optional<CustomerProject> current = project();
    if (!current)
        co_return;
    // The id is copied now, so selecting another project during the request does not redirect it.
    const std::function<QCoro::Task<void>()> step = [this, id = current->id, enabled] {
        return takeSnapshot(service_.share(id, enabled));
    };
    co_await run(step);
}

// Stores what a service call returns. If the call throws, the old snapshot stays and the exception
// goes on to run(), which makes the error text of it.
QCoro::Task<void> CustomerController::takeSnapshot(QCoro::Task<CustomerSnapshot> call)
{
    const LifetimeGuard guard = lifetime_.guard();
    CustomerSnapshot fresh;
    fresh = co_await std::move(call);
    if (guard.alive() && !disposed_)
        snapshot_ = fresh;
}

QCoro::Task<bool> CustomerController::saveProfile(QString displayName, QString businessName)
{
    CustomerServerService* service = &service_;
    std::function<QCoro::Task<void>()> action = [this, service, displayName, businessName]() {
        return takeSnapshot(service->saveProfile(displayName, businessName));
    };
    bool done = false;
    done = co_await run(std::move(action));
    co_return done;
}

QCoro::Task<bool> CustomerController::saveNotifications(bool enabled)
{
    CustomerServerService* service = &service_;
    const LifetimeGuard guard = lifetime_.guard();
    // The closure carries its own guard, since it resumes after the service call and must know
    // whether the controller still exists.
    std::function<QCoro::Task<void>()> action = [this, service, enabled, guard]() -> QCoro::Task<void> {
        co_await service->saveNotifications(enabled);
        if (!guard.alive() || disposed_ || !snapshot_)
            co_return;
        // The snapshot is rebuilt from its account and projects, and fields not copied here take
        // their defaults. It happens after the service accepted the change, so a failure leaves
        // the old setting shown.
        CustomerSnapshot changed;
        changed.account = snapshot_->account.withNotifications(enabled);
        changed.projects = snapshot_->projects;
        snapshot_ = std::move(changed);
    };
    bool done = false;
    done = co_await run(std::move(action));
    co_return done;
}

QCoro::Task<bool> CustomerController::exportData()
{
    CustomerServerService* service = &service_;
    std::function<QCoro::Task<void>()> action = [service]() -> QCoro::Task<void> {
        std::optional<QUrl> saved;
        saved = co_await service->exportData();
        // No file means there is nothing to open. The action ends normally, so the caller gets
        // true.
        if (!saved)
            co_return;
        // Nothing but a local .json file is handed to the opener; anything else throws and comes
        // out of run() as an error text and false.
        if (!saved->isLocalFile() || !saved->toLocalFile().endsWith(QStringLiteral(".json")))
            throw StateError(QStringLiteral("The saved export is not a JSON file"));
        const QUrl address = *saved;
        bool opened = false;
        opened = co_await openCustomerUrl(service->urlOpener(), address);
        if (!opened)
            throw StateError(QStringLiteral("The saved export did not open"));
    };
    bool done = false;
    done = co_await run(std::move(action));
    co_return done;
}

QCoro::Task<bool> CustomerController::signOut() { return signOut(std::nullopt); }

QCoro::Task<bool> CustomerController::signOut(std::optional<QString> confirmationEmail)
{
    // A running build is abandoned: its late result must not land in the next account.
    if (building_) {
        // Raising the action generation keeps the abandoned run() from touching the state when it
        // ends. Clearing the busy flag below is needed as well, or run() would refuse the
        // sign-out.
        ++actionGeneration_;
        ++buildGeneration_;
        building_ = false;
        buildProjectId_.reset();
        busy_ = false;
    }
    const std::function<QCoro::Task<void>()> step = [this, confirmationEmail] { return leaveAccount(confirmationEmail); };
    bool done = false;
    done = co_await run(step);
    co_return done;
}

// Without an address this signs out; with one it deletes the account. The local state is cleared
// after the service call, so a failure leaves the person signed in with everything in place.
QCoro::Task<void> CustomerController::leaveAccount(std::optional<QString> confirmationEmail)
{
    const LifetimeGuard guard = lifetime_.guard();
    if (!confirmationEmail) {
        co_await service_.signOut();
    } else {
        const QString address = *confirmationEmail;
        // Exactly the account's address: the service may rely on the very value.
        if (address.isEmpty() || !snapshot_ || address != snapshot_->account.email)
            throw InvalidArgumentError(QStringLiteral("email"), address, QStringLiteral("Is not the account's e-mail address"));
        co_await service_.deleteAccount(address);
    }
    if (!guard.alive() || disposed_)
        co_return;
    // Restores and connection checks still under way compare this counter and drop their results,
    // so they cannot bring the old account back. The notification comes from run() once this step
    // returns.
    ++loginGeneration_;
    ++buildGeneration_;
    displayTicker_.cancel();
    adminWatch_.cancel();
    reauthenticationRequired_ = false;
    checkingConnection_ = false;
    connectionMessage_.reset();
    reconnectedAt_.reset();
    snapshot_.reset();
    signedInUserId_.reset();
    customizedProjectId_.reset();
    customizedDescription_.reset();
    freshProjectId_.reset();
    startingFromBase_ = false;
    selectedProjectId_.reset();
    loginState_ = CustomerLoginState::idle;
    page_ = CustomerPage::home;
}

void CustomerController::dispose()
{
    if (disposed_)
        return;
    // Set before the clean-up, so the calls below and any resumed coroutine find the controller
    // disposed and send no signal. A second call returns above.
    disposed_ = true;
    stopReconnecting();
    displayTicker_.cancel();
    adminWatch_.cancel();
    ++loginGeneration_;
    ++buildGeneration_;
    challengeTicker_.cancel();
    cancelLoginSubscription();
    // This method cannot await, so the client's disposal runs on by itself.
    detach(service_.dispose(), QStringLiteral("the hosted-service client's disposal"));
    disconnect(this, &CustomerController::changed, nullptr, nullptr);
}

} // namespace varnel::customer_app
