/*
 * Checks how IDE AI turns travel through the customer client and how their failures are turned
 * into the kinds of the core contract. The first test feeds exceptions straight to the mapping;
 * the others send turns over real sockets to a local fake service, so the client's own error
 * handling takes part. Client and fake run on one shared fake clock, which keeps time limits from
 * depending on real waiting. A turn that needs a session gets a client with saved tokens, while
 * the unreachable service is tried without any.
 */
#include "varnel/desktop/desktop_ide_ai_transport.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "customer_app/data/customer_errors.h"
#include "customer_app/testing/in_memory_keychain_store.h"
#include "fake_service/fake_customer_service.h"

#include <QTcpServer>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

namespace varnel::core {
// Failures name the kind rather than its number.
inline void PrintTo(IdeAiFailureKind kind, std::ostream* out) { *out << toString(kind).toStdString(); }
} // namespace varnel::core

namespace varnel::app {
namespace {

using core::IdeAiFailure;
using core::IdeAiFailureKind;
using customer_app::CustomerApiException;
using customer_app::CustomerIdeAiException;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// The table pins both sources of a kind: service codes and HTTP statuses. Too large, for instance,
// comes from IDE_AI_INPUT_TOO_LARGE as well as from HTTP 413. Whatever nothing claims, such as an
// unknown code, HTTP 500 or a foreign exception, ends as failed, so a new service code needs a row
// here only if it should mean something else.
TEST(DesktopIdeAiTransportKinds, EveryFailureGetsTheFirstKindThatClaimsIt)
{
    struct Case {
        const char* failure;
        // An exception_ptr keeps the thrown type, so unrelated exception classes fit in one table
        // and kindOf can still tell them apart.
        std::exception_ptr error;
        IdeAiFailureKind kind;
    };
    const auto code = [](const char* text) { return std::make_exception_ptr(CustomerIdeAiException(QString::fromLatin1(text))); };
    const auto status = [](int value) { return std::make_exception_ptr(CustomerApiException(value)); };
    const Case cases[] = {
        {"ai_allowance_unfunded", code("ai_allowance_unfunded"), IdeAiFailureKind::unfunded},
        {"ai_credit_limit", code("ai_credit_limit"), IdeAiFailureKind::creditLimit},
        {"IDE_AI_INPUT_TOO_LARGE", code("IDE_AI_INPUT_TOO_LARGE"), IdeAiFailureKind::tooLarge},
        {"IDE_AI_REQUEST_REPLAYED", code("IDE_AI_REQUEST_REPLAYED"), IdeAiFailureKind::invalid},
        {"an unknown code", code("SOMETHING_NEW"), IdeAiFailureKind::failed},
        {"a cancelled turn", code("IDE_AI_CANCELLED"), IdeAiFailureKind::failed},
        {"HTTP 401", status(401), IdeAiFailureKind::signedOut},
        {"HTTP 403", status(403), IdeAiFailureKind::signedOut},
        {"HTTP 413", status(413), IdeAiFailureKind::tooLarge},
        {"HTTP 429", status(429), IdeAiFailureKind::rateLimited},
        {"HTTP 500", status(500), IdeAiFailureKind::failed},
        {"the client's time-out", std::make_exception_ptr(customer_app::CustomerRequestTimeout(std::chrono::minutes(5))), IdeAiFailureKind::timeout},
        {"a network failure", std::make_exception_ptr(customer_app::CustomerNetworkError(QStringLiteral("Connection refused"))), IdeAiFailureKind::offline},
        {"an aborted request", std::make_exception_ptr(customer_app::CustomerRequestAborted()), IdeAiFailureKind::offline},
        {"a reply that is no object", std::make_exception_ptr(FormatError(QStringLiteral("Invalid API response"))), IdeAiFailureKind::failed},
        {"another error", std::make_exception_ptr(std::runtime_error("boom")), IdeAiFailureKind::failed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopIdeAiTransport::kindOf(c.error), c.kind) << c.failure;
}

// The transport over the real client against the local stand-in of the service, on fake time.
class DesktopIdeAiTransportTest : public ::testing::Test {
protected:
    // The account must exist before a test signs in, because signedInClient asks the fake for a
    // session of this user id.
    DesktopIdeAiTransportTest()
    {
        fake_service::FakeCustomerService::Options options;
        options.clock = &time;
        options.timers = &time;
        fake = std::make_unique<fake_service::FakeCustomerService>(options);
        fake->listen(0);
        userId = fake->putAccount(Json{{"email", "admin@example.test"}, {"displayName", "관리자"}, {"plan", "admin"}});
    }

    void TearDown() override
    {
        // Every time limit still waiting wakes and ends, so no request's watcher outlives the test.
        time.advance(std::chrono::hours(1));
        // The condition never holds, so this simply runs the event loop for 20 milliseconds and
        // lets the coroutines woken above finish. Its false result is expected and ignored.
        pumpUntil([] { return false; }, std::chrono::milliseconds(20));
    }

    // Takes the base address as a parameter so that a test can also point the client at a port
    // where nobody listens. The client gets the same clock and timers as the fake, so its time
    // limits pass only when the test advances the time.
    std::unique_ptr<customer_app::CustomerServerService> makeClient(const QUrl& base)
    {
        customer_app::CustomerServerService::Environment environment;
        environment.clock = &time;
        environment.timers = &time;
        auto analytics = std::make_shared<customer_app::testing::InMemoryKeychainStore>();
        // Analytics stays idle, so the service sees only the turns.
        analytics->failReads = true;
        return std::make_unique<customer_app::CustomerServerService>(
            analytics, QUrl(QStringLiteral("varnel://desktop/auth/done")), base, nullptr,
            std::make_shared<customer_app::testing::InMemoryKeychainStore>(),
            std::make_shared<customer_app::testing::InMemoryKeychainStore>(), std::nullopt, environment);
    }

    std::unique_ptr<customer_app::CustomerServerService> signedInClient()
    {
        auto client = makeClient(fake->baseUrl());
        // Stores the tokens of a session issued by the fake directly, which skips the sign-in flow
        // and its requests.
        runTask(client->saveTokens(fake->issueSession(userId), [] { return true; }, false));
        return client;
    }

    // The kind of the turn's failure; fails the test when the turn succeeded or failed otherwise.
    static IdeAiFailureKind failureKindOf(QCoro::Task<Json> turn)
    {
        try {
            // The task is moved because a QCoro task cannot be copied. An exception of another
            // type is not caught below and goes on to fail the test under its own name.
            runTask(std::move(turn));
        } catch (const IdeAiFailure& failure) {
            return failure.kind();
        }
        // A throw stands here because the fatal assertions of GoogleTest work only in functions
        // that return void.
        throw std::runtime_error("the turn did not fail with IdeAiFailure");
    }

    int turnsSent() const { return fake->countRequests(QStringLiteral("customerIdeAi"), QStringLiteral("turn")); }

    // Declared before the fake, which is given its address: members are destroyed in reverse
    // order, so the clock outlives the service that uses it.
    varnel::testing::FakeTime time;
    std::unique_ptr<fake_service::FakeCustomerService> fake;
    QString userId;
};

TEST_F(DesktopIdeAiTransportTest, AnswersTheServicesReplyObjectUnchanged)
{
    // The extra field is unknown to the contract and must come back too, which shows that the
    // reply is passed on whole and not rebuilt from known fields.
    const Json scripted{{"text", "안녕하세요"}, {"toolCalls", Json::array()}, {"stopReason", "end_turn"}, {"extra", {{"kept", true}}}};
    fake->setIdeAiScript([scripted](const Json&) { return scripted; });
    auto client = signedInClient();
    DesktopIdeAiTransport transport(*client);
    const Json turn{{"messages", Json::array({{{"role", "user"}, {"text", "hi"}}})}};
    EXPECT_EQ(runTask(transport.turn(CancelToken(), turn, QStringLiteral("key-1"))), scripted);
    // The transport wraps the turn: the caller's key goes into requestKey and the turn itself,
    // unchanged, into request.
    const Json sent = parseJson(fake->requests().last().body);
    EXPECT_EQ(sent["requestKey"], "key-1");
    EXPECT_EQ(sent["request"], turn);
}

// Each injected answer serves the next turn, so inject and send have to stay in pairs. The turns
// use separate keys, so none of them repeats an earlier request.
TEST_F(DesktopIdeAiTransportTest, FailuresOfTheWireBecomeTheContractsKinds)
{
    auto client = signedInClient();
    DesktopIdeAiTransport transport(*client);

    // A 404 of the turn endpoint: the service has no IDE AI.
    fake->injectNext(QStringLiteral("customerIdeAi"), QStringLiteral("turn"), fake_service::FakeInjection{.status = 404, .body = "gone"});
    EXPECT_EQ(failureKindOf(transport.turn(CancelToken(), Json::object(), QStringLiteral("key-1"))), IdeAiFailureKind::unavailable);

    // An IDE AI code in the service's error reply.
    fake->injectNext(QStringLiteral("customerIdeAi"), QStringLiteral("turn"),
                     fake_service::FakeInjection{
                         .status = 429,
                         .body = R"({"className":"customer.CustomerWorkspaceException","data":{"code":"IDE_AI_RATE_LIMITED"}})"});
    EXPECT_EQ(failureKindOf(transport.turn(CancelToken(), Json::object(), QStringLiteral("key-2"))), IdeAiFailureKind::rateLimited);

    // Plain HTTP refusals.
    fake->injectNext(QStringLiteral("customerIdeAi"), QStringLiteral("turn"), fake_service::FakeInjection{.status = 403, .body = "no"});
    EXPECT_EQ(failureKindOf(transport.turn(CancelToken(), Json::object(), QStringLiteral("key-3"))), IdeAiFailureKind::signedOut);
    fake->injectNext(QStringLiteral("customerIdeAi"), QStringLiteral("turn"), fake_service::FakeInjection{.status = 500, .body = "oops"});
    EXPECT_EQ(failureKindOf(transport.turn(CancelToken(), Json::object(), QStringLiteral("key-4"))), IdeAiFailureKind::failed);
}

TEST_F(DesktopIdeAiTransportTest, ACancelledTurnFailsRatherThanGoingOffline)
{
    auto client = signedInClient();
    DesktopIdeAiTransport transport(*client);
    // The fake never answers this turn, so cancelling is what ends it and no reply can win the
    // race.
    fake->injectNext(QStringLiteral("customerIdeAi"), QStringLiteral("turn"), fake_service::FakeInjection{.neverAnswer = true});
    CancelToken cancel;
    // Shared with the coroutine, which may still be running when a failed ASSERT leaves the test;
    // a local variable would be gone by then.
    auto outcome = std::make_shared<std::optional<IdeAiFailureKind>>();
    // The lambda captures nothing and takes everything as parameters, since those are kept in the
    // coroutine's own frame while captures would stay in the lambda object.
    auto drive = [](QCoro::Task<Json> turn, std::shared_ptr<std::optional<IdeAiFailureKind>> kind) -> QCoro::Task<void> {
        try {
            co_await std::move(turn);
        } catch (const IdeAiFailure& failure) {
            *kind = failure.kind();
        }
    };
    // A QCoro task starts at once and goes on when its handle is dropped, so the turn runs
    // alongside the test; awaiting it here would block before the cancel.
    drive(transport.turn(cancel, Json::object(), QStringLiteral("key-1")), outcome);
    // Cancelling waits until the service has seen the turn, so it hits a request under way and not
    // one that was never sent.
    ASSERT_TRUE(pumpUntil([&] { return turnsSent() == 1; }));
    cancel.cancel();
    ASSERT_TRUE(pumpUntil([&] { return outcome->has_value(); }));
    // An aborted request by itself would map to offline, as the table above has it; a turn the
    // user cancelled must not look like a lost connection.
    EXPECT_EQ(**outcome, IdeAiFailureKind::failed);
}

TEST_F(DesktopIdeAiTransportTest, AServiceThatCannotBeReachedIsOffline)
{
    // Listening briefly makes the system pick a free port. Once closed, nobody answers there and a
    // connection is refused at once.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // The port is read before closing, because a server that no longer listens reports port 0.
    const QUrl base(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
    closed.close();
    auto client = makeClient(base);
    DesktopIdeAiTransport transport(*client);
    EXPECT_EQ(failureKindOf(transport.turn(CancelToken(), Json::object(), QStringLiteral("key-1"))), IdeAiFailureKind::offline);
}

} // namespace
} // namespace varnel::app
