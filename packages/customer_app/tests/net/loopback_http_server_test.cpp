/*
 * Runs a LoopbackHttpServer and real client sockets in one process and checks the bytes and
 * connection states on the client's side. Waiting goes through pumpUntil, which lets both ends
 * make progress until a condition holds or time runs out. Handlers either answer at once or store
 * the HttpResponder, so that a test can hold a request open and answer it later. The tests of
 * request time and connection cap hand the server a FakeTime, so that its deadlines move only when
 * the test advances it.
 */
#include "customer_app/net/loopback_http_server.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "customer_app/tests/support/wire_post.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace varnel::customer_app {
namespace {

using varnel::customer_app::testing::rawExchange;
using varnel::testing::pumpUntil;

// Answers "/known" with 200 "hello" and everything else with 404.
LoopbackHttpServer::Handler knownPathHandler()
{
    // Captures nothing, so several servers can use handlers made here without sharing state.
    return [](const HttpRequest& request, const HttpResponder& responder) {
        if (request.path == u"/known")
            responder.respond(HttpResponse{.status = 200, .headers = {{"Content-Type", "text/plain"}}, .body = "hello"});
        else
            responder.respond(HttpResponse{.status = 404});
    };
}

TEST(LoopbackHttpServer, TakenPortFallsBackToAnotherOneAndReportsIt)
{
    QTcpServer occupant;
    // Port 0 lets the system choose a free port, so the test does not depend on a fixed number.
    // The occupant has to stay alive until both bind calls below are done.
    ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost, 0));
    const quint16 taken = occupant.serverPort();

    LoopbackHttpServer server(knownPathHandler());
    // Falling back is the default, so callers must use the returned port and not the one they
    // asked for.
    const quint16 port = server.bind(taken);
    EXPECT_NE(port, taken);
    EXPECT_NE(port, 0);
    EXPECT_EQ(server.port(), port);
    // An answer on the reported port shows that the server really listens there.
    EXPECT_TRUE(rawExchange(port, "GET /known HTTP/1.1\r\nHost: x\r\n\r\n").endsWith("hello"));

    LoopbackHttpServer strict(knownPathHandler());
    // With WhenTaken::fail the same conflict throws and no other port is tried.
    EXPECT_THROW(strict.bind(taken, LoopbackHttpServer::WhenTaken::fail), HttpServerBindError);
}

TEST(LoopbackHttpServer, UnknownPathGets404WithEmptyBodyAndClose)
{
    LoopbackHttpServer server(knownPathHandler());
    const quint16 port = server.bind(0);
    const QByteArray reply = rawExchange(port, "GET /elsewhere HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 404 ")) << reply.constData();
    // The length is sent even for an empty body, and the reply ends with the blank line that
    // closes the head.
    EXPECT_TRUE(reply.contains("\r\nContent-Length: 0\r\n"));
    EXPECT_TRUE(reply.contains("\r\nConnection: close\r\n"));
    EXPECT_TRUE(reply.endsWith("\r\n\r\n"));
}

