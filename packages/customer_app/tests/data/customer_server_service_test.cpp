/*
 * Checks the service's common call path: accepted base addresses, refresh after a 401, decoding of
 * replies, mapping of errors to exception types, time limits and request keys. Most tests put a
 * prepared reply into the fake server, make one call through the fixture's helpers and compare the
 * exception's type and text with the requests the fake counted. Timeouts run on a clock the test
 * advances by hand, while the network exchange itself runs on the event loop, so those tests
 * alternate between pumping events and moving time. The last test covers the service used when no
 * server is configured.
 */
#include "customer_app/data/customer_server_service.h"

#include "customer_app/tests/data/customer_server_service_test_support.h"

#include "customer_app/data/unconfigured_customer_service.h"
#include "customer_app/net/loopback_http_server.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>

namespace varnel::customer_app {
namespace {

using testing::CustomerServiceFixture;
using testing::startTask;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

using CallTest = CustomerServiceFixture;

// Accepts a null pointer, so a call that unexpectedly succeeded shows up as a text mismatch
// instead of rethrowing nothing.
QString failureText(std::exception_ptr failure)
{
    return failure ? currentExceptionText(failure) : QStringLiteral("<no failure>");
}

// The address is checked when the service is built, before a request could carry a session over an
// unencrypted connection.
TEST_F(CallTest, ApiBaseMustBeHttpsOrLoopbackHttp)
{
    for (const char* accepted : {"https://api.example.com/", "http://localhost:1234/", "http://127.0.0.1:9/"})
        EXPECT_NO_THROW(makeService(nullptr, QUrl(QString::fromLatin1(accepted)))) << accepted;
    // The first is plain HTTP to a host that is not loopback. The second has an acceptable host
    // but a scheme that is neither HTTP nor HTTPS.
    for (const char* refused : {"http://example.com/", "ftp://api.example.com/"}) {
        try {
            makeService(nullptr, QUrl(QString::fromLatin1(refused)));
            ADD_FAILURE() << refused << " was accepted";
        } catch (const InvalidArgumentError& error) {
            EXPECT_EQ(error.message(), u"Customer API must use HTTPS") << refused;
        }
    }
}

// The web address is derived from the API's host name alone, so a host that does not follow the
// naming pattern gives none rather than a guess.
TEST(CustomerServerServiceWebOrigin, FollowsTheApiHost)
{
    // The first label must be "api" or start with "api-": api-stage becomes web-stage, while apix
    // and svc have no counterpart. A port is kept and the path is dropped. Localhost is a case of
    // its own, where 9000 is replaced by the fixed port 8082.
    const struct {
        const char* api;
        const char* origin;
    } cases[] = {
        {"https://api.example.com/v1", "https://web.example.com/"},
        {"https://api-stage.example.com", "https://web-stage.example.com/"},
        {"https://api.example.com:8443", "https://web.example.com:8443/"},
        {"https://svc.example.com", nullptr},
        {"https://apix.example.com", nullptr},
        {"http://localhost:9000/v1", "http://localhost:8082/"},
    };
    for (const auto& c : cases) {
        const std::optional<QUrl> origin = CustomerServerService::webOriginOf(QUrl(QString::fromLatin1(c.api)));
        // A missing origin turns into an empty string here, so the row fails with its address
        // printed instead of throwing.
        if (c.origin)
            EXPECT_EQ(origin.value_or(QUrl()).toString(), QString::fromLatin1(c.origin)) << c.api;
        else
            EXPECT_FALSE(origin) << c.api;
    }
}

// The path is appended to the derived origin, so the API's own /v1 must not appear in it, and a
// host without a web origin has no preview either.
TEST_F(CallTest, BasePreviewUrlIsBelowTheWebOrigin)
{
    EXPECT_EQ(makeService(nullptr, QUrl(QStringLiteral("https://api.example.com/v1")))->basePreviewUrl().value_or(QUrl()).toString(),
              u"https://web.example.com/customer/base/index.html");
    EXPECT_FALSE(makeService(nullptr, QUrl(QStringLiteral("https://svc.example.com")))->basePreviewUrl());
}

// Two calls that meet an expired token at the same time must wait for one refresh. Separate
// refreshes could each replace the session the other had just received.
TEST_F(CallTest, ConcurrentUnauthorizedCallsShareOneRefreshAndRepeatOnce)
{
    auto service = makeService();
    signIn(*service);
    fake->expireAccessTokens();
    // Started without waiting, so that both calls are under way before either sees its 401.
    // Running them one after the other would let the first refresh serve the second call and prove
    // nothing.
    auto first = startTask(service->call(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), Json::object()));
    auto second = startTask(service->call(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), Json::object()));
    ASSERT_TRUE(pumpUntil([&] { return first->done && second->done; }));
    ASSERT_FALSE(first->error) << failureText(first->error).toStdString();
    ASSERT_FALSE(second->error) << failureText(second->error).toStdString();
    EXPECT_EQ((*first->value)["account"]["displayName"], "관리자");
    EXPECT_EQ(refreshPosts(), 1);
    // Two calls, each sent once with the expired token and once after the refresh: 2 x 2 = 4.
    EXPECT_EQ(fake->countRequests(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot")), 4);
    EXPECT_EQ(service->inFlightCallCount(), 0);
    EXPECT_FALSE(service->refreshInFlight());
    // The refreshed session was stored.
    EXPECT_EQ(sessionStore->text(), service->storedSessionText());
    EXPECT_EQ(service->session()->value("authUserId", std::string()), toStd(userId));
}

// Repeating is limited to once per call. A server that keeps answering 401 would otherwise cause
// an endless run of refreshes.
TEST_F(CallTest, SecondUnauthorizedAnswerFailsWithoutAnotherRefresh)
{
    auto service = makeService();
    signIn(*service);
    // The first 401 answers the original request and the second its repeat. Both are bound to this
    // endpoint and method, so the refresh between them is answered normally.
    for (int i = 0; i < 2; ++i)
        fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), fake_service::FakeInjection{.status = 401});
    const std::exception_ptr failure = failureOf(*service, QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"));
    EXPECT_EQ(failureText(failure), u"Customer API request failed (401)");
    EXPECT_EQ(refreshPosts(), 1);
}

// The service is signed in here, so the test shows that the option alone keeps the token out of
// the request and the 401 from starting a refresh.
TEST_F(CallTest, UnauthenticatedCallNeverRefreshes)
{
    auto service = makeService();
    signIn(*service);
    fake->injectNext(QStringLiteral("customerDesktopAuth"), QStringLiteral("start"), fake_service::FakeInjection{.status = 401});
    CustomerServerService::CallOptions options;
    options.authenticated = false;
    const std::exception_ptr failure = failureOf(*service, QStringLiteral("customerDesktopAuth"), QStringLiteral("start"), options);
    EXPECT_EQ(failureText(failure), u"Customer API request failed (401)");
    EXPECT_EQ(refreshPosts(), 0);
    EXPECT_FALSE(fake->requests().last().headers.contains("authorization"));
}

// Callers always receive a JSON object. An empty reply and a literal null both become an empty
// one, while an array or broken text is an error even with status 200.
TEST_F(CallTest, SuccessBodiesDecodeToObjects)
{
    auto service = makeService();
    const struct {
        int status;
        QByteArray body;
        // The third row lists b before a, so it also checks that members keep the order in which
        // they arrived.
        const char* expected; // JSON, or the failure's text
    } cases[] = {
        {204, "", "{}"},
        {200, "null", "{}"},
        {200, R"({"b":1,"a":[2]})", R"({"b":1,"a":[2]})"},
        {200, "[]", "FormatException: Invalid API response"},
        {200, "{broken", "FormatException: Invalid API response"},
    };
    for (const auto& c : cases) {
        fake->injectNext(QStringLiteral("customerRemote"), QStringLiteral("list"), fake_service::FakeInjection{.status = c.status, .body = c.body});
        QString outcome;
        try {
            outcome = QString::fromUtf8(dumpJson(callNow(*service, QStringLiteral("customerRemote"), QStringLiteral("list"))));
        } catch (const VarnelError& error) {
            outcome = error.text();
        }
        EXPECT_EQ(outcome, QString::fromUtf8(c.expected)) << c.body.constData();
    }
}

// The exception type depends on the endpoint, the status, the class name and the code together.
// The same ai_company_limit is a build failure on customerWorkspace and a remote refusal on
// customerRemote.
TEST_F(CallTest, ErrorRepliesMapToTheClientsFailures)
{
    auto service = makeService();
    signIn(*service);
    // Builds the error body the client recognizes: this class name with a code in its data.
    auto workspaceError = [](const char* code) {
        return QByteArray(R"({"className":"customer.CustomerWorkspaceException","data":{"code":")") + code + "\"}}";
    };
    const struct {
        const char* endpoint;
        int status;
        QByteArray body;
        QString text;
        int aiLimits;
        // Rethrows the failure to test its type, because the text alone does not tell the
        // exception classes apart. Anything unexpected gives false.
        std::function<bool(const std::exception_ptr&)> isType;
    } cases[] = {
        {"customerWorkspace", 400, workspaceError("ai_company_limit"), "Customer build failed (ai_company_limit)", 1,
         [](auto e) { try { std::rethrow_exception(e); } catch (const CustomerBuildFailed& f) { return f.code() == u"ai_company_limit"; } catch (...) { return false; } }},
        {"customerRemote", 400, workspaceError("ai_company_limit"), "Customer remote request refused (ai_company_limit)", 1,
         [](auto e) { try { std::rethrow_exception(e); } catch (const CustomerRemoteException&) { return true; } catch (...) { return false; } }},
        {"customerIdeAi", 429, workspaceError("ai_credit_limit"), "Customer IDE AI request refused (ai_credit_limit)", 1,
         [](auto e) { try { std::rethrow_exception(e); } catch (const CustomerIdeAiException&) { return true; } catch (...) { return false; } }},
        {"customerWorkspace", 503, workspaceError("builder_unavailable"), "서비스에 연결할 수 없어요. 잠시 후 다시 시도해 주세요.", 0,
         [](auto e) { try { std::rethrow_exception(e); } catch (const CustomerServiceUnavailable&) { return true; } catch (...) { return false; } }},
        {"customerKnowledge", 409, workspaceError("knowledge_conflict"), "다른 곳에서 문서가 변경됐어요. 내용을 복사해 두고 다시 열어 주세요.", 0,
         [](auto e) { try { std::rethrow_exception(e); } catch (const CustomerKnowledgeException& k) { return k.code() == u"knowledge_conflict"; } catch (...) { return false; } }},
        {"customerWorkspace", 429, workspaceError("ai_token_limit"), "Customer AI token limit reached", 1,
         [](auto e) { try { std::rethrow_exception(e); } catch (const CustomerAiTokenLimit&) { return true; } catch (...) { return false; } }},
        {"customerIdeAi", 404, "<html>not here</html>", "Customer IDE AI request refused (IDE_AI_UNAVAILABLE)", 0,
         [](auto e) { try { std::rethrow_exception(e); } catch (const CustomerIdeAiException&) { return true; } catch (...) { return false; } }},
        {"customerRemote", 404, "<html>not here</html>", "Customer remote request refused (REMOTE_UNAVAILABLE)", 0,
         [](auto e) { try { std::rethrow_exception(e); } catch (const CustomerRemoteException&) { return true; } catch (...) { return false; } }},
        {"customerWorkspace", 404, "<html>not here</html>", "Customer API request failed (404)", 0,
         [](auto e) { try { std::rethrow_exception(e); } catch (const CustomerApiException& a) { return a.statusCode() == 404; } catch (...) { return false; } }},
        {"customerWorkspace", 500, R"({"className":"other.Exception","data":{"code":"ai_token_limit"}})", "Customer API request failed (500)", 0,
         [](auto e) { try { std::rethrow_exception(e); } catch (const CustomerApiException&) { return true; } catch (...) { return false; } }},
    };
    // The table runs once with throwingAiLimit off and once with it on. The failure's type and
    // text and the limit count must be the same in both passes.
    for (const bool throwing : {false, true}) {
        throwingAiLimit = throwing;
        for (const auto& c : cases) {
            // Reset for each row, since the rows expect exactly one or no report and the counter
            // belongs to the fixture.
            aiLimits = 0;
            const QString endpoint = QString::fromLatin1(c.endpoint);
            fake->injectNext(endpoint, QStringLiteral("act"), fake_service::FakeInjection{.status = c.status, .body = c.body});
            const std::exception_ptr failure = failureOf(*service, endpoint, QStringLiteral("act"));
            EXPECT_EQ(failureText(failure), c.text) << c.endpoint << ' ' << c.body.constData();
            // The null check has to come first: rethrowing a null exception pointer is undefined
            // behaviour.
            EXPECT_TRUE(failure && c.isType(failure)) << c.endpoint << ' ' << c.body.constData();
            // The three AI limit codes are reported once each. The last row carries ai_token_limit
            // under another class name and must count nothing.
            EXPECT_EQ(aiLimits, c.aiLimits) << c.endpoint << ' ' << c.body.constData();
        }
    }
}

// Sends the same bytes twice, with and without a charset in the header. Only the first can be read
// as a coded error; the second falls back to the plain status failure.
TEST_F(CallTest, BodyInAnotherCharsetIsReadInIt)
{
    auto service = makeService();
    // "é" in Latin-1 is no valid UTF-8: read as UTF-8 the body would be ignored.
    const QByteArray latin1 = "{\"className\":\"customer.CustomerWorkspaceException\",\"data\":{\"code\":\"knowledge_caf\xe9\"}}";
    for (const auto& [contentType, code] : {std::pair<QByteArray, QString>{"application/json; charset=ISO-8859-1", QStringLiteral("knowledge_café")},
                                            std::pair<QByteArray, QString>{"application/json", QString()}}) {
        // The stand-in always names UTF-8; a server of our own names the charset here.
        LoopbackHttpServer server([&](const HttpRequest&, const HttpResponder& responder) {
            responder.respond(HttpResponse{.status = 409, .headers = {{"Content-Type", contentType}}, .body = latin1});
        });
        // Port 0 lets the system choose a free port, which then goes into the service's base
        // address.
        const quint16 port = server.bind(0);
        auto local = makeService(nullptr, QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
        const std::exception_ptr failure = failureOf(*local, QStringLiteral("customerKnowledge"), QStringLiteral("save"));
        // An empty code marks the row whose body cannot be decoded, so nothing but the status 409
        // is left to report.
        if (code.isEmpty()) {
            EXPECT_EQ(failureText(failure), u"Customer API request failed (409)");
        } else {
            try {
                std::rethrow_exception(failure);
            } catch (const CustomerKnowledgeException& knowledge) {
                EXPECT_EQ(knowledge.code(), code);
            } catch (...) {
                ADD_FAILURE() << failureText(failure).toStdString();
            }
        }
    }
}

// The limit is chosen by endpoint and method: snapshot and plan share an endpoint but get 8 and
// 300 seconds. It covers the whole exchange, so a server that accepts the request and stays silent
// still ends the call.
TEST_F(CallTest, WholeExchangeHasTheTimeLimitOfItsCall)
{
    auto service = makeService();
    signIn(*service);
    const struct {
        const char* endpoint;
        const char* method;
        std::chrono::milliseconds limit;
    } cases[] = {
        {"customerWorkspace", "snapshot", std::chrono::seconds(8)},
        {"productAnalytics", "track", std::chrono::seconds(5)},
        {"customerRemote", "list", std::chrono::seconds(30)},
        {"customerWorkspace", "plan", std::chrono::seconds(300)},
    };
    for (const auto& c : cases) {
        const QString endpoint = QString::fromLatin1(c.endpoint);
        const QString method = QString::fromLatin1(c.method);
        fake->injectNext(endpoint, method, fake_service::FakeInjection{.neverAnswer = true});
        // Counted relative to earlier requests, because the log is not cleared after signing in.
        const int before = fake->countRequests(endpoint, method);
        auto call = startTask(service->call(endpoint, method, Json::object()));
        // The request must have reached the server before the clock moves, so that the limit runs
        // out during the exchange and not before it.
        ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(endpoint, method) == before + 1; }));
        // Stops one millisecond short of the limit, for snapshot at 7999 of 8000, and the step
        // below supplies the last one. Together they pin the limit exactly.
        time.advance(c.limit - std::chrono::milliseconds(1));
        // The condition is never true, so this simply runs the event loop for 20 ms of real time
        // and gives a timeout that came too early the chance to show.
        pumpUntil([] { return false; }, std::chrono::milliseconds(20));
        EXPECT_FALSE(call->done) << c.endpoint << '/' << c.method;
        time.advance(std::chrono::milliseconds(1));
        ASSERT_TRUE(pumpUntil([&] { return call->done; }));
        try {
            std::rethrow_exception(call->error);
        } catch (const CustomerRequestTimeout& timeout) {
            EXPECT_EQ(timeout.limit(), c.limit);
        } catch (...) {
            ADD_FAILURE() << c.endpoint << ": " << failureText(call->error).toStdString();
        }
        // Waits again after the timeout, since a repeated request would only arrive later. A
        // timed-out call may have taken effect on the server and must not be sent twice.
        pumpUntil([] { return false; }, std::chrono::milliseconds(20));
        EXPECT_EQ(fake->countRequests(endpoint, method), before + 1) << "sent again";
    }
}

