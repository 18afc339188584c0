/*
 * Sends AI turns through the signed-in service and checks the request, the reply and the ways a
 * turn can end early: the caller's token, the service-wide abort, the time limit and a refusal.
 * What the fake should do is queued before the turn starts. Where a turn is cut short, the test
 * first waits until its request has been counted, so that it is really under way. The abort count
 * shows that a running turn is registered and an ended one removed.
 */
#include "customer_app/data/customer_server_service.h"

#include "core/contract/ide_ai_reply.h"
#include "customer_app/tests/data/customer_server_service_test_support.h"

namespace varnel::customer_app {
namespace {

using testing::startTask;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

using IdeAiTurnTest = testing::CustomerServiceFixture;

// Gives the code of an AI failure, or a text starting with "other: " for another standard
// exception, so a wrong type is visible in the failed comparison. The pointer must not be null, as
// rethrowing null is undefined.
QString ideAiFailureCode(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CustomerIdeAiException& refused) {
        return refused.code();
    } catch (const std::exception& other) {
        return QStringLiteral("other: ") + QString::fromUtf8(other.what());
    }
}

TEST_F(IdeAiTurnTest, TurnAnswersTheServicesReplyObject)
{
    auto service = makeService();
    signIn(*service);
    const Json reply = runTask(service->ideAiTurn(QStringLiteral("key-1"), Json{{"messages", Json::array()}}, CancelToken()));
    // The service hands back plain JSON; parsing it here checks its shape.
    EXPECT_NO_THROW(core::IdeAiReply::fromJson(reply));
    EXPECT_EQ(service->ideAiAbortCount(), 0);
    // The caller's object travels unchanged under "request", with the key beside it.
    const Json sent = parseJson(fake->requests().last().body);
    EXPECT_EQ(sent["requestKey"], "key-1");
    EXPECT_EQ(sent["request"], Json({{"messages", Json::array()}}));
}

TEST_F(IdeAiTurnTest, CallersAbortEndsTheTurnAtOnce)
{
    auto service = makeService();
    signIn(*service);
    // Without an answer to come, only the abort can end this turn.
    fake->injectNext(QStringLiteral("customerIdeAi"), QStringLiteral("turn"), fake_service::FakeInjection{.neverAnswer = true});
    CancelToken abort;
    auto turn = startTask(service->ideAiTurn(QStringLiteral("key-1"), Json::object(), abort));
    ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(QStringLiteral("customerIdeAi"), QStringLiteral("turn")) == 1; }));
    EXPECT_EQ(service->ideAiAbortCount(), 1);
    abort.cancel();
    // No event loop turn is needed: the abort wins the race by itself.
    ASSERT_TRUE(turn->done);
    EXPECT_EQ(ideAiFailureCode(turn->error), u"IDE_AI_CANCELLED");
    EXPECT_EQ(service->ideAiAbortCount(), 0);
    // The HTTP call is gone too, not just the task that waited for it.
    EXPECT_EQ(service->inFlightCallCount(), 0);
}

TEST_F(IdeAiTurnTest, AbortingAllCallsEndsEveryRunningTurn)
{
    auto service = makeService();
    signIn(*service);
    // One injection serves one request, so two turns need two.
    for (int i = 0; i < 2; ++i)
        fake->injectNext(QStringLiteral("customerIdeAi"), QStringLiteral("turn"), fake_service::FakeInjection{.neverAnswer = true});
    // Both tokens are never cancelled, which leaves the service-wide abort as the only way out.
    auto first = startTask(service->ideAiTurn(QStringLiteral("key-1"), Json::object(), CancelToken()));
    auto second = startTask(service->ideAiTurn(QStringLiteral("key-2"), Json::object(), CancelToken()));
    ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(QStringLiteral("customerIdeAi"), QStringLiteral("turn")) == 2; }));
    service->abortIdeAiCalls();
    ASSERT_TRUE(pumpUntil([&] { return first->done && second->done; }));
    EXPECT_EQ(ideAiFailureCode(first->error), u"IDE_AI_CANCELLED");
    EXPECT_EQ(ideAiFailureCode(second->error), u"IDE_AI_CANCELLED");
    EXPECT_EQ(service->ideAiAbortCount(), 0);
}

TEST_F(IdeAiTurnTest, TurnPastItsLimitFailsAsATimeOut)
{
    auto service = makeService();
    signIn(*service);
    fake->injectNext(QStringLiteral("customerIdeAi"), QStringLiteral("turn"), fake_service::FakeInjection{.neverAnswer = true});
    auto turn = startTask(service->ideAiTurn(QStringLiteral("key-1"), Json::object(), CancelToken()));
    ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(QStringLiteral("customerIdeAi"), QStringLiteral("turn")) == 1; }));
    // One second short of the limit the turn must still run; the next second makes 300 and ends
    // it.
    time.advance(std::chrono::seconds(299));
    settle();
    EXPECT_FALSE(turn->done);
    time.advance(std::chrono::seconds(1));
    ASSERT_TRUE(pumpUntil([&] { return turn->done; }));
    // A time-out has its own type, so callers can tell it from a cancelled turn.
    EXPECT_THROW(std::rethrow_exception(turn->error), CustomerRequestTimeout);
    EXPECT_EQ(service->ideAiAbortCount(), 0);
}

TEST_F(IdeAiTurnTest, RefusalsPassUnchanged)
{
    auto service = makeService();
    signIn(*service);
    // The body is plain text and names no code, yet the 404 alone leads to IDE_AI_UNAVAILABLE.
    fake->injectNext(QStringLiteral("customerIdeAi"), QStringLiteral("turn"), fake_service::FakeInjection{.status = 404, .body = "gone"});
    auto turn = startTask(service->ideAiTurn(QStringLiteral("key-1"), Json::object(), CancelToken()));
    ASSERT_TRUE(pumpUntil([&] { return turn->done; }));
    EXPECT_EQ(ideAiFailureCode(turn->error), u"IDE_AI_UNAVAILABLE");
}

} // namespace
} // namespace varnel::customer_app