TEST(LoopbackHttpServer, LateAnswerStillArrivesWithExactHeadersAndCloses)
{
    // Both are declared before the server, so they outlive the handler that refers to them.
    std::optional<HttpRequest> seen;
    std::optional<HttpResponder> pending;
    LoopbackHttpServer server([&](const HttpRequest& request, const HttpResponder& responder) {
        seen = request;
        // The copy keeps the request answerable after the handler has returned.
        pending = responder;
    });
    const quint16 port = server.bind(0);

    QTcpSocket client;
    client.connectToHost(QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(pumpUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));
    // Content-Length announces 5 bytes but only "hel" follows, so the request is still incomplete.
    // The query covers an escaped plus sign, an escaped space and a key without a value.
    client.write("POST /customer-auth/callback?state=a%2Bb&code=x%20y&flag HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                 "X-Thing: one\r\nContent-Length: 5\r\n\r\nhel");
    ASSERT_TRUE(pumpUntil([&] { return client.bytesToWrite() == 0; }));
    // The body is not complete yet: the handler waits.
    pumpUntil([] { return false; }, std::chrono::milliseconds(100));
    // The pause above gave the server time to read the partial body, so a handler called too early
    // would show here.
    EXPECT_FALSE(seen);
    client.write("lo");
    ASSERT_TRUE(pumpUntil([&] { return pending.has_value(); }));
    EXPECT_EQ(seen->method, "POST");
    EXPECT_EQ(seen->path, u"/customer-auth/callback");
    // "%2B" decodes to a plus sign, which is not turned into a space afterwards.
    EXPECT_EQ(seen->queryValue(QStringLiteral("state")), u"a+b");
    EXPECT_EQ(seen->queryValue(QStringLiteral("code")), u"x y");
    // A key without "=" is present with an empty value.
    EXPECT_EQ(seen->queryValue(QStringLiteral("flag")), u"");
    // Sent as "X-Thing" and found in lower case, since header names ignore case.
    EXPECT_EQ(seen->header("x-thing"), "one");
    EXPECT_EQ(seen->body, "hello");

    // The client keeps waiting while nothing is answered.
    pumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(client.state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(pending->isOpen());
    pending->respond(HttpResponse{.status = 200, .headers = {{"Content-Type", "text/html; charset=utf-8"}, {"Cache-Control", "no-store"}}, .body = "page"});
    QByteArray received;
    ASSERT_TRUE(pumpUntil([&] {
        // Reading before checking the state collects data while the connection is still open; the
        // read after the loop picks up what arrived together with the close.
        received += client.readAll();
        return client.state() == QAbstractSocket::UnconnectedState;
    }));
    received += client.readAll();
    // The handler's headers keep their order, and the server adds the length, 4 for "page", and
    // the close header after them.
    EXPECT_EQ(received, "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                        "Content-Length: 4\r\nConnection: close\r\n\r\npage");
    // Once answered, the stored copy reports itself closed.
    EXPECT_FALSE(pending->isOpen());
}

TEST(LoopbackHttpServer, RefusesOversizedAndMalformedRequestsAndKeepsServing)
{
    // The second argument limits the body to 1000 bytes, so the declared 1001 below is just over
    // it.
    LoopbackHttpServer server(knownPathHandler(), 1000);
    const quint16 port = server.bind(0);
    // The body over the limit is refused from its declared length alone, as no body bytes are
    // sent. The large heads come in two forms: one never ends, so the server must give up while
    // still reading, and one is complete, so that its size is checked even when the end of the
    // head is found.
    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray status;
    } cases[] = {
        {"body over the limit", "POST /known HTTP/1.1\r\nContent-Length: 1001\r\n\r\n", "413"},
        {"garbage", QByteArray("\x01\x02 garbage \xff\r\n\r\n"), "400"},
        {"no version", "GET /known\r\n\r\n", "400"},
        {"bad length", "POST /known HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", "400"},
        {"header without colon", "GET /known HTTP/1.1\r\nnonsense\r\n\r\n", "400"},
        {"chunked body", "POST /known HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "400"},
        {"head too large", "GET /known HTTP/1.1\r\nX: " + QByteArray(70 * 1024, 'a'), "400"},
        {"head too large, whole", "GET /known HTTP/1.1\r\nX: " + QByteArray(64 * 1024 + 200, 'a') + "\r\n\r\n", "400"},
    };
    for (const auto& c : cases) {
        // Each row uses its own exchange, so one refusal cannot affect the next.
        const QByteArray reply = rawExchange(port, c.bytes);
        EXPECT_TRUE(reply.startsWith("HTTP/1.1 " + c.status + ' ')) << c.name << ": " << reply.left(40).constData();
    }
    // After all the refusals a plain request still works, here without a Host header.
    EXPECT_TRUE(rawExchange(port, "GET /known HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 200 OK"));
}

TEST(LoopbackHttpServer, ForcedCloseDropsWaitingClientsAndResponders)
{
    std::optional<HttpResponder> pending;
    LoopbackHttpServer server([&](const HttpRequest&, const HttpResponder& responder) { pending = responder; });
    const quint16 port = server.bind(0);
    QTcpSocket client;
    client.connectToHost(QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(pumpUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));
    client.write("GET /wait HTTP/1.1\r\n\r\n");
    // The request has to reach the handler before closing, otherwise there would be no responder
    // to test.
    ASSERT_TRUE(pumpUntil([&] { return pending.has_value(); }));

    server.close();
    EXPECT_FALSE(server.isListening());
    EXPECT_FALSE(pending->isOpen());
    // Answering after the close has no effect: nothing is sent, and the client receives no bytes.
    pending->respond(HttpResponse{.status = 200, .body = "late"});
    ASSERT_TRUE(pumpUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(client.readAll().isEmpty());
}

// Sockets can be neither copied nor moved, so the caller gets ownership through a pointer.
// Destroying it ends the connection, so tests keep it for as long as the place should stay taken.
std::unique_ptr<QTcpSocket> connectedClient(quint16 port)
{
    auto client = std::make_unique<QTcpSocket>();
    client->connectToHost(QStringLiteral("127.0.0.1"), port);
    EXPECT_TRUE(pumpUntil([&] { return client->state() == QAbstractSocket::ConnectedState; }));
    return client;
}

// Returns false when the connection is still open after the given time. A short time therefore
// serves to show that a client has not been cut off.
bool closedByServer(QTcpSocket& client, std::chrono::milliseconds within = std::chrono::seconds(10))
{
    return pumpUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }, within);
}

// Connections that hold the cap without a request cannot shut out a real client: a newcomer takes the
// place of the one open longest without its request delivered. Requests that reached the handler keep
// their places; with only those open, a newcomer is closed at once.
TEST(LoopbackHttpServer, ANewcomerAtTheCapReplacesTheOldestUnfinishedRequest)
{
    // This clock is never advanced in the test, so connections close because of the cap and not
    // because their request time ran out.
    varnel::testing::FakeTime time;
    std::vector<HttpResponder> waiting;
    LoopbackHttpServer server(
        [&](const HttpRequest& request, const HttpResponder& responder) {
            if (request.path == u"/wait")
                waiting.push_back(responder);
            else
                responder.respond(HttpResponse{.status = 200, .body = "hello"});
        },
        LoopbackHttpServer::Limits{.maxConnections = 3}, time);
    const quint16 port = server.bind(0);
    const auto first = connectedClient(port);
    first->write("GET /wait HTTP/1.1\r\n\r\n");
    // Once its request is with the handler, the first connection can no longer be replaced.
    ASSERT_TRUE(pumpUntil([&] { return waiting.size() == 1; }));
    // The order matters: this connection opens before the half-sent one, which makes it the oldest
    // without a request. Together with the first, the two fill all three places.
    const auto idle = connectedClient(port);
    const auto halfHead = connectedClient(port);
    halfHead->write("GET /known HTTP/1.1\r\nHost: x");
    ASSERT_TRUE(pumpUntil([&] { return halfHead->bytesToWrite() == 0; }));

    // The fourth connection takes the idle one's place, and gives it up again once it is answered.
    EXPECT_TRUE(rawExchange(port, "GET /known HTTP/1.1\r\n\r\n").endsWith("hello"));
    EXPECT_TRUE(closedByServer(*idle));
    EXPECT_EQ(first->state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(waiting.front().isOpen());
    // The half-sent head is now the oldest unfinished one, older than a later idle connection.
    const auto later = connectedClient(port);
    // The places are full again with the first, the half-sent and the later connection, so this
    // newcomer pushes out the half-sent one.
    EXPECT_TRUE(rawExchange(port, "GET /known HTTP/1.1\r\n\r\n").endsWith("hello"));
    EXPECT_TRUE(closedByServer(*halfHead));
    EXPECT_EQ(later->state(), QAbstractSocket::ConnectedState);

    std::vector<std::unique_ptr<QTcpSocket>> alsoWaiting;
    // One place is free at this point. The first of these two takes it, and the second replaces
    // the later connection, which never sent a request.
    for (int i = 0; i < 2; ++i) {
        alsoWaiting.push_back(connectedClient(port));
        alsoWaiting.back()->write("GET /wait HTTP/1.1\r\n\r\n");
    }
    // All three places now belong to requests that reached the handler.
    ASSERT_TRUE(pumpUntil([&] { return waiting.size() == 3; }));
    EXPECT_TRUE(closedByServer(*later));
    // No connection may be replaced any more, so the newcomer is closed without receiving a byte.
    EXPECT_TRUE(rawExchange(port, "GET /known HTTP/1.1\r\n\r\n").isEmpty());
    for (const HttpResponder& responder : waiting)
        EXPECT_TRUE(responder.isOpen());
    waiting.front().respond(HttpResponse{.status = 204});
    // Waiting for the close makes sure that the place is free before the next client connects.
    ASSERT_TRUE(closedByServer(*first));
    EXPECT_TRUE(rawExchange(port, "GET /known HTTP/1.1\r\n\r\n").endsWith("hello"));
}

// A client that has not delivered its whole request in time loses its connection, also one that
// keeps trickling bytes; a request that reached the handler waits for its answer past that time.
TEST(LoopbackHttpServer, ClientsStillSendingAfterTheRequestTimeAreCutOff)
{
    varnel::testing::FakeTime time;
    std::optional<HttpResponder> pending;
    LoopbackHttpServer server(
        [&](const HttpRequest& request, const HttpResponder& responder) {
            if (request.path == u"/wait")
                pending = responder;
            else
                responder.respond(HttpResponse{.status = 200, .body = "hello"});
        },
        LoopbackHttpServer::Limits{.requestTime = std::chrono::seconds(10)}, time);
    const quint16 port = server.bind(0);

    const auto silent = connectedClient(port);
    const auto trickling = connectedClient(port);
    const auto waiting = connectedClient(port);
    waiting->write("GET /wait HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(pumpUntil([&] { return pending.has_value(); }));
    // Nine rounds of one second bring the clock to 9 of the 10 seconds allowed. The first round
    // sends a complete head announcing 100 body bytes, and the following eight send one byte each.
    for (int second = 0; second < 9; ++second) {
        trickling->write(second == 0 ? "POST /known HTTP/1.1\r\nContent-Length: 100\r\n\r\n" : "x");
        // The bytes leave the client before the clock moves, so the connection keeps showing
        // activity between the steps.
        ASSERT_TRUE(pumpUntil([&] { return trickling->bytesToWrite() == 0; }));
        time.advance(std::chrono::seconds(1));
    }
    // The short wait gives the server a chance to close too early, one second before the limit.
    EXPECT_FALSE(closedByServer(*silent, std::chrono::milliseconds(100)));
    EXPECT_EQ(trickling->state(), QAbstractSocket::ConnectedState);

    // The tenth second ends both unfinished connections. Had each byte restarted the time, the
    // trickling one would have survived.
    time.advance(std::chrono::seconds(1));
    EXPECT_TRUE(closedByServer(*silent));
    EXPECT_TRUE(closedByServer(*trickling));
    // The server closes without sending an error reply.
    EXPECT_TRUE(trickling->readAll().isEmpty());
    EXPECT_EQ(waiting->state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(pending->isOpen());
    // A connection made later gets its own time.
    EXPECT_TRUE(rawExchange(port, "GET /known HTTP/1.1\r\n\r\n").endsWith("hello"));
}

// A client that stops reading keeps its answer in the server's write buffer: after the request time
// the answer is given up and its place freed, also for a socket the server let go of when it closed.
TEST(LoopbackHttpServer, AnAnswerItsClientDoesNotReadIsDroppedAfterTheRequestTime)
{
    // 32 MiB is far more than the socket buffers take, so most of the answer stays with the server
    // while the client is not reading.
    const QByteArray large(32 * 1024 * 1024, 'b');
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "server closed" : "server open");
        varnel::testing::FakeTime time;
        bool answered = false;
        LoopbackHttpServer server(
            [&](const HttpRequest& request, const HttpResponder& responder) {
                // Records whether the latest request was the large one, and the same value picks
                // the body on the next line.
                answered = request.path == u"/large";
                responder.respond(HttpResponse{.status = 200, .body = answered ? large : QByteArray("hello")});
            },
            LoopbackHttpServer::Limits{.maxConnections = 1, .requestTime = std::chrono::seconds(10)}, time);
        const quint16 port = server.bind(0);
        const auto reader = connectedClient(port);
        // The small read buffer makes the client stop taking data from the system, which in turn
        // stalls the server's writing.
        reader->setReadBufferSize(1024);
        reader->write("GET /large HTTP/1.1\r\n\r\n");
        // Ensures that the answer has been handed to the server before it is closed or its only
        // place is tested.
        ASSERT_TRUE(pumpUntil([&] { return answered; }));
        if (closing) {
            server.close();
        } else {
            // Its place is still taken.
            EXPECT_TRUE(rawExchange(port, "GET /known HTTP/1.1\r\n\r\n").isEmpty());
        }

        // A single step covers the whole request time.
        time.advance(std::chrono::seconds(10));
        // Zero removes the limit. The client can then drain what was already on its way and notice
        // the closed connection.
        reader->setReadBufferSize(0);
        QByteArray received;
        EXPECT_TRUE(pumpUntil([&] {
            received += reader->readAll();
            return reader->state() == QAbstractSocket::UnconnectedState;
        }));
        received += reader->readAll();
        // The received bytes include the head, so a total below the body's size proves that the
        // answer was cut short.
        EXPECT_LT(received.size(), large.size());
        // A closed server accepts no new client, so the freed place can only be tested in the open
        // case.
        if (!closing) {
            EXPECT_TRUE(rawExchange(port, "GET /known HTTP/1.1\r\n\r\n").endsWith("hello"));
        }
    }
}

} // namespace
} // namespace varnel::customer_app
