/*
 * Exercises the fake customer service over HTTP: the fixture starts one on a free port with a
 * single admin account, and the tests post JSON to it, then compare the replies with the state the
 * fake exposes directly. Clock and timers both come from one fake time object, so token expiry and
 * delayed answers happen when a test advances that time. Sessions come either straight from the
 * fake or through the e-mail and browser sign-in flows, whose codes are bound to a PKCE verifier.
 * Each test gets its own service, so revocations, injections and logged requests do not carry
 * over.
 */
#include "fake_service/fake_customer_service.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "customer_app/tests/support/started_task.h"
#include "customer_app/tests/support/wire_post.h"

#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace varnel::fake_service {
namespace {

using customer_app::testing::postJson;
using customer_app::testing::WireReply;
using varnel::testing::runTask;

// Has 43 characters, the shortest length PKCE allows. It is distinctive enough for the log test to
// search for it as plain text.
const QString fakeVerifier = QStringLiteral("verifier-verifier-verifier-verifier-0123456");

class FakeCustomerServiceTest : public ::testing::Test {
protected:
    FakeCustomerServiceTest()
    {
        // The options carry the address of the fixture's time object, so one advance() moves both
        // token ages and pending delays.
        FakeCustomerService::Options options;
        options.clock = &time;
        options.timers = &time;
        fake = std::make_unique<FakeCustomerService>(options);
        // Port 0 lets the system choose a free port, so baseUrl() has to be read after this call.
        fake->listen(0);
        userId = fake->putAccount(Json{{"email", "admin@example.test"}, {"displayName", "관리자"}, {"plan", "admin"}});
    }

    // Runs one POST to completion and returns its reply. The path is resolved relative to the base
    // URL, so it is written without a leading slash; leaving out the bearer makes the call
    // unauthenticated, which the snapshot test relies on for its 401.
    WireReply post(const QString& path, const Json& body, const QString& bearer = {})
    {
        return runTask(postJson(client, fake->baseUrl().resolved(QUrl(path)), body, bearer));
    }

    // Starts an e-mail sign-in and answers the one-time code it mailed.
    QString startEmailSignIn(const QString& state, const QString& verifier)
    {
        // Nothing has to listen on the return address here, because the helper takes the link from
        // the fake's mailbox instead of following it. The service receives just the challenge
        // derived from the verifier; the verifier itself is first sent at the exchange.
        const WireReply started = post(QStringLiteral("customerDesktopAuth/startEmail"),
                                       Json{{"email", "admin@example.test"}, {"returnTo", "http://127.0.0.1:9/customer-auth/callback"},
                                            {"clientState", toStd(state)}, {"codeChallenge", toStd(codeChallengeOf(verifier))}});
        EXPECT_EQ(started.status, 200);
        const QString link = fake->mailbox().last().link;
        // State and token travel after the '#' of the link but are laid out like a query string,
        // so QUrlQuery can parse the fragment.
        const QUrlQuery fragment(QUrl(link).fragment());
        EXPECT_EQ(fragment.queryItemValue(QStringLiteral("state")), state);
        return fragment.queryItemValue(QStringLiteral("token"));
    }

