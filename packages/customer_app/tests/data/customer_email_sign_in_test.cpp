/*
 * Drives email logins through the client service against the fake server, on a clock that moves
 * only when a test moves it. A login begun with beginEmail can finish in three ways: the poll
 * behind watchLogin finds an approval and exchanges it, the mailed link goes to
 * completeLoginFromLink, or a browser visits the loopback callback. All three share one pending
 * record and one client state, so the tests race them and check that one exchange wins. Outcomes
 * are read from the watcher's result, the two stores and the fake's request counts. A delay or
 * error has to be injected before the request it should meet.
 */
#include "customer_app/tests/data/customer_server_service_test_support.h"
#include "customer_app/tests/support/wire_post.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

class CustomerEmailSignIn : public CustomerServiceFixture {
protected:
    static constexpr const char* kAddress = "someone@example.test";

    // Gives a running total for the whole test, so later expectations include the requests of
    // earlier steps.
    int count(const char* method) const { return fake->countRequests(QStringLiteral("customerDesktopAuth"), QLatin1String(method)); }

    // Takes the newest mail, so after a second beginEmail it belongs to that login. A login must
    // have been begun first, as back() needs a mail to return.
    QString mailedLink() const { return fake->mailbox().back().link; }

    LoginChallenge beginEmail(CustomerServerService& service)
    {
        return runTask(service.beginLogin(LoginProvider::email, QString::fromLatin1(kAddress)));
    }

    // Rethrows the failure to learn its type and status. A null failure stops at the assertion,
    // since rethrowing null is undefined; that assertion leaves only this helper, and the calling
    // test runs on.
    static void expectStatus(const std::exception_ptr& failure, int status)
    {
        ASSERT_TRUE(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const CustomerApiException& error) {
            EXPECT_EQ(error.statusCode(), status);
        } catch (...) {
            ADD_FAILURE() << "another failure";
        }
    }

