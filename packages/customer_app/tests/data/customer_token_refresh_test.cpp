/*
 * Checks how the client renews an expired access token and keeps its session in memory in step
 * with the keychain text. The usual path is a sign-in, expiry of the access tokens at the fake,
 * then an ordinary call that makes the client refresh before it gets its answer. Tests steer this
 * with prepared refresh replies and with switches on the in-memory store, and count refresh
 * requests to tell a refresh from a reuse. The last fixtures put two clients on one keychain item,
 * where either may find text the other wrote.
 */
#include "customer_app/data/customer_server_service.h"

#include "customer_app/tests/data/customer_server_service_test_support.h"
#include "customer_app/tests/support/wire_post.h"

namespace varnel::customer_app {
namespace {

using testing::CustomerServiceFixture;
using testing::InMemoryKeychainStore;
using testing::startTask;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

using TokenRefreshTest = CustomerServiceFixture;

// Reduces a failure to its HTTP status. Any other kind of exception gives -1, which equals no
// status expected here, so a wrong exception type shows up as a plain mismatch.
int statusOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CustomerApiException& refused) {
        return refused.statusCode();
    } catch (...) {
        return -1;
    }
}

TEST_F(TokenRefreshTest, RefusedRefreshDropsTheSessionAndItsStoredText)
{
    const char* refusals[] = {
        "serverpod_auth_core.RefreshTokenMalformedException", "serverpod_auth_core.RefreshTokenNotFoundException",
        "serverpod_auth_core.RefreshTokenExpiredException",   "serverpod_auth_core.RefreshTokenInvalidSecretException",
        "serverpod_auth_core.AuthUserBlockedException",       "serverpod_auth_core.AuthUserNotFoundException"};
    struct Case {
        int status;
        QByteArray body;
    };
    // Status 401 or 403 ends the session whatever the body holds. Status 400 does so through the
    // class name in its body, which is why each name below is paired with 400. That makes 8 cases,
    // each run with and without the other instance's write.
    QList<Case> cases{{401, ""}, {403, ""}};
    for (const char* className : refusals)
        cases.append({400, QByteArray(R"({"className":")") + className + "\"}"});
    for (const bool anotherInstanceWrote : {false, true}) {
        for (const Case& c : cases) {
            // Every round needs a new store and client, since the round before ended signed out.
            auto store = std::make_shared<InMemoryKeychainStore>();
            auto service = makeService(store);
            signIn(*service);
            // Another instance signed in as someone else meanwhile: not adopted, and not deleted.
            const QString othersText = QString::fromUtf8(dumpJson(Json{{"token", "t"}, {"refreshToken", "r"}, {"authUserId", "other-user"}}));
            // Written straight into the store after the sign-in, so the client still believes its
            // own text is there and has to notice the difference itself.
            if (anotherInstanceWrote)
                store->setText(othersText);
            fake->expireAccessTokens();
            fake->injectNext(QStringLiteral("refreshJwtTokens"), QStringLiteral("refreshAccessToken"),
                             fake_service::FakeInjection{.status = c.status, .body = c.body});
            const std::exception_ptr failure = failureOf(*service, QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"));
            // The caller sees 401 for each case, also when the refresh itself was answered with
            // 400 or 403.
            EXPECT_EQ(statusOf(failure), 401) << c.body.constData();
            EXPECT_FALSE(service->session()) << c.body.constData();
            EXPECT_FALSE(service->storedSessionText());
            // Deletion depends on the text found: the client's own text goes, while text of
            // another user stays exactly as written.
            EXPECT_EQ(store->text(), anotherInstanceWrote ? std::optional<QString>(othersText) : std::nullopt) << c.body.constData();
        }
    }
}

TEST_F(TokenRefreshTest, OtherRefreshFailuresKeepTheSessionAndFailOnlyTheWaitingCalls)
{
    auto service = makeService();
    const Json session = signIn(*service);
    fake->expireAccessTokens();
    // Neither reply says that the refresh token is bad. The 500 carries an unrelated class name,
    // and the 400 has a body that cannot be parsed, so status 400 alone does not end a session.
    const struct {
        int status;
        QByteArray body;
    } cases[] = {{500, R"({"className":"customer.CustomerWorkspaceException","data":{"code":"x"}})"}, {400, "not json at all"}};
    for (const auto& c : cases) {
        // Queues one failing reply for two calls. Both can fail with its status only if they wait
        // for the same refresh; a second refresh would get the fake's normal answer and succeed.
        fake->injectNext(QStringLiteral("refreshJwtTokens"), QStringLiteral("refreshAccessToken"),
                         fake_service::FakeInjection{.status = c.status, .body = c.body});
        auto first = startTask(service->call(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), Json::object()));
        auto second = startTask(service->call(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), Json::object()));
        ASSERT_TRUE(pumpUntil([&] { return first->done && second->done; }));
        EXPECT_EQ(statusOf(first->error), c.status);
        EXPECT_EQ(statusOf(second->error), c.status);
        EXPECT_EQ(service->session(), session);
        EXPECT_TRUE(sessionStore->text());
    }
    // Four calls in two rounds made two refreshes, one for each round.
    EXPECT_EQ(refreshPosts(), 2);
    // The next call refreshes again, this time for good.
    EXPECT_NO_THROW(callNow(*service, QStringLiteral("customerWorkspace"), QStringLiteral("snapshot")));
    EXPECT_EQ(refreshPosts(), 3);
}