    // Declared before the service, which holds its address: members are destroyed in reverse
    // order, so the time object outlives the service.
    varnel::testing::FakeTime time;
    std::unique_ptr<FakeCustomerService> fake;
    QNetworkAccessManager client;
    QString userId;
};

// Takes the snapshot call through a missing, a valid, an expired and a revoked credential. The
// first and third give 401, while a revoked user gets 403 with a typed exception, so a client can
// tell the cases apart.
TEST_F(FakeCustomerServiceTest, SnapshotNeedsAValidBearerToken)
{
    EXPECT_EQ(post(QStringLiteral("customerWorkspace/snapshot"), Json::object()).status, 401);
    const Json session = fake->issueSession(userId);
    const WireReply ok = post(QStringLiteral("customerWorkspace/snapshot"), Json::object(), fromStd(session["token"]));
    ASSERT_EQ(ok.status, 200);
    EXPECT_EQ(ok.json()["account"]["displayName"], "관리자");
    EXPECT_EQ(ok.json()["account"]["plan"], "admin");
    EXPECT_TRUE(ok.json()["projects"].is_array());
    EXPECT_TRUE(ok.json()["activeBuild"].is_null());

    // Sixteen minutes outlast the access token, so the very token that just got 200 is now
    // refused.
    time.advance(std::chrono::minutes(16));
    EXPECT_EQ(post(QStringLiteral("customerWorkspace/snapshot"), Json::object(), fromStd(session["token"])).status, 401);

    // A new session is needed to see the revocation: the earlier token would already fail with 401
    // because of its age.
    const Json fresh = fake->issueSession(userId);
    fake->revokeUser(userId);
    const WireReply revoked = post(QStringLiteral("customerWorkspace/snapshot"), Json::object(), fromStd(fresh["token"]));
    EXPECT_EQ(revoked.status, 403);
    EXPECT_EQ(revoked.json()["className"], "customer.CustomerWorkspaceException");
}

TEST_F(FakeCustomerServiceTest, RefreshRotatesTokensAndRefusesTheOldRefreshToken)
{
    const Json session = fake->issueSession(userId);
    // Kept as a constant and posted twice. The first post spends the refresh token, so the
    // identical second post must fail as not found.
    const Json request{{"refreshToken", session["refreshToken"]}};
    const WireReply refreshed = post(QStringLiteral("refreshJwtTokens/refreshAccessToken"), request);
    ASSERT_EQ(refreshed.status, 200);
    const Json next = refreshed.json();
    EXPECT_NE(next["token"], session["token"]);
    EXPECT_NE(next["refreshToken"], session["refreshToken"]);
    EXPECT_EQ(next["authUserId"], toStd(userId));
    EXPECT_TRUE(parseIso(fromStd(next["tokenExpiresAt"])).has_value());
    EXPECT_TRUE(next.contains("scopeNames") && next.contains("authStrategy"));

    const WireReply again = post(QStringLiteral("refreshJwtTokens/refreshAccessToken"), request);
    EXPECT_EQ(again.status, 400);
    EXPECT_EQ(again.json()["className"], "serverpod_auth_core.RefreshTokenNotFoundException");

    // The block is checked with the unspent token from the rotation; the spent one would be
    // refused as not found and say nothing about the block.
    fake->blockUser(userId);
    const WireReply blocked = post(QStringLiteral("refreshJwtTokens/refreshAccessToken"), Json{{"refreshToken", next["refreshToken"]}});
    EXPECT_EQ(blocked.json()["className"], "serverpod_auth_core.AuthUserBlockedException");
}

TEST_F(FakeCustomerServiceTest, ExpiredRefreshTokenIsRefusedAsExpired)
{
    const Json session = fake->issueSession(userId);
    // 24 * 31 hours is 31 days, past the refresh token's lifetime. The token is still recognised,
    // so the answer is the expired exception and not the not-found one that a spent token gets.
    time.advance(std::chrono::hours(24 * 31));
    const WireReply refused = post(QStringLiteral("refreshJwtTokens/refreshAccessToken"), Json{{"refreshToken", session["refreshToken"]}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.json()["className"], "serverpod_auth_core.RefreshTokenExpiredException");
}

TEST_F(FakeCustomerServiceTest, EmailCodeNeedsTheMatchingVerifierAndWorksOnce)
{
    const QString state = QString(43, u's');
    const QString code = startEmailSignIn(state, fakeVerifier);
    EXPECT_EQ(code.size(), 43);
    EXPECT_TRUE(fake->mailbox().last().link.startsWith(QStringLiteral("varnel://desktop/auth/email#token=")));

    // The code is genuine but the verifier does not hash to the challenge sent at the start, so
    // the exchange is refused.
    const WireReply wrong = post(QStringLiteral("customerDesktopAuth/exchangeEmail"),
                                 Json{{"code", toStd(code)}, {"codeVerifier", "another-verifier-another-verifier-another-ve"}});
    EXPECT_EQ(wrong.status, 400);
    EXPECT_EQ(wrong.json()["className"], "customer.CustomerWorkspaceException");

    // A second sign-in with its own state supplies a fresh code, so the success below does not
    // depend on whether the failed attempt used up the first one.
    const QString second = startEmailSignIn(QString(43, u't'), fakeVerifier);
    const Json exchange{{"code", toStd(second)}, {"codeVerifier", toStd(fakeVerifier)}};
    const WireReply first = post(QStringLiteral("customerDesktopAuth/exchangeEmail"), exchange);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.json()["authUserId"], toStd(userId));
    // Replays the same body that just succeeded; the code is spent, so it now gets 400.
    EXPECT_EQ(post(QStringLiteral("customerDesktopAuth/exchangeEmail"), exchange).status, 400);
}

TEST_F(FakeCustomerServiceTest, ApprovedEmailSignInExchangesOnce)
{
    const QString state = QString(43, u'e');
    startEmailSignIn(state, fakeVerifier);
    // This route carries no code: the client proves itself with the state it chose and the
    // verifier behind its challenge, and the mailed token returned above is ignored.
    const Json ask{{"clientState", toStd(state)}, {"codeVerifier", toStd(fakeVerifier)}};
    EXPECT_EQ(post(QStringLiteral("customerDesktopAuth/emailApprovalStatus"), ask).json(), Json({{"approved", false}}));
    // Exchanging before approval is a conflict, 409, and does not spoil the sign-in, since the
    // same body succeeds after approve().
    EXPECT_EQ(post(QStringLiteral("customerDesktopAuth/exchangeApprovedEmail"), ask).status, 409);
    runTask(fake->approve(state));
    EXPECT_EQ(post(QStringLiteral("customerDesktopAuth/emailApprovalStatus"), ask).json(), Json({{"approved", true}}));
    EXPECT_EQ(post(QStringLiteral("customerDesktopAuth/exchangeApprovedEmail"), ask).status, 200);
    // Once exchanged, the approval is used up, and the answer is the same 409 as before it was
    // given.
    EXPECT_EQ(post(QStringLiteral("customerDesktopAuth/exchangeApprovedEmail"), ask).status, 409);
}

TEST_F(FakeCustomerServiceTest, InjectedAnswerHitsTheNextCallOnly)
{
    const QString token = fromStd(fake->issueSession(userId)["token"]);
    // The injection is keyed by endpoint and method and is consumed by the first matching call.
    // That call receives the given status and body; the one after it gets the ordinary snapshot.
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"),
                     FakeInjection{.status = 500, .body = R"({"className":"customer.CustomerWorkspaceException","data":{"code":"boom"}})"});
    const WireReply failed = post(QStringLiteral("customerWorkspace/snapshot"), Json::object(), token);
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.json()["data"]["code"], "boom");
    EXPECT_EQ(post(QStringLiteral("customerWorkspace/snapshot"), Json::object(), token).status, 200);
}

