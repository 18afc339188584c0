// The customer controller's sign-in operations: beginning and cancelling a sign-in, following its
// result, taking a signed-in snapshot, login links and the resend countdown.

#include "customer_app/controller/customer_controller.h"

#include "customer_app/data/customer_server_service.h"
#include "customer_app/model/customer_login_link.h"

#include <QRegularExpression>
#include <algorithm>

namespace varnel::customer_app {

using namespace std::chrono_literals;

namespace {

bool isCustomerSignInAddress(const QString& address)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[^\s@]+@[^\s@]+\.[^\s@]+$)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(address).hasMatch();
}

} // namespace

// Asks the service for a challenge and, if this attempt is still the current one when the reply
// comes, hands it to watchChallenge. A call made while another check runs is dropped before any
// state changes.
QCoro::Task<void> CustomerController::login(LoginProvider provider, QString email)
{
    const LifetimeGuard guard = lifetime_.guard();
    if (disposed_ || loginState_ == CustomerLoginState::checking)
        co_return;
    const QString address = email.trimmed();
    if (provider == LoginProvider::email && !isCustomerSignInAddress(address)) {
        errorText_ = QStringLiteral("이메일 주소를 확인해 주세요.");
        notify();
        co_return;
    }
    stopReconnecting();
    // Raising the number makes every earlier attempt stale: code resuming from a wait compares the
    // number it took with this one before it writes state.
    const quint64 generation = ++loginGeneration_;
    cancelLoginSubscription();
    provider_ = provider;
    email_ = address;
    errorText_.reset();
    loginState_ = CustomerLoginState::checking;
    notify();
    std::optional<LoginChallenge> challenge;
    // Held rather than handled in the catch, so that success and failure pass the same checks
    // below.
    std::exception_ptr failure;
    try {
        challenge = co_await service_.beginLogin(provider, address);
    } catch (...) {
        failure = std::current_exception();
    }
    // The controller may have been destroyed during the wait, so this comes before any member is
    // read.
    if (!guard.alive())
        co_return;
    // If this attempt took 4 and cancelLogin raised the number to 5 meanwhile, the reply belongs
    // to nobody. A late failure then needs nothing more, while a late challenge still has to be
    // cancelled at the service.
    const bool overtaken = disposed_ || loginGeneration_ != generation;
    if (failure) {
        if (overtaken)
            co_return;
        errorText_ = QStringLiteral("로그인에 연결하지 못했어요. 연결을 확인하고 다시 시도해 주세요.");
        loginState_ = CustomerLoginState::idle;
        resumeReconnecting();
    } else if (overtaken) {
        // Nobody waits for this sign-in any more: its callback and record go at once.
        const LoginChallenge late = *challenge;
        try {
            co_await service_.cancelLogin(late);
        } catch (...) {
            // The sign-in that overtook it is what matters now.
        }
        co_return;
    } else {
        watchChallenge(*challenge, generation);
    }
    notify();
}

// Puts the challenge on show and starts followLogin detached, so login finishes without waiting
// for the user to complete the sign-in.
void CustomerController::watchChallenge(const LoginChallenge& challenge, quint64 generation)
{
    challenge_ = challenge;
    // Stored as a moment, not a count, so resendSeconds can work out the rest at each redraw.
    resendAt_ = clock_->now() + std::chrono::duration_cast<Micros>(challenge.resendAfter);
    loginState_ = provider_ == LoginProvider::email ? CustomerLoginState::emailSent : CustomerLoginState::browser;
    // Each tick only tells the screen to redraw its countdown.
    challengeTicker_.start(challengeTickInterval, true, [this] { notify(); });
    cancelLoginSubscription();
    // The member and followLogin get the same token, which lets cancelLoginSubscription reach a
    // wait already under way.
    const CancelToken subscription;
    loginSubscription_ = subscription;
    detach(followLogin(challenge, generation, subscription), QStringLiteral("the sign-in result"));
}

// The parameters are taken by value because the coroutine outlives the call that started it.
QCoro::Task<void> CustomerController::followLogin(LoginChallenge challenge, quint64 generation, CancelToken subscription)
{
    const LifetimeGuard guard = lifetime_.guard();
    std::optional<CustomerSnapshot> result;
    std::exception_ptr failure;
    try {
        result = co_await service_.watchLogin(challenge);
    } catch (...) {
        failure = std::current_exception();
    }
    // The guard is asked first because the later tests read members. An outcome that is no longer
    // wanted is dropped silently, errors included.
    if (!guard.alive() || subscription.isCancelled() || disposed_ || loginGeneration_ != generation)
        co_return;
    if (failure) {
        errorText_ = QStringLiteral("로그인을 마치지 못했어요. 다시 시도해 주세요.");
        loginState_ = CustomerLoginState::idle;
        challengeTicker_.cancel();
        resumeReconnecting();
        notify();
    } else if (result) {
        challengeTicker_.cancel();
        accept(*result);
        notify();
    }
}

