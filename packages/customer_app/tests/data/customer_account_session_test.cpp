/*
 * Checks how the customer service restores a session, hands it over to a restart, and ends it by
 * sign-out, deletion or disposal. Session state lives in three places that the tests compare: the
 * service itself, the in-memory keychain store and the fake HTTP service. To catch a call halfway,
 * a test starts it with startTask, pumps until the fake or the service shows the wanted step, and
 * then changes the store, advances the clock or releases a held step. That order matters, since a
 * change made too early would meet a call that has not reached the step yet.
 */
#include "customer_app/tests/data/customer_server_service_test_support.h"
#include "customer_app/tests/support/wire_post.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

class CustomerAccountSession : public CustomerServiceFixture {
protected:
    // The default tokens were not issued by the fake, so the text passes as a stored session but
    // is refused once the service uses it.
    QString storedSessionFor(const QString& user, const char* token = "stale-token", const char* refreshToken = "stale-refresh")
    {
        return QString::fromUtf8(dumpJson(Json{{"token", token}, {"refreshToken", refreshToken}, {"authUserId", toStd(user)}}));
    }

    template <class T>
    static void expectFailure(const std::shared_ptr<StartedTask<T>>& task, const std::function<void(std::exception_ptr)>& check)
    {
        ASSERT_TRUE(task->done);
        ASSERT_TRUE(task->error);
        check(task->error);
    }
};

TEST_F(CustomerAccountSession, RestoreDeletesInvalidStoredTexts)
{
    // An object without the tokens, a refresh token that is a number, and a text that is no JSON.
    // They count as no session: restore answers none instead of throwing, and the item is deleted
    // so that the next start does not meet it again.
    for (const char* text : {"{}", R"({"token":"t","refreshToken":5})", "not json"}) {
        sessionStore->setText(QString::fromUtf8(text));
        auto service = makeService();
        EXPECT_EQ(runTask(service->restore()), std::nullopt) << text;
        EXPECT_EQ(sessionStore->text(), std::nullopt) << text;
        EXPECT_EQ(service->session(), std::nullopt) << text;
    }
}