TEST_F(FakeCustomerServiceTest, DelayedAnswerWaitsOnTheInjectedTimers)
{
    const QString token = fromStd(fake->issueSession(userId)["token"]);
    // With just a delay set, the injection postpones the normal answer without replacing it, hence
    // the 200 at the end.
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), FakeInjection{.delay = std::chrono::seconds(20)});
    const QUrl url = fake->baseUrl().resolved(QUrl(QStringLiteral("customerWorkspace/snapshot")));
    // Started without waiting: runTask would block on a reply that cannot arrive until the test
    // advances time.
    auto reply = customer_app::testing::startTask(postJson(client, url, Json::object(), token));
    // Waits until the service is really sleeping on the fake timers. Advancing earlier would move
    // the clock before the delay began, and the reply would still have its 20 seconds to wait.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return time.sleepers() == 1; }));
    EXPECT_FALSE(reply->done);
    time.advance(std::chrono::seconds(20));
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return reply->done; }));
    ASSERT_TRUE(reply->value);
    EXPECT_EQ(reply->value->status, 200);
}

TEST_F(FakeCustomerServiceTest, RequestLogMasksEveryToken)
{
    const Json session = fake->issueSession(userId);
    post(QStringLiteral("customerWorkspace/snapshot"), Json::object(), fromStd(session["token"]));
    const WireReply refreshed = post(QStringLiteral("refreshJwtTokens/refreshAccessToken"), Json{{"refreshToken", session["refreshToken"]}});
    // This exchange uses an invented code, but refused requests are logged too, so its code and
    // verifier must be masked as well.
    post(QStringLiteral("customerDesktopAuth/exchangeEmail"), Json{{"code", "some-code"}, {"codeVerifier", toStd(fakeVerifier)}});

    const QStringList secrets = {fromStd(session["token"]), fromStd(session["refreshToken"]), fromStd(refreshed.json()["token"]),
                                 QStringLiteral("some-code"), fakeVerifier};
    // Three posts give three entries; issueSession is a direct call on the fake and leaves no
    // trace in the log.
    ASSERT_EQ(fake->requests().size(), 3);
    for (const LoggedRequest& logged : fake->requests()) {
        // Path, body and all headers are joined into one byte string per request, so a secret is
        // found wherever it might have been recorded.
        QByteArray all = logged.path.toUtf8() + logged.body;
        for (auto it = logged.headers.begin(); it != logged.headers.end(); ++it)
            all += it.key() + it.value();
        for (const QString& secret : secrets)
            EXPECT_FALSE(all.contains(secret.toUtf8())) << logged.path.toStdString();
    }
    // The scheme survives the masking, so the log still shows that a bearer token was sent.
    EXPECT_EQ(fake->requests()[0].headers.value("authorization"), "Bearer ***");
    EXPECT_EQ(fake->countRequests(QStringLiteral("refreshJwtTokens"), QStringLiteral("refreshAccessToken")), 1);
}