// A connection that fails must be distinguishable from a server that answered with an error, so it
// has its own exception type.
TEST_F(CallTest, NetworkFailureIsItsOwnKind)
{
    // Listening on a port chosen by the system and closing it again yields an address where
    // nothing answers, so the connection is refused quickly.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    auto service = makeService(nullptr, QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    const std::exception_ptr failure = failureOf(*service, QStringLiteral("customerRemote"), QStringLiteral("list"));
    try {
        std::rethrow_exception(failure);
    } catch (const CustomerNetworkError&) {
    } catch (...) {
        ADD_FAILURE() << failureText(failure).toStdString();
    }
}

// The service remembers only the latest request. Repeating it gives the same key, so a retry is
// recognized, and any other request in between ends that.
TEST_F(CallTest, RequestKeysRepeatForTheSameRequestOnly)
{
    auto service = makeService();
    const Json p{{"projectId", "a"}, {"instruction", "바꿔 줘"}};
    const Json q{{"projectId", "b"}};
    const QString first = service->requestKey(QStringLiteral("edit"), p);
    EXPECT_EQ(service->requestKey(QStringLiteral("edit"), p), first);
    const QString other = service->requestKey(QStringLiteral("edit"), q);
    // The same content as the first request, but q came in between, so it counts as a new request
    // and gets a new key.
    const QString third = service->requestKey(QStringLiteral("edit"), p);
    EXPECT_NE(other, first);
    EXPECT_NE(third, first);
    // The content equals that of the latest request, so only the changed operation name can
    // account for the new key.
    EXPECT_NE(service->requestKey(QStringLiteral("create"), p), third);
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    // Keys must be 43 characters from letters, digits, underscore and hyphen, which can be used
    // without escaping.
    for (const QString& key : {first, other, third})
        EXPECT_TRUE(shape.match(key).hasMatch()) << key.toStdString();
    // After forgetting, no key is held, so the next request cannot be taken for a repeat.
    service->forgetRequestKey();
    EXPECT_FALSE(service->lastRequestKey());
}