TEST_F(CustomerAccountSession, RestoreWithoutItemStaysSignedOut)
{
    auto service = makeService();
    EXPECT_EQ(runTask(service->restore()), std::nullopt);
    EXPECT_EQ(service->session(), std::nullopt);
    // Without a stored item there is nothing to ask the service about, so no request goes out.
    EXPECT_EQ(fake->countRequests(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot")), 0);
}

TEST_F(CustomerAccountSession, RestoreLoadsTheSnapshotOfTheStoredSession)
{
    const Json session = fake->issueSession(userId);
    sessionStore->setText(QString::fromUtf8(dumpJson(session)));
    auto service = makeService();
    const std::optional<CustomerSnapshot> snapshot = runTask(service->restore());
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->account.role, CustomerRole::admin);
    // The tokens were still valid, so the session is the stored one, unchanged.
    EXPECT_EQ(service->session(), session);
}

TEST_F(CustomerAccountSession, RestoreDropsASessionTheServiceRefuses)
{
    // 403: the user's access was revoked. 401: neither token is known any more.
    for (const bool revoked : {true, false}) {
        QString text;
        if (revoked) {
            text = QString::fromUtf8(dumpJson(fake->issueSession(userId)));
            // Revoked after the tokens were issued, so the stored text holds a session that was
            // good when it was written.
            fake->revokeUser(userId);
        } else {
            text = storedSessionFor(userId);
        }
        sessionStore->setText(text);
        auto service = makeService();
        EXPECT_EQ(runTask(service->restore()), std::nullopt) << revoked;
        EXPECT_EQ(sessionStore->text(), std::nullopt) << revoked;
        EXPECT_EQ(service->session(), std::nullopt) << revoked;
    }
}

TEST_F(CustomerAccountSession, RestoreKeepsAnItemAnotherInstanceWroteMeanwhile)
{
    sessionStore->setText(storedSessionFor(userId));
    auto service = makeService();
    auto restoring = startTask(service->restore());
    // The other instance stores its own session while the refused refresh is on its way.
    const QString other = QString::fromUtf8(dumpJson(fake->issueSession(userId)));
    // Once the refresh has reached the fake, restore has already read the old item, so the write
    // below really falls between its read and its clean-up.
    pumpUntil([&] { return fake->countRequests(QStringLiteral("refreshJwtTokens"), QStringLiteral("refreshAccessToken")) == 1; });
    sessionStore->setText(other);
    ASSERT_TRUE(pumpUntil([&] { return restoring->done; }));
    ASSERT_TRUE(restoring->value);
    EXPECT_EQ(*restoring->value, std::nullopt);
    // The clean-up must concern the text that was refused. Deleting whatever is stored by then
    // would sign the other instance out.
    EXPECT_EQ(sessionStore->text(), other);
}

TEST_F(CustomerAccountSession, RestorePassesATimeOutOnAndKeepsTheSession)
{
    const QString text = QString::fromUtf8(dumpJson(fake->issueSession(userId)));
    sessionStore->setText(text);
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), {.neverAnswer = true});
    auto service = makeService();
    auto restoring = startTask(service->restore());
    // The request must be on its way before the clock moves, or the advance would pass before the
    // time limit has begun.
    pumpUntil([&] { return fake->countRequests(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot")) == 1; });
    // 7900 ms and then 100 ms make eight seconds: the call still waits just before the limit and
    // fails on reaching it.
    time.advance(7900ms);
    settle();
    EXPECT_FALSE(restoring->done);
    time.advance(100ms);
    ASSERT_TRUE(pumpUntil([&] { return restoring->done; }));
    expectFailure(restoring, [](std::exception_ptr e) { EXPECT_THROW(std::rethrow_exception(e), CustomerRequestTimeout); });
    // A time-out says nothing about the tokens, so unlike a 401 or 403 it leaves both the session
    // and the stored item alone.
    EXPECT_TRUE(service->session());
    EXPECT_EQ(sessionStore->text(), text);
}

TEST_F(CustomerAccountSession, RestoreFailsWhenTheItemCannotBeRead)
{
    sessionStore->failReads = true;
    auto service = makeService();
    // A store that cannot be read is not the same as an empty one. Answering none here would look
    // like being signed out.
    EXPECT_THROW(runTask(service->restore()), FileSystemError);
}

TEST_F(CustomerAccountSession, RestoreOvertakenDuringTheReadYieldsNone)
{
    sessionStore->setText(QString::fromUtf8(dumpJson(fake->issueSession(userId))));
    auto service = makeService();
    // Reads of the store now wait until this completer is completed, which keeps restore at its
    // first step.
    sessionStore->holdReads = Completer<>();
    auto restoring = startTask(service->restore());
    // A browser sign-in finishes while the keychain is still being read.
    const Json fresh = fake->issueSession(userId);
    // The service and the tokens are parameters and not captures, because the lambda is a
    // temporary that is gone after this statement, while the coroutine keeps its parameters until
    // it ends.
    auto signingIn = startTask([](CustomerServerService& s, Json tokens) -> QCoro::Task<bool> {
        co_await s.saveLoginTokens(tokens, s.accountGeneration());
        co_return true;
    }(*service, fresh));
    // Copies of a completer share their state, so completing this copy lets the held read go on.
    Completer<>(*sessionStore->holdReads).complete();
    ASSERT_TRUE(pumpUntil([&] { return restoring->done && signingIn->done; }));
    EXPECT_EQ(service->session(), fresh);
    ASSERT_TRUE(restoring->value);
    // The sign-in that finished first wins. Restore answers none although a session exists, and it
    // asks for no snapshot.
    EXPECT_EQ(*restoring->value, std::nullopt);
    EXPECT_EQ(fake->countRequests(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot")), 0);
}

// A restart step the test finishes by hand.
struct HeldRestart {
    Completer<> release;
    bool fail = false;
    int runs = 0;
    // What the store held when the step began, which shows whether the session was written before
    // the restart.
    std::optional<QString> itemAtRun;

    std::function<QCoro::Task<void>()> step(std::shared_ptr<InMemoryKeychainStore> store)
    {
        // The step uses this again after its wait, so the HeldRestart and the function itself must
        // outlive the run. The wrapper coroutines in the tests keep the function as a parameter
        // for that reason.
        return [this, store]() -> QCoro::Task<void> {
            ++runs;
            itemAtRun = store->text();
            const Completer<> wait = release;
            co_await wait.future();
            if (fail)
                throw StateError(QStringLiteral("restart failed"));
        };
    }
};

TEST_F(CustomerAccountSession, HandOverHoldsCallsForGoodAfterASuccessfulRestart)
{
    auto service = makeService();
    signIn(*service);
    HeldRestart restart;
    auto handOver = startTask([](CustomerServerService& s, std::function<QCoro::Task<void>()> step) -> QCoro::Task<bool> {
        co_await s.restartWithSession(step);
        co_return true;
    }(*service, restart.step(sessionStore)));
    auto held = startTask(service->snapshot());
    // The condition cannot become true, so this just runs the event loop for 50 ms and gives a
    // call that is not held the time to finish.
    pumpUntil([] { return false; }, 50ms);
    EXPECT_FALSE(held->done);
    restart.release.complete();
    ASSERT_TRUE(pumpUntil([&] { return handOver->done; }));
    EXPECT_FALSE(handOver->error);
    // Success does not release the held call: it stays open and, as the count of zero shows, has
    // not even sent its request.
    pumpUntil([] { return false; }, 50ms);
    EXPECT_FALSE(held->done);
    EXPECT_EQ(fake->countRequests(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot")), 0);
}

TEST_F(CustomerAccountSession, FailedRestartLetsHeldCallsGoAndReachesTheCaller)
{
    auto service = makeService();
    signIn(*service);
    HeldRestart restart;
    restart.fail = true;
    auto handOver = startTask([](CustomerServerService& s, std::function<QCoro::Task<void>()> step) -> QCoro::Task<bool> {
        co_await s.restartWithSession(step);
        co_return true;
    }(*service, restart.step(sessionStore)));
    auto held = startTask(service->snapshot());
    // A second hand-over waits for the first one.
    HeldRestart second;
    auto secondHandOver = startTask([](CustomerServerService& s, std::function<QCoro::Task<void>()> step) -> QCoro::Task<bool> {
        co_await s.restartWithSession(step);
        co_return true;
    }(*service, second.step(sessionStore)));
    pumpUntil([] { return false; }, 30ms);
    // The second step may not begin while the first is undecided. It runs after the first has
    // failed.
    EXPECT_EQ(second.runs, 0);
    restart.release.complete();
    ASSERT_TRUE(pumpUntil([&] { return handOver->done; }));
    expectFailure(handOver, [](std::exception_ptr e) { EXPECT_THROW(std::rethrow_exception(e), StateError); });
    ASSERT_TRUE(pumpUntil([&] { return second.runs == 1; }));
    second.release.complete();
    ASSERT_TRUE(pumpUntil([&] { return secondHandOver->done; }));
    // The second hand-over succeeded, so calls are held again; the one held before went through.
    EXPECT_TRUE(held->done);
    EXPECT_FALSE(held->error);
    EXPECT_EQ(fake->countRequests(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot")), 1);
}

TEST_F(CustomerAccountSession, HandOverWritesTheUnsavedSessionAndCancelsIdeAiTurns)
{
    auto service = makeService();
    signIn(*service);
    sessionStore->failWrites = true;
    const Json refreshed = fake->issueSession(userId);
    // The write fails and the caller hears of it, but the service keeps the text as unsaved so
    // that it can be written later.
    EXPECT_THROW(runTask(service->saveTokens(refreshed, [] { return true; }, true)), FileSystemError);
    ASSERT_TRUE(service->unsavedSessionText());
    sessionStore->failWrites = false;
    fake->injectNext(QStringLiteral("customerIdeAi"), QStringLiteral("turn"), {.neverAnswer = true});
    auto turn = startTask(service->ideAiTurn(QStringLiteral("k1"), Json{{"prompt", "x"}}, CancelToken()));
    // The turn has to be open at the fake, or the hand-over would have nothing to cancel.
    pumpUntil([&] { return fake->countRequests(QStringLiteral("customerIdeAi"), QStringLiteral("turn")) == 1; });
    HeldRestart restart;
    // Completed in advance, so the step runs through without stopping.
    restart.release.complete();
    runTask(service->restartWithSession(restart.step(sessionStore)));
    // The refreshed session was in the store when the step began: the pending write comes before
    // the restart.
    EXPECT_EQ(restart.itemAtRun, QString::fromUtf8(dumpJson(refreshed)));
    EXPECT_EQ(service->unsavedSessionText(), std::nullopt);
    ASSERT_TRUE(turn->done);
    expectFailure(turn, [](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const CustomerIdeAiException& cancelled) {
            // The turn ends with its own cancel code although no answer came. An exception of
            // another type would pass this catch and fail the test.
            EXPECT_EQ(cancelled.code(), QStringLiteral("IDE_AI_CANCELLED"));
        }
    });
}

TEST_F(CustomerAccountSession, SignOutWithTheServiceDownStillClearsEverything)
{
    auto service = makeService();
    signIn(*service);
    fake->close();
    // The service cannot be reached, yet signOut does not throw. Clearing the local session must
    // not depend on an answer.
    runTask(service->signOut());
    EXPECT_EQ(service->session(), std::nullopt);
    EXPECT_EQ(sessionStore->text(), std::nullopt);
    // Both counters stand at 2 after one sign-in and one sign-out, the same as if the service had
    // answered.
    EXPECT_EQ(service->tokenGeneration(), 2u);
    EXPECT_EQ(service->accountGeneration(), 2u);
}

TEST_F(CustomerAccountSession, SignOutEndsTheDeviceSessionAtTheService)
{
    auto service = makeService();
    const Json session = signIn(*service);
    // Leaves a request key behind, which the sign-out has to forget along with the session.
    service->requestKey(QStringLiteral("submit"), Json::object());
    runTask(service->signOut());
    EXPECT_EQ(fake->countRequests(QStringLiteral("serverpod_auth_core.status"), QStringLiteral("signOutDevice")), 1);
    EXPECT_EQ(service->lastRequestKey(), std::nullopt);
    // Posts with the old token past the service object. The 401 shows that the session has ended
    // at the service and not just in this process.
    const WireReply reply = runTask(postJson(client, fake->baseUrl().resolved(QUrl(QStringLiteral("customerWorkspace/snapshot"))),
                                             Json::object(), fromStd(session["token"].get<std::string>())));
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(sessionStore->text(), std::nullopt);
}

TEST_F(CustomerAccountSession, DeleteAccountNeedsTheAccountsAddress)
{
    auto service = makeService();
    signIn(*service);
    // A wrong address fails before anything is cleared, so the user stays signed in and can try
    // again.
    EXPECT_THROW(runTask(service->deleteAccount(QStringLiteral("other@example.test"))), CustomerApiException);
    EXPECT_TRUE(service->session());
    EXPECT_TRUE(sessionStore->text());
    runTask(service->deleteAccount(QStringLiteral("admin@example.test")));
    EXPECT_EQ(service->session(), std::nullopt);
    EXPECT_EQ(sessionStore->text(), std::nullopt);
    EXPECT_FALSE(fake->account(QStringLiteral("admin@example.test")));
}

TEST_F(CustomerAccountSession, DisposeWaitsForARefreshAtMostTenSeconds)
{
    auto service = makeService();
    signIn(*service);
    const std::optional<QString> item = sessionStore->text();
    fake->expireAccessTokens();
    // The refresh stops at its first step, reading the item, and never goes on.
    sessionStore->holdReads = Completer<>();
    auto call = startTask(service->snapshot());
    // Dispose has something to wait for only once the refresh is in flight.
    ASSERT_TRUE(pumpUntil([&] { return service->refreshInFlight(); }));
    auto disposing = startTask([](CustomerServerService& s) -> QCoro::Task<bool> {
        co_await s.dispose();
        co_return true;
    }(*service));
    // 9.9 seconds and then 0.1 make the ten-second limit. Giving up on the refresh is no failure
    // and leaves the session and the stored item as they were.
    time.advance(9900ms);
    settle();
    EXPECT_FALSE(disposing->done);
    time.advance(100ms);
    ASSERT_TRUE(pumpUntil([&] { return disposing->done; }));
    EXPECT_FALSE(disposing->error);
    EXPECT_EQ(sessionStore->text(), item);
    EXPECT_TRUE(service->session());
    // Lets the held refresh go on, so that the open call can end while the service and the store
    // still exist.
    Completer<>(*sessionStore->holdReads).complete();
    pumpUntil([&] { return call->done; });
}

} // namespace
} // namespace varnel::customer_app::testing