TEST_F(FakeCustomerServiceTest, UnknownPathsAndOtherMethodsAreRefused)
{
    EXPECT_EQ(post(QStringLiteral("customerWorkspace/nothing"), Json::object()).status, 404);
    // The path exists but is fetched with GET, which gives 405; the unknown method name above
    // gives 404.
    const WireReply get = runTask(customer_app::testing::getUrl(client, fake->baseUrl().resolved(QUrl(QStringLiteral("customerWorkspace/snapshot")))));
    EXPECT_EQ(get.status, 405);
}

TEST_F(FakeCustomerServiceTest, IdeAiTurnAnswersTheScriptOncePerRequestKey)
{
    const QString token = fromStd(fake->issueSession(userId)["token"]);
    int turns = 0;
    // The script echoes the request and counts its runs through the captured reference, so the
    // counter must outlive the posts below.
    fake->setIdeAiScript([&](const Json& request) {
        ++turns;
        return Json{{"text", request["say"]}, {"toolCalls", Json::array()}, {"stopReason", "end_turn"}};
    });
    const Json body{{"requestKey", "k1"}, {"request", {{"say", "하나"}}}};
    EXPECT_EQ(post(QStringLiteral("customerIdeAi/turn"), body, token).json()["text"], "하나");
    // Repeats the request key, so the stored answer comes back. The text would be equal even if
    // the script ran again; the counter is what proves it did not.
    EXPECT_EQ(post(QStringLiteral("customerIdeAi/turn"), body, token).json()["text"], "하나");
    EXPECT_EQ(turns, 1);
}

TEST_F(FakeCustomerServiceTest, ApprovingABrowserSignInVisitsItsReturnAddress)
{
    std::optional<customer_app::HttpRequest> callback;
    // Plays the desktop app's local listener. Each visit overwrites the stored callback, so its
    // values must be read after the matching approve() or deny() and before the next one.
    customer_app::LoopbackHttpServer returnServer([&](const customer_app::HttpRequest& request, const customer_app::HttpResponder& responder) {
        callback = request;
        responder.respond(customer_app::HttpResponse{.status = 200, .headers = {{"Content-Type", "text/html"}}, .body = "<p>done</p>"});
    });
    const quint16 port = returnServer.bind(0);
    const QString returnTo = QStringLiteral("http://127.0.0.1:%1/customer-auth/callback").arg(port);
    const QString state = QString(43, u'g');
    const WireReply started = post(QStringLiteral("customerDesktopAuth/start"),
                                   Json{{"provider", "github"}, {"returnTo", toStd(returnTo)}, {"clientState", toStd(state)},
                                        {"codeChallenge", toStd(codeChallengeOf(fakeVerifier))}});
    ASSERT_EQ(started.status, 200);
    EXPECT_TRUE(fromStd(started.json()["url"]).startsWith(QStringLiteral("https://")));
    // The .invalid top-level domain is reserved and never resolves, so opening this address cannot
    // reach a real provider.
    EXPECT_TRUE(QUrl(fromStd(started.json()["url"])).host().endsWith(QStringLiteral(".invalid")));

    // Approving makes the fake visit the return address as a browser would; when the task ends,
    // the callback has been captured and the visit recorded with the page it was shown.
    runTask(fake->approve(state));
    ASSERT_TRUE(callback);
    EXPECT_EQ(callback->method, "GET");
    EXPECT_EQ(callback->path, u"/customer-auth/callback");
    EXPECT_EQ(callback->queryValue(QStringLiteral("state")), state);
    ASSERT_EQ(fake->browserVisits().size(), 1);
    EXPECT_EQ(fake->browserVisits()[0].status, 200);
    EXPECT_EQ(fake->browserVisits()[0].page, "<p>done</p>");

    const QString code = *callback->queryValue(QStringLiteral("code"));
    // Code and verifier are right here, and the redirect address alone is wrong, which is enough
    // for a 400.
    Json exchange{{"code", toStd(code)}, {"codeVerifier", toStd(fakeVerifier)}, {"redirectUri", "https://elsewhere.invalid/"}};
    EXPECT_EQ(post(QStringLiteral("gitHubIdp/login"), exchange).status, 400);

    const QString other = QString(43, u'h');
    const WireReply googleStart = post(QStringLiteral("customerDesktopAuth/start"),
                                       Json{{"provider", "google"}, {"returnTo", toStd(returnTo)}, {"clientState", toStd(other)},
                                            {"codeChallenge", toStd(codeChallengeOf(fakeVerifier))}});
    runTask(fake->approve(other));
    const QString googleCode = *callback->queryValue(QStringLiteral("code"));
    // The redirect address is copied from the reply to the start call, because the login compares
    // it with the one belonging to this sign-in.
    exchange = Json{{"code", toStd(googleCode)}, {"codeVerifier", toStd(fakeVerifier)}, {"redirectUri", googleStart.json()["redirectUri"]}};
    const WireReply signedIn = post(QStringLiteral("googleIdp/loginWithCode"), exchange);
    ASSERT_EQ(signedIn.status, 200);
    EXPECT_EQ(signedIn.json()["authUserId"], toStd(userId));
    EXPECT_EQ(post(QStringLiteral("googleIdp/loginWithCode"), exchange).status, 400);

    const QString denied = QString(43, u'd');
    // A placeholder challenge is enough, as a denied sign-in yields no code to exchange.
    post(QStringLiteral("customerDesktopAuth/start"), Json{{"provider", "github"}, {"returnTo", toStd(returnTo)},
                                                           {"clientState", toStd(denied)}, {"codeChallenge", "x"}});
    runTask(fake->deny(denied));
    EXPECT_EQ(callback->queryValue(QStringLiteral("error")), u"access_denied");
    EXPECT_FALSE(callback->queryValue(QStringLiteral("code")));
}