// A caller can state whose data it is working on. If another user is signed in by then, the call
// must fail locally, because sending it would apply the work to the wrong account.
TEST_F(CallTest, IdentityMismatchFailsBeforeAnythingIsSent)
{
    auto service = makeService();
    signIn(*service);
    // Removes the requests made while signing in, so that an empty log proves the refused call
    // sent nothing.
    fake->clearRequests();
    CustomerServerService::CallOptions options;
    options.expectedUserId = QStringLiteral("someone-else");
    const std::exception_ptr failure = failureOf(*service, QStringLiteral("customerIdeWorkspace"), QStringLiteral("list"), options);
    EXPECT_EQ(failureText(failure), u"Bad state: WORKSPACE_IDENTITY_CHANGED");
    EXPECT_TRUE(fake->requests().isEmpty());
    // With the right user the same option lets the call through; a null failure means it
    // succeeded.
    options.expectedUserId = userId;
    EXPECT_FALSE(failureOf(*service, QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), options));
}

// Without a server the service still exists, and its calls fail with the same type and text as a
// 503 from a real one, so callers need no special case.
TEST(UnconfiguredCustomerService, EveryOperationIsUnavailable)
{
    UnconfiguredCustomerService service;
    const auto failure = varnel::testing::expectFailure<CustomerServiceUnavailable>(
        service.call(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), Json::object()));
    EXPECT_EQ(failure.text(), u"서비스에 연결할 수 없어요. 잠시 후 다시 시도해 주세요.");
    EXPECT_FALSE(service.authenticatedUserId());
    varnel::testing::expectFailure<CustomerServiceUnavailable>(service.ideAiTurn(QStringLiteral("k"), Json::object(), CancelToken()));
}

} // namespace
} // namespace varnel::customer_app
