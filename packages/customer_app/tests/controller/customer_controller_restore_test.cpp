/*
 * Checks how the controller turns what the keychain holds at start-up into a login state. The
 * tests put a session or a pending e-mail sign-in into the stores, queue faults for the snapshot
 * request, and run restore(), which settles the wire but leaves the waiting to the test. From
 * there tick() moves fake time across time limits and retry delays, and the number of snapshot
 * requests shows whether a retry was sent. Faults must be queued before restore(), because its
 * first request goes out at once. One test leaves the controller aside and puts exceptions
 * straight to the rule that decides what is retried.
 */
#include "customer_app/tests/controller/customer_controller_test_support.h"

#include "customer_app/controller/customer_action_failure.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;

// Expected once eight seconds have passed without an answer while retries go on. It is compared
// whole, so a change of wording has to be made here too.
const QString kWaitingText = QStringLiteral("서비스 연결을 기다리고 있어요. 연결되면 저장된 로그인으로 자동으로 이어져요.");

class CustomerControllerRestore : public CustomerControllerFixture {};

TEST_F(CustomerControllerRestore, StartsCheckingAndSignsInWithTheStoredSession)
{
    // The controller is in this state before any restore is asked for, so checking alone does not
    // prove that one is running.
    EXPECT_EQ(controller->loginState(), CustomerLoginState::checking);
    storeSessionOf(userId);
    restore();
    EXPECT_EQ(controller->loginState(), CustomerLoginState::signedIn);
    ASSERT_TRUE(controller->snapshot());
    EXPECT_EQ(controller->snapshot()->account.email, QString::fromLatin1(kAdminEmail));
    EXPECT_EQ(controller->signedInUserId(), userId);
    EXPECT_EQ(controller->page(), CustomerPage::home);
    EXPECT_EQ(controller->errorText(), std::nullopt);
    EXPECT_EQ(controller->connectionStatus(), CustomerConnectionStatus::online);
    EXPECT_TRUE(controller->canUseServer());
    EXPECT_TRUE(controller->canUseLocal());
    // The exact count is left open, so a restore may pass through more or fewer intermediate
    // changes.
    EXPECT_GT(notifications, 0);
    // What the views read.
    EXPECT_EQ(controller->property("loginState").value<CustomerLoginState>(), CustomerLoginState::signedIn);
    EXPECT_TRUE(controller->property("errorText").isNull());
    EXPECT_EQ(controller->property("signedInUserId").toString(), userId);
    EXPECT_TRUE(controller->property("canUseServer").toBool());
    EXPECT_EQ(controller->property("snapshot").value<CustomerSnapshot>(), *controller->snapshot());
}

TEST_F(CustomerControllerRestore, WithoutASessionItWaitsForARestoredEmailSignInOrGoesIdle)
{
    for (const bool pending : {true, false}) {
        // Both stores are emptied here, so the second round does not find the first round's
        // pending record.
        startOver();
        if (pending)
            storePendingEmailLogin(QStringLiteral("someone@example.test"));
        restore();
        if (pending) {
            EXPECT_EQ(controller->loginState(), CustomerLoginState::emailSent);
            EXPECT_EQ(controller->provider(), LoginProvider::email);
            EXPECT_EQ(controller->email(), QStringLiteral("someone@example.test"));
            ASSERT_TRUE(controller->challenge());
            // The stored record allows a resend 45 s from now, so the countdown carries on from
            // there instead of starting again at 60.
            EXPECT_EQ(controller->resendSeconds(), 45);
        } else {
            EXPECT_EQ(controller->loginState(), CustomerLoginState::idle);
            EXPECT_EQ(controller->challenge(), std::nullopt);
        }
        EXPECT_EQ(controller->errorText(), std::nullopt) << pending;
        EXPECT_EQ(controller->snapshot(), std::nullopt) << pending;
    }
}

TEST_F(CustomerControllerRestore, TimedOutRestoresRetryAfterTwoFiveTenThenEveryThirtySeconds)
{
    storeSessionOf(userId);
    for (int i = 0; i < 5; ++i)
        fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), {.neverAnswer = true});
    restore();
    // 30 s stands twice to show that the delay stops growing there.
    const std::chrono::milliseconds delays[] = {2s, 5s, 10s, 30s, 30s};
    for (int attempt = 1; attempt <= 5; ++attempt) {
        // Each attempt's snapshot request gives up after 8 s; the next one follows after the delay.
        tick(8s);
        EXPECT_TRUE(controller->reconnecting());
        EXPECT_EQ(controller->reconnectAttempts(), attempt);
        // Stopping 1 ms short pins the delay from both sides. After the first time-out at 8 s
        // there is still one request at 9.999 s, and the second is there at 10 s.
        tick(delays[attempt - 1] - 1ms);
        EXPECT_EQ(snapshots(), attempt) << "attempt " << attempt;
        tick(1ms);
        EXPECT_EQ(snapshots(), attempt + 1) << "attempt " << attempt;
    }
    // The sixth attempt was answered.
    EXPECT_EQ(controller->loginState(), CustomerLoginState::signedIn);
    EXPECT_FALSE(controller->reconnecting());
    // Success resets the count, so a later outage would begin again with the short delays.
    EXPECT_EQ(controller->reconnectAttempts(), 0);
    EXPECT_EQ(controller->errorText(), std::nullopt);
}