void CustomerController::cancelLoginSubscription()
{
    // Dropping the member alone would not stop followLogin, which holds its own copy, so the token
    // is cancelled first.
    if (loginSubscription_)
        loginSubscription_->cancel();
    loginSubscription_.reset();
}

// Resets the local state and notifies before it tells the service, so the screen does not wait for
// the network. It also works when no challenge exists yet.
QCoro::Task<void> CustomerController::cancelLogin()
{
    const LifetimeGuard guard = lifetime_.guard();
    if (disposed_)
        co_return;
    // Makes a pending login, followLogin or receiveLoginLink discard its result.
    ++loginGeneration_;
    stopReconnecting();
    challengeTicker_.cancel();
    cancelLoginSubscription();
    // Copied before the reset, since the service call at the end still needs it.
    const std::optional<LoginChallenge> cancelled = challenge_;
    challenge_.reset();
    loginState_ = CustomerLoginState::idle;
    errorText_ = reconnecting_ ? std::optional<QString>(waitingForServiceText()) : std::nullopt;
    resumeReconnecting();
    notify();
    if (!cancelled)
        co_return;
    const LoginChallenge ended = *cancelled;
    try {
        co_await service_.cancelLogin(ended);
    } catch (...) {
        // The sign-in is over here either way.
    }
}

QCoro::Task<void> CustomerController::leaveBrowsing()
{
    if (disposed_)
        co_return;
    // Cancelling notifies, so the flag is cleared before it rather than with a notice of its own.
    browsing_ = false;
    co_await cancelLogin();
}

// Moves the controller to signed in, for followLogin and receiveLoginLink alike; both notify after
// it returns.
void CustomerController::accept(const CustomerSnapshot& snapshot)
{
    stopReconnecting();
    reconnecting_ = false;
    displayTicker_.start(displayTickInterval, true, [this] { notify(); });
    snapshot_ = snapshot;
    signedInUserId_ = service_.authenticatedUserId();
    checkingConnection_ = false;
    reauthenticationRequired_ = false;
    connectionMessage_.reset();
    reconnectedAt_.reset();
    watchAdminConnection();
    browsing_ = false;
    loginState_ = CustomerLoginState::signedIn;
    // Home is the default, which the build check below may replace with the editor.
    page_ = CustomerPage::home;
    errorText_.reset();
    // A build that changes an app opens that app; a new app's build is shown from home.
    if (snapshot.activeBuild && snapshot.activeBuild->kind != u"create") {
        selectedProjectId_ = snapshot.activeBuild->projectId;
        page_ = CustomerPage::editor;
    }
    // Applies to both kinds of build: a "create" build is resumed too, with home still showing.
    if (snapshot.activeBuild)
        resumeBuild(*snapshot.activeBuild);
}

// Completes a sign-in from a link. Links are ignored once a snapshot exists or while another link
// is being exchanged, and one that does not parse for the service's host changes nothing.
QCoro::Task<void> CustomerController::receiveLoginLink(QString uri)
{
    const LifetimeGuard guard = lifetime_.guard();
    if (disposed_ || snapshot_ || receivingLink_)
        co_return;
    const std::optional<CustomerLoginLink> link = CustomerLoginLink::parse(uri, service_.loginLinkHost());
    if (!link)
        co_return;
    stopReconnecting();
    const CustomerLoginState before = loginState_;
    receivingLink_ = true;
    challenge_ = LoginChallenge{.state = link->state(), .resendAfter = 60s};
    challengeTicker_.cancel();
    // Read but not raised: a followLogin already waiting stays current, while a cancelLogin during
    // the exchange makes this result stale.
    const quint64 generation = loginGeneration_;
    loginState_ = CustomerLoginState::checking;
    errorText_.reset();
    notify();
    std::optional<CustomerSnapshot> result;
    std::exception_ptr failure;
    try {
        result = co_await service_.completeLoginFromLink(uri);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard.alive())
        co_return;
    if (!disposed_ && loginGeneration_ == generation) {
        if (failure) {
            errorText_ = QStringLiteral("이 컴퓨터에서 요청한 로그인 링크인지 확인하고, 만료됐다면 다시 요청해 주세요.");
            loginState_ = CustomerLoginState::idle;
            resumeReconnecting();
        } else if (result) {
            challengeTicker_.cancel();
            accept(*result);
        } else {
            // Not this link's turn (another exchange runs, or the sign-in moved on): as before.
            loginState_ = before;
            resumeReconnecting();
        }
    }
    // Cleared for a stale result as well, otherwise every later link would be turned away.
    receivingLink_ = false;
    notify();
}

int CustomerController::resendSeconds() const
{
    if (!resendAt_)
        return 0;
    // Rounding up keeps the count at 1 until the moment has passed: 0.3 seconds left gives 1, 41.2
    // gives 42. A moment already past is clamped to 0.
    const auto left = std::chrono::ceil<std::chrono::seconds>(*resendAt_ - clock_->now());
    return int(std::clamp<qint64>(left.count(), 0, 60));
}

void CustomerController::stopWaiting() { patienceTimer_.cancel(); }

} // namespace varnel::customer_app