    // Turns the outcome into a value for expectStatus: the exception if the link is refused, null
    // if the call returns, even when it returns no snapshot.
    std::exception_ptr linkFailure(CustomerServerService& service, const QString& link)
    {
        try {
            runTask(service.completeLoginFromLink(link));
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }
};

TEST_F(CustomerEmailSignIn, ApprovalIsPolledEveryThreeSecondsAndExchangedOnce)
{
    auto service = makeService();
    const LoginChallenge challenge = beginEmail(*service);
    auto result = startTask(service->watchLogin(challenge));
    // Stops 100 ms short of the first poll; the next tick lands on 3 s exactly, and the one after
    // on 6 s.
    tick(2900ms);
    EXPECT_EQ(count("emailApprovalStatus"), 0);
    tick(100ms);
    EXPECT_EQ(count("emailApprovalStatus"), 1);
    tick(3s);
    EXPECT_EQ(count("emailApprovalStatus"), 2);
    EXPECT_EQ(count("exchangeApprovedEmail"), 0);
    // Approving on the server tells the client nothing by itself. The third poll, at 9 s, finds
    // the approval and leads to the exchange.
    runTask(fake->approve(challenge.state));
    tick(3s);
    ASSERT_TRUE(pumpUntil([&] { return result->done; }));
    // Two optionals are nested: the outer one says the task returned, the inner one that it
    // brought a snapshot. Both must hold before the account is read.
    ASSERT_TRUE(result->value && *result->value);
    EXPECT_EQ((*result->value)->account.email, QString::fromLatin1(kAddress));
    EXPECT_EQ(count("exchangeApprovedEmail"), 1);
    EXPECT_EQ(pendingStore->text(), std::nullopt);
    EXPECT_TRUE(sessionStore->text());
    // Two further intervals bring no fourth poll, so polling ended with the sign-in.
    tick(6s);
    EXPECT_EQ(count("emailApprovalStatus"), 3);
}

TEST_F(CustomerEmailSignIn, FailedSnapshotAfterTheExchangeRetriesOnlyTheSnapshot)
{
    auto service = makeService();
    const LoginChallenge challenge = beginEmail(*service);
    auto result = startTask(service->watchLogin(challenge));
    runTask(fake->approve(challenge.state));
    // Applies to the next snapshot request only: the one after the exchange gets the 500, the
    // retry a real answer.
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), {.status = 500});
    tick(3s);
    EXPECT_EQ(count("exchangeApprovedEmail"), 1);
    // The session is stored as soon as the exchange succeeds, before the snapshot is there. That
    // lets the retry go on without a second exchange.
    EXPECT_TRUE(sessionStore->text());
    EXPECT_FALSE(result->done);
    tick(3s);
    ASSERT_TRUE(pumpUntil([&] { return result->done; }));
    ASSERT_TRUE(result->value && *result->value);
    EXPECT_EQ(count("exchangeApprovedEmail"), 1);
    EXPECT_EQ(count("emailApprovalStatus"), 1);
    EXPECT_EQ(fake->countRequests(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot")), 2);
}

TEST_F(CustomerEmailSignIn, SlowPollDoesNotOverlapTheNextTicks)
{
    auto service = makeService();
    const LoginChallenge challenge = beginEmail(*service);
    auto result = startTask(service->watchLogin(challenge));
    // The poll sent at 3 s is answered at 8 s, so the tick at 6 s falls while it is still out.
    fake->injectNext(QStringLiteral("customerDesktopAuth"), QStringLiteral("emailApprovalStatus"), {.delay = 5s});
    tick(3s);
    EXPECT_TRUE(service->polling());
    tick(3s);
    EXPECT_EQ(count("emailApprovalStatus"), 1);
    tick(2s);
    EXPECT_FALSE(service->polling());
    // Reaches 9 s, the next multiple of three. The late answer at 8 s does not shift the rhythm;
    // otherwise the second poll would wait until 11 s.
    tick(1s);
    EXPECT_EQ(count("emailApprovalStatus"), 2);
}

TEST_F(CustomerEmailSignIn, RestoredLoginEndsAtItsExpiryWith408)
{
    const QString state(43, u'a');
    // Stands in the store before the service is made, as a record left by an earlier run would.
    // Its times come from the test clock, so the expiry lies exactly 10 s ahead.
    pendingStore->setText(QString::fromUtf8(dumpJson(Json{{"state", toStd(state)},
                                                          {"verifier", toStd(QString(43, u'b'))},
                                                          {"email", kAddress},
                                                          {"resendAt", toStd(formatIsoUtc(time.now()))},
                                                          {"expiresAt", toStd(formatIsoUtc(time.now() + 10s))}})));
    auto service = makeService();
    const std::optional<LoginChallenge> challenge = runTask(service->restorePendingLogin());
    ASSERT_TRUE(challenge);
    auto result = startTask(service->watchLogin(*challenge));
    // Still inside the 10 s; the following 3 s lead to 12 s, past the expiry.
    tick(9s);
    EXPECT_FALSE(result->done);
    tick(3s);
    ASSERT_TRUE(pumpUntil([&] { return result->done; }));
    expectStatus(result->error, 408);
    EXPECT_EQ(pendingStore->text(), std::nullopt);
    EXPECT_EQ(service->clientState(), std::nullopt);
}

TEST_F(CustomerEmailSignIn, BrowserLoginsAreNeverPolled)
{
    auto service = makeService();
    const LoginChallenge challenge = runTask(service->beginLogin(LoginProvider::github, QString()));
    auto result = startTask(service->watchLogin(challenge));
    // Long enough for three polls, at 3, 6 and 9 s, had this been an email login.
    tick(9s);
    EXPECT_EQ(count("emailApprovalStatus"), 0);
}

TEST_F(CustomerEmailSignIn, MailedLinkSignsInAndReturnsTheSnapshotDirectly)
{
    auto service = makeService();
    const LoginChallenge challenge = beginEmail(*service);
    // The watcher runs while the link is used, to show how it ends when another way wins.
    auto result = startTask(service->watchLogin(challenge));
    const std::optional<CustomerSnapshot> snapshot = runTask(service->completeLoginFromLink(mailedLink()));
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->account.email, QString::fromLatin1(kAddress));
    ASSERT_TRUE(pumpUntil([&] { return result->done; }));
    // The watcher returns normally but without a snapshot, because the link's caller already has
    // it: the outer optional is filled, the inner one empty.
    EXPECT_EQ(result->value, std::optional<std::optional<CustomerSnapshot>>(std::optional<CustomerSnapshot>()));
    EXPECT_EQ(pendingStore->text(), std::nullopt);
    EXPECT_FALSE(service->exchanging());
    // An address of the app that is no email link gives an empty answer instead of an exception,
    // even with no login running.
    EXPECT_EQ(runTask(service->completeLoginFromLink(QStringLiteral("varnel://desktop/auth/done"))), std::nullopt);
}