TEST_F(CustomerControllerRestore, AfterEightSecondsTheSignInScreenShowsWhileReconnectionGoesOn)
{
    storeSessionOf(userId);
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), {.neverAnswer = true});
    restore();
    // One millisecond before the time limit nothing may have changed on the screen yet.
    tick(7999ms);
    EXPECT_EQ(controller->loginState(), CustomerLoginState::checking);
    EXPECT_EQ(controller->errorText(), std::nullopt);
    tick(1ms);
    EXPECT_EQ(controller->loginState(), CustomerLoginState::idle);
    EXPECT_EQ(controller->errorText(), kWaitingText);
    // The single queued fault is used up, so the retry after the first 2 s delay is answered and
    // also clears the waiting text.
    tick(2s);
    EXPECT_EQ(controller->loginState(), CustomerLoginState::signedIn);
    EXPECT_EQ(controller->errorText(), std::nullopt);
}

TEST_F(CustomerControllerRestore, OnlyTransientRefusalsReconnect)
{
    const struct {
        int status;
        bool retried;
    } cases[] = {{408, true}, {429, true}, {500, true}, {503, true}, {400, false}, {404, false}, {409, false}};
    for (const auto& c : cases) {
        startOver();
        storeSessionOf(userId);
        fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), {.status = c.status});
        restore();
        if (c.retried) {
            // A refusal is an answer, so reconnecting starts at once and not after the 8 s time
            // limit.
            EXPECT_TRUE(controller->reconnecting()) << c.status;
            tick(2s);
            EXPECT_EQ(controller->loginState(), CustomerLoginState::signedIn) << c.status;
            EXPECT_EQ(snapshots(), 2) << c.status;
        } else {
            // A minute is twice the longest retry delay, so a retry scheduled by mistake would
            // show up as a second snapshot request.
            passSeconds(60);
            EXPECT_EQ(controller->loginState(), CustomerLoginState::idle) << c.status;
            EXPECT_EQ(controller->errorText(), QStringLiteral("계정을 확인하지 못했어요. 다시 로그인해 주세요.")) << c.status;
            EXPECT_FALSE(controller->reconnecting()) << c.status;
            EXPECT_EQ(snapshots(), 1) << c.status;
        }
    }
}

TEST_F(CustomerControllerRestore, TransientFailuresAreTimeOutsConnectionFailuresAndBusyOrBrokenServers)
{
    const struct {
        // An exception_ptr lets unrelated exception types share one table. The statuses include
        // 500 and 599, both ends of the server error range.
        std::exception_ptr failure;
        bool transient;
    } cases[] = {
        {std::make_exception_ptr(CustomerRequestTimeout(8s)), true},
        {std::make_exception_ptr(CustomerNetworkError(QStringLiteral("Connection refused"))), true},
        {std::make_exception_ptr(CustomerRequestAborted()), true},
        {std::make_exception_ptr(CustomerApiException(408)), true},
        {std::make_exception_ptr(CustomerApiException(429)), true},
        {std::make_exception_ptr(CustomerApiException(500)), true},
        {std::make_exception_ptr(CustomerApiException(599)), true},
        {std::make_exception_ptr(CustomerApiException(400)), false},
        {std::make_exception_ptr(CustomerApiException(403)), false},
        {std::make_exception_ptr(CustomerTypeError(QStringLiteral("account"))), false},
        {std::make_exception_ptr(FileSystemError(QStringLiteral("Keychain read failed"), QStringLiteral("item"))), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isTransientCustomerFailure(c.failure), c.transient) << currentExceptionText(c.failure).toStdString();
}

TEST_F(CustomerControllerRestore, AfterDisposalALateRestoreChangesNothingAndNothingNotifies)
{
    storeSessionOf(userId);
    // The keychain read now hangs, which leaves the restore suspended halfway when the controller
    // is disposed.
    sessionStore->holdReads = Completer<>();
    auto restoring = started(controller->restoreSession());
    controller->dispose();
    // Disposal lets its listeners go; one that comes later hears nothing either.
    int late = 0;
    QObject::connect(controller.get(), &CustomerController::changed, [&late] { ++late; });
    // The call goes through a temporary copy, so code resumed inside complete() may change
    // holdReads without touching the object being called.
    Completer<>(*sessionStore->holdReads).complete();
    passSeconds(60);
    EXPECT_TRUE(controller->disposed());
    // The state stays as it was at disposal, although the read has now delivered a session that
    // would otherwise sign in.
    EXPECT_EQ(controller->loginState(), CustomerLoginState::checking);
    EXPECT_EQ(controller->snapshot(), std::nullopt);
    EXPECT_EQ(controller->errorText(), std::nullopt);
    EXPECT_FALSE(controller->canUseLocal());
    // Operations after disposal are refused too.
    EXPECT_FALSE(varnel::testing::runTask(controller->run([]() -> QCoro::Task<void> { co_return; })));
    controller->navigate(CustomerPage::apps);
    EXPECT_EQ(late, 0);
}

} // namespace
} // namespace varnel::customer_app::testing