TEST_F(TokenRefreshTest, RefreshedSessionKeepsEveryMemberAsSent)
{
    auto service = makeService();
    signIn(*service);
    fake->expireAccessTokens();
    callNow(*service, QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"));
    const Json stored = parseJson(sessionStore->text().value_or(QString()).toUtf8());
    // These members are not needed to send a token, yet they must survive the refresh and the
    // write to the keychain.
    EXPECT_TRUE(stored.contains("scopeNames"));
    EXPECT_EQ(stored["authStrategy"], "jwt");
    // Members stay in the order the service sent them.
    std::vector<std::string> keys;
    for (const auto& [key, value] : stored.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"token", "refreshToken", "authUserId", "tokenExpiresAt", "refreshTokenExpiresAt",
                                              "scopeNames", "authStrategy"}));
}

TEST_F(TokenRefreshTest, FailedKeychainWriteKeepsTheNewTokenAndWritesItBeforeTheNextRequest)
{
    auto service = makeService();
    const Json first = signIn(*service);
    const QString firstText = *sessionStore->text();
    fake->expireAccessTokens();
    // Set after the sign-in, so the store already holds the first session and only the write that
    // follows the refresh fails.
    sessionStore->failWrites = true;
    EXPECT_NO_THROW(callNow(*service, QStringLiteral("customerWorkspace"), QStringLiteral("snapshot")));
    ASSERT_TRUE(service->unsavedSessionText());
    // Memory and keychain now differ on purpose: the new token is in use while the store keeps the
    // old text. Dropping the new token would lose the session, because the refresh has already
    // replaced the old refresh token.
    EXPECT_NE(service->session()->value("token", std::string()), first["token"]);
    EXPECT_EQ(sessionStore->text(), firstText);

    // Still failing: the request goes out with the new token anyway.
    EXPECT_NO_THROW(callNow(*service, QStringLiteral("customerWorkspace"), QStringLiteral("snapshot")));
    EXPECT_EQ(refreshPosts(), 1);

    sessionStore->failWrites = false;
    // Counts from here, so the result shows exactly one write for the next call: the text left
    // over from the refresh, with no further refresh needed.
    const int writes = sessionStore->writes;
    EXPECT_NO_THROW(callNow(*service, QStringLiteral("customerWorkspace"), QStringLiteral("snapshot")));
    EXPECT_EQ(sessionStore->writes, writes + 1);
    EXPECT_FALSE(service->unsavedSessionText());
    EXPECT_EQ(sessionStore->text(), QString::fromUtf8(dumpJson(*service->session())));
    EXPECT_EQ(service->storedSessionText(), sessionStore->text());
}

TEST_F(TokenRefreshTest, SignInSaveThatFailsPutsThePreviousSessionBack)
{
    auto service = makeService();
    const Json first = signIn(*service);
    sessionStore->failWrites = true;
    const Json second = fake->issueSession(userId);
    // A failed write during sign-in reaches the caller, unlike one after a refresh, where the call
    // still succeeds. The new session is given up, and nothing is left waiting to be written.
    EXPECT_THROW(runTask(service->saveTokens(second, [] { return true; }, false)), FileSystemError);
    EXPECT_EQ(service->session(), first);
    EXPECT_FALSE(service->unsavedSessionText());

    // The refresh token is the number 7 instead of text, so the reply is rejected as malformed.
    const FormatError invalid = varnel::testing::expectFailure<FormatError>(
        service->saveTokens(Json{{"token", "t"}, {"refreshToken", 7}}, [] { return true; }, false));
    EXPECT_EQ(invalid.message(), u"Invalid authentication response");
}

