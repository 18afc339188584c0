/*
 * Checks the usage events a service client sends on its own: opening an analytics session, a
 * heartbeat every thirty seconds, tracked activity and logins, and the close at sign-out. The
 * fixture supplies a readable installation item, since analytics stays idle without one. Tests
 * move fake time to trigger pulses, wait for the event to reach the fake, then settle the replies
 * before reading the client's state. Event lists filtered from the fake's log show what was sent
 * and how often.
 */
#include "customer_app/data/desktop_product_analytics.h"

#include "customer_app/tests/data/customer_server_service_test_support.h"

#include <QRegularExpression>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

class DesktopProductAnalyticsTest : public CustomerServiceFixture {
protected:
    // Replaces the unreadable store of the base fixture. This has to happen before makeService,
    // which hands the store to the client when it is built.
    DesktopProductAnalyticsTest()
    {
        analyticsStore = std::make_shared<InMemoryKeychainStore>();
        analyticsStore->setText(QStringLiteral("installation-id-0123456789"));
    }

    // Keeps the order of the log, so front is the earliest event of that method and back the
    // latest.
    QList<Json> events(const char* method) const
    {
        QList<Json> found;
        for (const Json& event : fake->analyticsEvents())
            if (event["method"] == method)
                found.append(event);
        return found;
    }

    QList<Json> tracked(const char* eventName) const
    {
        QList<Json> found;
        for (const Json& event : events("track"))
            if (event["payload"]["eventName"] == eventName)
                found.append(event);
        return found;
    }

    // Started, with its first pulse done.
    std::unique_ptr<CustomerServerService> startedService()
    {
        // Building the service is enough to start the first pulse, which opens a session and then
        // sends a heartbeat. Settling afterwards lets the client take in the reply before a test
        // moves time.
        auto service = makeService();
        pumpUntil([&] { return events("heartbeat").size() == 1; });
        settle();
        return service;
    }
};

TEST_F(DesktopProductAnalyticsTest, ReplacesABadInstallationIdAndOpensWithItsPayload)
{
    // A text of 15 characters is not accepted as an id. The client makes a new one, stores it and
    // uses it as the visitor id.
    analyticsStore->setText(QStringLiteral("fifteen-chars-x"));
    auto service = startedService();
    const std::optional<QString> id = analyticsStore->text();
    ASSERT_TRUE(id);
    EXPECT_EQ(id->size(), 32);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{32}$")).match(*id).hasMatch());
    ASSERT_EQ(events("open").size(), 1);
    const Json expected{{"source", "ide"}, {"visitorId", toStd(*id)}, {"platform", "linux"}, {"appVersion", "0.1.26"}};
    EXPECT_EQ(events("open").front()["payload"], expected);
    EXPECT_EQ(service->analytics()->visitorId(), id);
}

TEST_F(DesktopProductAnalyticsTest, PulsesEveryThirtySeconds)
{
    auto service = startedService();
    // Starts at 2 because startedService has already seen the first heartbeat. In each round 29
    // seconds add nothing and the thirtieth second adds one, so round 2 goes from 1 to 2, and the
    // loop ends at 4 after 90 seconds.
    for (int round = 2; round <= 4; ++round) {
        time.advance(29s);
        settle();
        EXPECT_EQ(events("heartbeat").size(), round - 1);
        time.advance(1s);
        ASSERT_TRUE(pumpUntil([&] { return events("heartbeat").size() == round; }));
        settle();
    }
    // Later pulses reuse the session, so no further open is sent.
    EXPECT_EQ(events("open").size(), 1);
}

TEST_F(DesktopProductAnalyticsTest, ActivityWithinAMinuteIsIgnored)
{
    auto service = startedService();
    service->analyticsActivity();
    ASSERT_TRUE(pumpUntil([&] { return tracked("ide_activity").size() == 1; }));
    settle();
    time.advance(10s);
    service->analyticsActivity();
    settle();
    // The first heartbeat came with the start and the second with the accepted activity. The
    // activity reported ten seconds later added neither a heartbeat nor an event.
    EXPECT_EQ(events("heartbeat").size(), 2);
    EXPECT_EQ(tracked("ide_activity").size(), 1);
    EXPECT_EQ(service->analytics()->pendingActivityId(), std::nullopt);
}