TEST_F(FakeCustomerServiceTest, SignOutRevokesTheCallersTokensAndDeletionNeedsTheAddress)
{
    const Json session = fake->issueSession(userId);
    const QString token = fromStd(session["token"]);
    // The token is valid, so the 400 comes from the mismatched confirmation address; the account
    // stays and the token still works for the sign-out.
    EXPECT_EQ(post(QStringLiteral("customerAccount/deleteAccount"), Json{{"confirmationEmail", "wrong@example.test"}}, token).status, 400);
    EXPECT_EQ(post(QStringLiteral("serverpod_auth_core.status/signOutDevice"), Json::object(), token).status, 200);
    // Signing out ends both halves of the session: the access token fails although it has not
    // expired, and the refresh token cannot bring it back.
    EXPECT_EQ(post(QStringLiteral("customerWorkspace/snapshot"), Json::object(), token).status, 401);
    EXPECT_EQ(post(QStringLiteral("refreshJwtTokens/refreshAccessToken"), Json{{"refreshToken", session["refreshToken"]}}).status, 400);

    // The first session is gone, so the deletion needs a newly issued one.
    const QString fresh = fromStd(fake->issueSession(userId)["token"]);
    EXPECT_EQ(post(QStringLiteral("customerAccount/deleteAccount"), Json{{"confirmationEmail", "admin@example.test"}}, fresh).status, 200);
    EXPECT_FALSE(fake->account(QStringLiteral("admin@example.test")));
}

TEST_F(FakeCustomerServiceTest, AnalyticsTakeAnOptionalTokenAndRecordEvents)
{
    const WireReply opened = post(QStringLiteral("productAnalytics/open"), Json{{"installationId", "i"}});
    ASSERT_EQ(opened.status, 200);
    EXPECT_TRUE(opened.json()["token"].is_string());
    const QString token = fromStd(fake->issueSession(userId)["token"]);
    EXPECT_EQ(post(QStringLiteral("productAnalytics/track"), Json{{"event", "x"}}, token).json(), Json::object());
    EXPECT_EQ(post(QStringLiteral("productAnalytics/track"), Json{{"event", "x"}}, QStringLiteral("bogus")).status, 401);
    // Three calls were made but two events exist: the open call, recorded with a null user, and
    // the track call with a valid token. A bogus token is refused, not treated as anonymous, and
    // records nothing.
    ASSERT_EQ(fake->analyticsEvents().size(), 2);
    EXPECT_TRUE(fake->analyticsEvents()[0]["userId"].is_null());
    EXPECT_EQ(fake->analyticsEvents()[1]["userId"], toStd(userId));
}

} // namespace
} // namespace varnel::fake_service