TEST_F(CustomerEmailSignIn, LinkDuringTheApprovalExchangeChangesNothing)
{
    auto service = makeService();
    const LoginChallenge challenge = beginEmail(*service);
    auto result = startTask(service->watchLogin(challenge));
    runTask(fake->approve(challenge.state));
    // Holds the exchange open for 2 s, so that the link arrives in the middle of it.
    fake->injectNext(QStringLiteral("customerDesktopAuth"), QStringLiteral("exchangeApprovedEmail"), {.delay = 2s});
    tick(3s);
    ASSERT_TRUE(service->exchanging());
    // The link is turned away without a request or an exception, and the flag of the running
    // exchange stays set.
    EXPECT_EQ(runTask(service->completeLoginFromLink(mailedLink())), std::nullopt);
    EXPECT_EQ(count("exchangeEmail"), 0);
    EXPECT_TRUE(service->exchanging());
    tick(2s);
    ASSERT_TRUE(pumpUntil([&] { return result->done; }));
    ASSERT_TRUE(result->value && *result->value);
}

TEST_F(CustomerEmailSignIn, LinkRefusals)
{
    auto service = makeService();
    // After a cancel there is no login to finish.
    LoginChallenge challenge = beginEmail(*service);
    runTask(service->cancelLogin(challenge));
    expectStatus(linkFailure(*service, mailedLink()), 401);
    EXPECT_FALSE(service->exchanging());

    // An exchange that fails passes on; the record stays for the other ways.
    challenge = beginEmail(*service);
    fake->injectNext(QStringLiteral("customerDesktopAuth"), QStringLiteral("exchangeEmail"), {.status = 500});
    expectStatus(linkFailure(*service, mailedLink()), 500);
    EXPECT_TRUE(pendingStore->text());
    EXPECT_EQ(service->clientState(), challenge.state);
    // Ends this login so the next case starts without its state or record.
    runTask(service->cancelLogin(challenge));

    // A record from an earlier run that has expired is cleared.
    const QString state(43, u's');
    // The state equals the one in the link below, so the refusal comes from the expiry, 1 s ago,
    // and is 408 instead of the 401 for a foreign link.
    pendingStore->setText(QString::fromUtf8(dumpJson(Json{{"state", toStd(state)},
                                                          {"verifier", toStd(QString(43, u'v'))},
                                                          {"email", kAddress},
                                                          {"resendAt", toStd(formatIsoUtc(time.now() - 900s))},
                                                          {"expiresAt", toStd(formatIsoUtc(time.now() - 1s))}})));
    // This service has begun no login itself, so the stored record is all it can judge the link
    // by.
    auto fresh = makeService();
    const QString link = QStringLiteral("varnel://desktop/auth/email#token=%1&state=%2").arg(QString(43, u't'), state);
    expectStatus(linkFailure(*fresh, link), 408);
    EXPECT_EQ(pendingStore->text(), std::nullopt);
}