TEST_F(TokenRefreshTest, OvertakenSaveClearsWhatItWrote)
{
    auto service = makeService();
    // The callback says from the start that this sign-in is no longer the current one, so the save
    // ends without touching the store.
    runTask(service->saveTokens(fake->issueSession(userId), [] { return false; }, false));
    EXPECT_FALSE(service->session());
    EXPECT_EQ(sessionStore->writes, 0);

    // Overtaken during its write: the text written is deleted again.
    bool current = true;
    // Answers true the first time and false from then on. The check before the write passes and
    // the one after it fails, which is the case of being overtaken in between.
    const std::function<bool()> isCurrent = [&] { return std::exchange(current, false); };
    runTask(service->saveTokens(fake->issueSession(userId), isCurrent, false));
    EXPECT_FALSE(service->session());
    EXPECT_FALSE(sessionStore->text());
}

TEST(CustomerSessionText, ValidOnlyWithTextTokens)
{
    // Unknown members such as x do not make a session invalid.
    EXPECT_TRUE(CustomerServerService::decodeSession(QStringLiteral(R"({"token":"a","refreshToken":"b","x":1})")));
    // Covers missing tokens, a number as a token, an array, text that is not JSON, and a null
    // token.
    for (const char* invalid : {"{}", R"({"token":"a","refreshToken":7})", "[]", "not json", R"({"token":null,"refreshToken":"b"})"})
        EXPECT_FALSE(CustomerServerService::decodeSession(QString::fromLatin1(invalid))) << invalid;
}

// Two instances of the program over one keychain item.
class SharedKeychainTest : public CustomerServiceFixture {
protected:
    explicit SharedKeychainTest(std::chrono::seconds lifetime = std::chrono::seconds(15 * 60)) : CustomerServiceFixture(lifetime) {}

    // Leaves one client with an expired token and outdated stored text, while the keychain holds
    // the session the other has just obtained. Both are made with the default store, and both save
    // the same session, so they start from the same refresh token.
    void bothSignedInThenBRefreshes()
    {
        a = makeService();
        b = makeService();
        const Json session = fake->issueSession(userId);
        runTask(a->saveTokens(session, [] { return true; }, false));
        runTask(b->saveTokens(session, [] { return true; }, false));
        fake->expireAccessTokens();
        callNow(*b, QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"));
        ASSERT_EQ(refreshPosts(), 1);
        ASSERT_NE(sessionStore->text(), a->storedSessionText());
    }

    std::unique_ptr<CustomerServerService> a;
    std::unique_ptr<CustomerServerService> b;
};

TEST_F(SharedKeychainTest, FreshSessionOfTheOtherInstanceIsAdoptedWithoutARefresh)
{
    bothSignedInThenBRefreshes();
    // This client's own token has expired, but the keychain text has changed to a fresh session of
    // the same user. It takes that over, so the refresh count stays at 1.
    EXPECT_NO_THROW(callNow(*a, QStringLiteral("customerWorkspace"), QStringLiteral("snapshot")));
    EXPECT_EQ(refreshPosts(), 1);
    EXPECT_EQ(a->session(), b->session());
    EXPECT_EQ(a->storedSessionText(), sessionStore->text());
}

class SharedKeychainShortTokensTest : public SharedKeychainTest {
protected:
    // Tokens last 20 seconds instead of the default 900, so even a newly issued one is already
    // close to its end when the other client picks it up.
    SharedKeychainShortTokensTest() : SharedKeychainTest(std::chrono::seconds(20)) {}
};

TEST_F(SharedKeychainShortTokensTest, AdoptedSessionNearItsExpiryIsRefreshedWithItsRefreshToken)
{
    bothSignedInThenBRefreshes();
    const Json adopted = *b->session();
    EXPECT_NO_THROW(callNow(*a, QStringLiteral("customerWorkspace"), QStringLiteral("snapshot")));
    // One refresh comes from the setup and one from this client, which adopted the session and
    // then renewed it.
    EXPECT_EQ(refreshPosts(), 2);
    EXPECT_NE(a->session()->value("refreshToken", std::string()), adopted["refreshToken"]);
    EXPECT_EQ(a->storedSessionText(), sessionStore->text());
    // The refresh sent the adopted refresh token, which the service has now rotated away.
    const int status = runTask(customer_app::testing::postJson(
        client, fake->baseUrl().resolved(QUrl(QStringLiteral("refreshJwtTokens/refreshAccessToken"))),
        Json{{"refreshToken", adopted["refreshToken"]}})).status;
    // Posting the adopted refresh token directly is refused, so it has been used up. Had the
    // client sent its older token instead, this one would still be accepted.
    EXPECT_EQ(status, 400);
}

} // namespace
} // namespace varnel::customer_app