TEST_F(DesktopProductAnalyticsTest, ActivityWaitsWhileInTheBackgroundAndLapsesAfterFiveMinutes)
{
    auto service = startedService();
    // The refused event stays pending under its id, which gives the rest of the test something
    // that could be sent again.
    fake->injectNext(QStringLiteral("productAnalytics"), QStringLiteral("track"), {.status = 500});
    service->analyticsActivity();
    ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(QStringLiteral("productAnalytics"), QStringLiteral("track")) == 1; }));
    settle();
    const std::optional<QString> pending = service->analytics()->pendingActivityId();
    ASSERT_TRUE(pending);
    service->analyticsForeground(false);
    time.advance(30s);
    // Pulses go on in the background: this third heartbeat follows those of the start and of the
    // activity. The pending activity is not sent along with it.
    ASSERT_TRUE(pumpUntil([&] { return events("heartbeat").size() == 3; }));
    settle();
    EXPECT_EQ(fake->countRequests(QStringLiteral("productAnalytics"), QStringLiteral("track")), 1);
    EXPECT_EQ(service->analytics()->pendingActivityId(), pending);
    // Back in the foreground when the activity is five minutes old: still not sent.
    time.advance(270s);
    // The 30 seconds before and these 270 make 300, exactly five minutes, and at that age the
    // activity already counts as lapsed.
    settle();
    service->analyticsForeground(true);
    settle();
    EXPECT_EQ(fake->countRequests(QStringLiteral("productAnalytics"), QStringLiteral("track")), 1);
    // Lapsing stops the sending but does not clear the id.
    EXPECT_EQ(service->analytics()->pendingActivityId(), pending);
}

TEST_F(DesktopProductAnalyticsTest, FailedHeartbeatOpensANewSessionNextTime)
{
    auto service = startedService();
    fake->injectNext(QStringLiteral("productAnalytics"), QStringLiteral("heartbeat"), {.status = 500});
    time.advance(30s);
    // Counts requests: the one from the start and the refused one. The client answers the refusal
    // by dropping its token, so the next pulse has no session and must open one.
    ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(QStringLiteral("productAnalytics"), QStringLiteral("heartbeat")) == 2; }));
    settle();
    EXPECT_EQ(service->analytics()->token(), std::nullopt);
    time.advance(30s);
    ASSERT_TRUE(pumpUntil([&] { return events("open").size() == 2; }));
}

TEST_F(DesktopProductAnalyticsTest, SignOutClosesTheOldSessionAndTheNextPulseOpensAnother)
{
    // Analytics starts once the account is signed in.
    analyticsStore->holdReads = Completer<>();
    // The read of the installation id is held, so the first pulse cannot begin until the sign-in
    // is done. Otherwise the session might open without a user.
    auto service = makeService();
    signIn(*service);
    Completer<>(*analyticsStore->holdReads).complete();
    pumpUntil([&] { return events("heartbeat").size() == 1; });
    settle();
    // Taken before the sign-out, because the close event must name the session that was open until
    // then.
    const std::optional<QString> token = service->analytics()->token();
    ASSERT_TRUE(token);
    EXPECT_EQ(events("open").front()["userId"], toStd(userId));
    runTask(service->signOut());
    ASSERT_TRUE(pumpUntil([&] { return events("close").size() == 1; }));
    settle();
    EXPECT_EQ(events("close").front()["payload"], (Json{{"token", toStd(*token)}}));
    time.advance(30s);
    ASSERT_TRUE(pumpUntil([&] { return events("open").size() == 2; }));
    // The session opened after the sign-out belongs to no account, so its user is null.
    EXPECT_EQ(events("open").back()["userId"], nullptr);
}

TEST_F(DesktopProductAnalyticsTest, SignedInSendsTheLoginEventOnce)
{
    auto service = startedService();
    service->analytics()->signedIn();
    ASSERT_TRUE(pumpUntil([&] { return tracked("login_succeeded").size() == 1; }));
    settle();
    // With the pending id cleared, the pulse thirty seconds later has nothing to repeat.
    EXPECT_EQ(service->analytics()->pendingLoginId(), std::nullopt);
    time.advance(30s);
    pumpUntil([&] { return events("heartbeat").size() == 3; });
    EXPECT_EQ(tracked("login_succeeded").size(), 1);
}

TEST_F(DesktopProductAnalyticsTest, UnreadableInstallationItemLeavesItIdle)
{
    analyticsStore->failReads = true;
    auto service = makeService();
    // Three pulse intervals pass without an event, and no timer was ever started that could send
    // one later.
    time.advance(90s);
    settle();
    EXPECT_FALSE(service->analytics()->timerRunning());
    EXPECT_EQ(service->analytics()->visitorId(), std::nullopt);
    EXPECT_TRUE(fake->analyticsEvents().isEmpty());
}

TEST_F(DesktopProductAnalyticsTest, DisposalStopsPulsesWithoutClosing)
{
    auto service = startedService();
    runTask(service->dispose());
    time.advance(90s);
    settle();
    // The count stays at the one from the start although 90 seconds would have brought three more.
    // Unlike a sign-out, disposal sends no close.
    EXPECT_EQ(events("heartbeat").size(), 1);
    EXPECT_TRUE(events("close").isEmpty());
}

} // namespace
} // namespace varnel::customer_app::testing