TEST_F(CustomerEmailSignIn, BrowserCallbackWhileALinkExchangesGetsTheExpiredPage)
{
    auto service = makeService();
    const LoginChallenge challenge = beginEmail(*service);
    fake->injectNext(QStringLiteral("customerDesktopAuth"), QStringLiteral("exchangeEmail"), {.delay = 2s});
    // Started without waiting for it, as the callback has to come while this exchange is out.
    auto linked = startTask(service->completeLoginFromLink(mailedLink()));
    // Without this wait the callback could arrive first and take the login for itself.
    ASSERT_TRUE(pumpUntil([&] { return count("exchangeEmail") == 1; }));
    QUrl callback(QStringLiteral("http://127.0.0.1/customer-auth/callback"));
    callback.setPort(*service->callbackPortInUse());
    // The state is the right one; the callback is refused only because the link is already
    // exchanging.
    callback.setQuery(QStringLiteral("state=") + challenge.state + QStringLiteral("&code=x"));
    const WireReply page = runTask(getUrl(client, callback));
    EXPECT_EQ(page.status, 400);
    EXPECT_TRUE(QString::fromUtf8(page.body).contains(QStringLiteral("이 로그인 창은 더 이상 쓸 수 없어요")));
    time.advance(2s);
    ASSERT_TRUE(pumpUntil([&] { return linked->done; }));
    ASSERT_TRUE(linked->value && *linked->value);
}

TEST_F(CustomerEmailSignIn, LinkOfAnotherLoginLeavesTheRunningOneAlone)
{
    // Well formed, but its state belongs to no login begun here.
    const QString foreign = QStringLiteral("varnel://desktop/auth/email#token=%1&state=%2").arg(QString(43, u't'), QString(43, u'f'));
    auto service = makeService();
    LoginChallenge challenge = beginEmail(*service);
    expectStatus(linkFailure(*service, foreign), 401);
    EXPECT_EQ(service->clientState(), challenge.state);
    runTask(service->cancelLogin(challenge));
    EXPECT_EQ(service->clientState(), std::nullopt);

    challenge = beginEmail(*service);
    // With a watcher attached, a foreign link that ended the login would show in its result.
    auto result = startTask(service->watchLogin(challenge));
    expectStatus(linkFailure(*service, foreign), 401);
    // The browser callback with the mailed code still signs in.
    const QString token = mailedLink().section(QStringLiteral("token="), 1).section(u'&', 0, 0);
    QUrl callback(QStringLiteral("http://127.0.0.1/customer-auth/callback"));
    callback.setPort(*service->callbackPortInUse());
    // The code is the bare token: from a link ending in "token=T&state=S", the two section calls
    // leave T.
    callback.setQuery(QStringLiteral("state=") + challenge.state + QStringLiteral("&code=") + token);
    const WireReply page = runTask(getUrl(client, callback));
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(QString::fromUtf8(page.body).contains(QStringLiteral("로그인했어요")));
    // No caller waits for a snapshot from a browser callback, so it comes out through the watcher,
    // unlike with a link.
    ASSERT_TRUE(pumpUntil([&] { return result->done; }));
    ASSERT_TRUE(result->value && *result->value);
}

} // namespace
} // namespace varnel::customer_app::testing

namespace varnel::customer_app::testing {
namespace {

TEST_F(CustomerEmailSignIn, ApprovalAfterAFailedCallbackStillSignsInOnce)
{
    auto service = makeService();
    const LoginChallenge challenge = beginEmail(*service);
    auto result = startTask(service->watchLogin(challenge));
    QUrl callback(QStringLiteral("http://127.0.0.1/customer-auth/callback"));
    callback.setPort(*service->callbackPortInUse());
    // The code is left out, which makes the callback fail although its state matches.
    callback.setQuery(QStringLiteral("state=") + challenge.state);
    EXPECT_TRUE(QString::fromUtf8(runTask(getUrl(client, callback)).body).contains(QStringLiteral("로그인을 마치지 못했어요")));
    ASSERT_TRUE(pumpUntil([&] { return result->done; }));
    expectStatus(result->error, 401);
    // The record and the poll stay; the closed stream takes nothing more.
    EXPECT_TRUE(pendingStore->text());
    runTask(fake->approve(challenge.state));
    tick(3s);
    // The watcher has already ended with its error, so the end of the login is read from the
    // client state being cleared.
    ASSERT_TRUE(pumpUntil([&] { return !service->clientState(); }));
    EXPECT_TRUE(sessionStore->text());
    EXPECT_EQ(pendingStore->text(), std::nullopt);
    EXPECT_EQ(count("exchangeApprovedEmail"), 1);
}

} // namespace
} // namespace varnel::customer_app::testing
