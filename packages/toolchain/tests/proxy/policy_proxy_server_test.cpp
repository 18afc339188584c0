/*
 * Runs the policy proxy on a real loopback port, with clients and upstream in the same process,
 * and compares the bytes that each side receives. Names resolve from a table, and the dialer
 * records the address and port it was asked for while the connection ends at the local upstream.
 * Deadlines follow a fake clock that moves only when a test advances it, whereas socket traffic is
 * real and moves only while a test pumps the event loop. Hence the pattern of sending, pumping
 * until a condition holds, and then comparing.
 */
#include "base/failures.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "toolchain/launcher/descriptor_limit.h"
#include "toolchain/proxy/policy_proxy_server.h"
#include "toolchain/testing/flood.h"
#include "toolchain/testing/loopback_dialer.h"
#include "toolchain/testing/table_resolver.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace varnel;
using namespace varnel::toolchain;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using toolchain::testing::Flood;
using toolchain::testing::LoopbackDialer;
using toolchain::testing::residentBytes;
using toolchain::testing::SilentListener;
using toolchain::testing::TableResolver;

namespace {

// Keeps only the newest connection in socket, but received grows across connections. A test that
// opens several has to clear received itself before each.
class Upstream {
public:
    Upstream()
    {
        // Room for every tunnel's dial at once: with Qt's 50, the kernel drops the SYNs past the
        // queue and the dialer tries again only after 1, 2, 4 … 32 s, which on a busy machine ran
        // past the test's time limit for a tunnel that would have been served.
        server.setListenBacklogSize(4096);
        // Port 0 lets the system pick a free port. SetUp reads it back, so listening has to start
        // in the constructor.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            socket = server.nextPendingConnection();
            ++connections;
            // Reset for each connection, so that a wait for the end is not satisfied by the end of
            // the one before.
            ended = false;
            QObject::connect(socket, &QTcpSocket::readyRead, [this] { received += socket->readAll(); });
            QObject::connect(socket, &QTcpSocket::disconnected, [this] {
                // Bytes that are still unread at the close are collected before ended is set, so
                // whoever sees ended can treat received as final.
                received += socket->readAll();
                ended = true;
            });
        });
    }
    QTcpServer server;
    // Stays null until the first connection, which tests use as proof that nothing was dialled.
    // The server owns the socket.
    QTcpSocket* socket = nullptr;
    QByteArray received;
    int connections = 0;
    bool ended = false;
};

class Client {
public:
    // Returns once the connection stands. A failed connect is recorded but does not stop the test,
    // so later failures may only be its consequence.
    explicit Client(int port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        EXPECT_TRUE(pumpUntil([this] { return socket.state() == QAbstractSocket::ConnectedState; }));
    }
    void send(const QByteArray& bytes) { socket.write(bytes); }
    // Gives false if the connection is still open when the pump's time limit runs out, so the
    // caller has to check the result.
    bool waitClosed() { return pumpUntil([this] { return socket.state() == QAbstractSocket::UnconnectedState; }); }
    QTcpSocket socket;
    QByteArray received;
};

// Builds the complete bytes of a refusal, so that comparisons also cover the headers. Without a
// phrase, 403 becomes Forbidden and every other status Bad Gateway, so 408 and 431 must pass their
// own. The body "upstream-unreachable" gives Content-Length: 20.
QByteArray answer(int status, const QByteArray& body, const QByteArray& phrase = {})
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + (!phrase.isEmpty() ? phrase : QByteArray(status == 403 ? "Forbidden" : "Bad Gateway")) +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

class PolicyProxyServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resolver->table.insert(QStringLiteral("allowed.example"), {QHostAddress(QStringLiteral("93.184.216.34"))});
        // One public and one private address: the private one alone must be enough for a refusal,
        // even though the public one comes first.
        resolver->table.insert(QStringLiteral("inside.example"),
                               {QHostAddress(QStringLiteral("93.184.216.34")), QHostAddress(QStringLiteral("10.1.2.3"))});
        dialer->upstreamPort = upstream.server.serverPort();
        PolicyProxyServer::Options options;
        options.resolver = resolver;
        options.dialer = dialer;
        // Clock and timers share one fake time, so event timestamps and timeouts advance together.
        options.clock = &time;
        options.timers = &time;
        // Two entries are there to fail: nowhere.example is allowed but missing from the
        // resolver's table, so it gets past the policy and fails at resolution; [::1] shows that
        // an address is refused even when it is listed.
        proxy = runTask(PolicyProxyServer::start(
            core::HostAllowList({QStringLiteral("allowed.example"), QStringLiteral("inside.example"),
                                 QStringLiteral("nowhere.example"), QStringLiteral("[::1]")}),
            QStringLiteral("codex+login"), options));
    }

    // Sends one head and waits for the proxy to close the connection.
    QByteArray refusalOf(const QByteArray& head)
    {
        Client client(proxy->port());
        client.send(head);
        // Reading only after the close makes the result the whole answer, including anything sent
        // after it by mistake.
        EXPECT_TRUE(client.waitClosed());
        return client.received;
    }

    // The proxy's options hold a plain pointer to this, so it is declared before proxy: members
    // are destroyed in reverse order, and the fixture lets go of the proxy first.
    varnel::testing::FakeTime time;
    std::shared_ptr<TableResolver> resolver = std::make_shared<TableResolver>();
    std::shared_ptr<LoopbackDialer> dialer = std::make_shared<LoopbackDialer>();
    Upstream upstream;
    std::shared_ptr<PolicyProxyServer> proxy;
};

} // namespace

TEST_F(PolicyProxyServerTest, TunnelsAnAllowedHostAndRelaysBothWays)
{
    Client client(proxy->port());
    // "early" travels right behind the blank line. It already belongs to the tunnel and must reach
    // the upstream, not be lost with the head.
    client.send("CONNECT allowed.example:443 HTTP/1.1\r\nHost: allowed.example:443\r\n\r\nearly");
    // 39 is the length of the 200 answer: 35 characters and two line ends of two bytes each.
    ASSERT_TRUE(pumpUntil([&] { return client.received.size() >= 39 && upstream.received == "early"; }));
    EXPECT_EQ(client.received, QByteArray("HTTP/1.1 200 Connection Established\r\n\r\n"));
    ASSERT_EQ(dialer->dialed.size(), 1);
    // The recorded target is the resolved address with the requested port, although the bytes went
    // to the local upstream.
    EXPECT_EQ(dialer->dialed.first().first, QHostAddress(QStringLiteral("93.184.216.34")));
    EXPECT_EQ(dialer->dialed.first().second, 443);

    client.send("ping");
    ASSERT_TRUE(pumpUntil([&] { return upstream.received == "earlyping"; }));
    upstream.socket->write("pong");
    ASSERT_TRUE(pumpUntil([&] { return client.received.endsWith("pong"); }));
    // The upstream's end has to travel through the tunnel and close the client's side as well.
    upstream.socket->disconnectFromHost();
    EXPECT_TRUE(client.waitClosed());
    EXPECT_TRUE(proxy->log()->events().isEmpty());
}

TEST_F(PolicyProxyServerTest, RefusesOnPolicyWithTheFixedTextsAndOneEventEach)
{
    // Each row isolates one rule. The first uses an allowed host, so only its port can be the
    // cause; the one for inside.example passes the host and port rules and fails on its resolved
    // addresses.
    const struct {
        QByteArray head;
        QByteArray body;
        // Without a reason the row still expects the 403, but no event in the log.
        std::optional<BlockedHostReason> reason;
        QString host;
        int port;
    } cases[] = {
        {"CONNECT allowed.example:22 HTTP/1.1\r\n\r\n",
         "varnel ADE sandbox: port 22 is not allowed for \"allowed.example\" (allowed_hosts permits only ports 80, 443).",
         BlockedHostReason::port, QStringLiteral("allowed.example"), 22},
        {"CONNECT other.example:443 HTTP/1.1\r\n\r\n",
         "varnel ADE sandbox: host \"other.example\" is not in allowed_hosts (AC-14).", BlockedHostReason::notAllowed,
         QStringLiteral("other.example"), 443},
        {"CONNECT [::1]:443 HTTP/1.1\r\n\r\n",
         "varnel ADE sandbox: connecting to the IP address \"[::1]\" is not allowed - use a host name from allowed_hosts.",
         BlockedHostReason::ipLiteral, QStringLiteral("[::1]"), 443},
        {"CONNECT 10.0.0.1:443 HTTP/1.1\r\n\r\n",
         "varnel ADE sandbox: connecting to the IP address \"10.0.0.1\" is not allowed - use a host name from allowed_hosts.",
         BlockedHostReason::ipLiteral, QStringLiteral("10.0.0.1"), 443},
        {"CONNECT inside.example:443 HTTP/1.1\r\n\r\n",
         "varnel ADE sandbox: host \"inside.example\" resolves to a private, loopback, link-local or metadata address "
         "(allowed_hosts).",
         BlockedHostReason::nonPublicAddress, QStringLiteral("inside.example"), 443},
        {"GET /only-a-path HTTP/1.1\r\nHost: allowed.example\r\n\r\n",
         "varnel ADE sandbox: unparsable request refused (allowed_hosts).", std::nullopt, {}, 0},
    };
    for (const auto& c : cases) {
        // All rows share one proxy and its log, so each compares with the count taken just before
        // its own request.
        const auto before = proxy->log()->events().size();
        EXPECT_EQ(refusalOf(c.head), answer(403, c.body)) << c.head.constData();
        const auto events = proxy->log()->events();
        if (!c.reason) {
            EXPECT_EQ(events.size(), before);
            continue;
        }
        ASSERT_EQ(events.size(), before + 1) << c.head.constData();
        // Fake time stands still in this test, so now() equals the moment of recording exactly.
        EXPECT_EQ(events.last(), (BlockedHostEvent{c.host, time.now(), QStringLiteral("codex+login"), *c.reason, c.port}));
    }
    // Holds for inside.example too: its addresses are judged before any connection is tried, not
    // after.
    EXPECT_TRUE(dialer->dialed.isEmpty());
    EXPECT_EQ(upstream.socket, nullptr);
}

TEST_F(PolicyProxyServerTest, UnresolvableNameIsUnreachableWithoutAnEvent)
{
    // The policy allows this name and only the lookup fails, so the answer is 502 and not 403, and
    // there is no blocked host to log.
    EXPECT_EQ(refusalOf("CONNECT nowhere.example:443 HTTP/1.1\r\n\r\n"), answer(502, "upstream-unreachable"));
    EXPECT_TRUE(proxy->log()->events().isEmpty());
}

TEST_F(PolicyProxyServerTest, ForwardsPlainRequestsInOriginFormNamingTheTargetHost)
{
    // The absolute URL becomes a path, and Host is rebuilt from the URL, so the client's
    // evil.example never arrives. Proxy-Connection and the client's Connection header go, and
    // Connection: close is added at the end. Escapes such as %20 stay as written, an empty path
    // becomes /, and a port shows up in Host only where the URL names one.
    const struct {
        QByteArray head;
        QByteArray upstreamHead;
        int port;
    } cases[] = {
        {"GET http://allowed.example/p/a?q=1&r=%20 HTTP/1.1\r\nHost: evil.example\r\nProxy-Connection: keep-alive\r\n"
         "Accept: */*\r\nContent-Length: 4\r\nConnection: keep-alive\r\n\r\nBODY",
         "GET /p/a?q=1&r=%20 HTTP/1.1\r\nHost: allowed.example\r\nAccept: */*\r\nContent-Length: 4\r\nConnection: close\r\n\r\nBODY", 80},
        {"POST http://ALLOWED.example:443 HTTP/1.1\r\n\r\n", "POST / HTTP/1.1\r\nHost: allowed.example:443\r\nConnection: close\r\n\r\n", 443},
        {"HEAD https://allowed.example HTTP/1.1\r\n\r\n", "HEAD / HTTP/1.1\r\nHost: allowed.example\r\nConnection: close\r\n\r\n", 80},
    };
    for (const auto& c : cases) {
        // The upstream and the dialer outlive a row, so leftovers would satisfy the wait below and
        // spoil the count of dials.
        upstream.received.clear();
        dialer->dialed.clear();
        Client client(proxy->port());
        client.send(c.head);
        // Waits for at least the expected size and then compares everything, so extra bytes that
        // came along fail the comparison.
        ASSERT_TRUE(pumpUntil([&] { return upstream.received.size() >= c.upstreamHead.size(); })) << c.head.constData();
        EXPECT_EQ(upstream.received, c.upstreamHead);
        upstream.socket->write("HTTP/1.1 204 No Content\r\n\r\n");
        upstream.socket->disconnectFromHost();
        EXPECT_TRUE(client.waitClosed());
        EXPECT_EQ(client.received, QByteArray("HTTP/1.1 204 No Content\r\n\r\n"));
        ASSERT_EQ(dialer->dialed.size(), 1);
        EXPECT_EQ(dialer->dialed.first().second, c.port);
    }
    EXPECT_TRUE(proxy->log()->events().isEmpty());
}

TEST_F(PolicyProxyServerTest, AnswersAndClosesAnOversizedOrLateHead)
{
    Client large(proxy->port());
    // One byte more than 64 KiB, without a single line end, so the head can never be complete.
    large.send(QByteArray(65537, 'a'));
    EXPECT_TRUE(large.waitClosed());
    EXPECT_EQ(large.received, answer(431, "varnel ADE sandbox: the request head is too large.", "Request Header Fields Too Large"));

    Client late(proxy->port());
    // The blank line that ends a head is missing, so the proxy has to go on waiting.
    late.send("CONNECT allowed.example:443 HTTP/1.1\r\n");
    // Pumps 100 ms of real time while fake time stands still: an answer here would mean that the
    // deadline does not follow the injected timers.
    EXPECT_FALSE(pumpUntil([&] { return !late.received.isEmpty(); }, std::chrono::milliseconds(100)));
    // 29 s and then 1 s bracket the deadline: there must be no answer at 29 s, and one at 30 s.
    time.advance(std::chrono::seconds(29));
    EXPECT_FALSE(pumpUntil([&] { return !late.received.isEmpty(); }, std::chrono::milliseconds(100)));
    time.advance(std::chrono::seconds(1));
    EXPECT_TRUE(late.waitClosed());
    EXPECT_EQ(late.received, answer(408, "varnel ADE sandbox: the request head did not arrive in time.", "Request Timeout"));
    EXPECT_TRUE(proxy->log()->events().isEmpty());
    EXPECT_TRUE(dialer->dialed.isEmpty());
}

TEST_F(PolicyProxyServerTest, PointsTheSixVariablesAtItself)
{
    const QString url = QStringLiteral("http://127.0.0.1:%1").arg(proxy->port());
    EXPECT_EQ(proxy->proxyUrl(), url);
    QList<QString> names;
    for (const auto& [name, value] : proxy->environmentOverrides()) {
        names.append(name);
        // Lower-casing the name covers both NO_PROXY and no_proxy. These carry the loopback
        // exceptions, the other four the proxy's URL.
        EXPECT_EQ(value, name.toLower() == QLatin1String("no_proxy") ? QStringLiteral("localhost,127.0.0.1,::1") : url);
    }
    // The comparison includes the order, so reordering the overrides fails here as well.
    EXPECT_EQ(names, (QList<QString>{QStringLiteral("HTTP_PROXY"), QStringLiteral("HTTPS_PROXY"), QStringLiteral("NO_PROXY"),
                                     QStringLiteral("http_proxy"), QStringLiteral("https_proxy"), QStringLiteral("no_proxy")}));
}

TEST_F(PolicyProxyServerTest, ClosingStopsAcceptingButAcceptedTunnelsRunOn)
{
    Client client(proxy->port());
    client.send("CONNECT allowed.example:443 HTTP/1.1\r\n\r\n");
    // The tunnel must stand on both sides before the close; otherwise the test would depend on
    // whether the connection had been accepted in time.
    ASSERT_TRUE(pumpUntil([&] { return upstream.socket != nullptr && !client.received.isEmpty(); }));
    runTask(proxy->close());
    client.send("after");
    EXPECT_TRUE(pumpUntil([&] { return upstream.received == "after"; }));
    // A refused attempt falls back to the unconnected state; had the proxy still been listening,
    // it would stay connected until the wait gave up.
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, quint16(proxy->port()));
    EXPECT_TRUE(pumpUntil([&] { return late.state() == QAbstractSocket::UnconnectedState; }));
}

TEST(BlockedHostEvent, PrintsTheHostExactlyAsRecorded)
{
    // %2e, %1 and %3e look like place markers to QString::arg. If the text were built with chained
    // arg calls, a later value would be put into the recorded host or label.
    EXPECT_EQ((BlockedHostEvent{QStringLiteral("allowed%2eexample%1"), {}, QStringLiteral("lab%3el"), BlockedHostReason::notAllowed, 443}
                   .toString()),
              QStringLiteral("BlockedHostEvent(allowed%2eexample%1:443 · notAllowed · lab%3el)"));
}

TEST(BlockedHostLog, KeepsTheNewest512AndTellsListeners)
{
    BlockedHostLog log;
    QList<BlockedHostEvent> heard;
    // The connection is direct, so the listener runs inside record() and the list is complete
    // after the loop without pumping.
    QObject::connect(&log, &BlockedHostLog::recorded, [&](const BlockedHostEvent& event) { heard.append(event); });
    // One event more than the log keeps. The port carries the event's number, so a first port of 2
    // shows that exactly event 1 was dropped.
    for (int i = 1; i <= 513; ++i)
        log.record(BlockedHostEvent{QStringLiteral("h%1.example").arg(i), {}, QStringLiteral("blocked"), BlockedHostReason::port, i});
    EXPECT_EQ(log.events().size(), 512);
    EXPECT_EQ(log.events().first().port, 2);
    EXPECT_EQ(log.events().last().port, 513);
    // Listeners hear every event, including the one that the log has since dropped.
    EXPECT_EQ(heard.size(), 513);
    EXPECT_EQ(log.events().first().toString(), QStringLiteral("BlockedHostEvent(h2.example:2 · port · blocked)"));
    EXPECT_EQ(toString(BlockedHostReason::nonPublicAddress), QStringLiteral("BlockedHostReason.nonPublicAddress"));
    EXPECT_EQ(toString(ProxyEgressPolicy::strict), QStringLiteral("ProxyEgressPolicy.strict"));
}

TEST_F(PolicyProxyServerTest, ForwardsOnlyTheFirstRequestOfAConnection)
{
    const QByteArray first = "POST http://allowed.example/a HTTP/1.1\r\nHost: allowed.example\r\nContent-Length: 5\r\n\r\nhello";
    // Content-Length: 5 ends the request after "hello"; whatever the client sends beyond that must
    // not show up here.
    const QByteArray forwarded =
        "POST /a HTTP/1.1\r\nHost: allowed.example\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
    // Only the first head was checked against the policy. Passing any of these on would let a
    // client reach a host, or send a request, that nobody checked, over a connection that is
    // already open.
    const QByteArray pipelined[] = {
        "GET http://allowed.example/b HTTP/1.1\r\nHost: evil.example\r\n\r\n",
        "GET http://other.example/ HTTP/1.1\r\nHost: other.example\r\n\r\n",
        "POST http://allowed.example/c HTTP/1.1\r\nContent-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\nGET /admin HTTP/1.1\r\n\r\n",
        "CONNECT other.example:443 HTTP/1.1\r\n\r\n",
        "extra body bytes beyond the length",
    };
    // Each is sent once in the same write as the first request and once after the upstream has all
    // of it, so both bytes left over from the first read and bytes read later are covered.
    for (const QByteArray& second : pipelined)
        for (const bool together : {true, false}) {
            upstream.received.clear();
            dialer->dialed.clear();
            Client client(proxy->port());
            client.send(together ? first + second : first);
            ASSERT_TRUE(pumpUntil([&] { return upstream.received.size() >= forwarded.size(); })) << second.constData();
            if (!together)
                client.send(second);
            upstream.socket->write("HTTP/1.1 204 No Content\r\n\r\n");
            // The client has to have the whole answer before it disconnects, or the close could
            // cut the exchange short.
            ASSERT_TRUE(pumpUntil([&] { return client.received.endsWith("\r\n\r\n"); }));
            // Whatever the proxy forwards reaches the upstream before its end of the connection does.
            client.socket.disconnectFromHost();
            ASSERT_TRUE(pumpUntil([&] { return upstream.ended; })) << second.constData();
            EXPECT_EQ(upstream.received, forwarded) << second.constData() << (together ? " together" : " later");
            EXPECT_EQ(dialer->dialed.size(), 1);
        }
    // Even the requests for other.example leave no event: they are dropped as surplus bytes, not
    // judged as requests.
    EXPECT_TRUE(proxy->log()->events().isEmpty());
}

TEST_F(PolicyProxyServerTest, RefusesHeadsThatAnUpstreamMightReadDifferently)
{
    const QByteArray unparsable = answer(403, "varnel ADE sandbox: unparsable request refused (allowed_hosts).");
    // In each of these, two parsers can disagree about where a line, a header or the body ends, or
    // about which duplicate counts. The proxy could then check one host while the upstream serves
    // another. Every URL names the allowed host, so only the form of the head can cause the
    // refusal.
    const QByteArray heads[] = {
        "GET http://allowed.example/ HTTP/1.1\r\nHOST : evil.example\r\n\r\n",
        "GET http://allowed.example/ HTTP/1.1\nHost: evil.example\n\n",
        "GET http://allowed.example/ HTTP/1.1\nHost: evil.example\r\n\r\n",
        "GET http://allowed.example/ HTTP/1.1\r\nHost: evil.example\rX: y\r\n\r\n",
        "GET http://allowed.example/ HTTP/1.1\r\nX-Long: a\r\n Host: evil.example\r\n\r\n",
        "GET http://allowed.example/ HTTP/1.1\r\nHost: allowed.example\r\nhost: evil.example\r\n\r\n",
        "GET http://allowed.example/ HTTP/1.1 extra\r\n\r\n",
        "GET  http://allowed.example/ HTTP/1.1\r\n\r\n",
        "GET http://allowed.example/ HTTP/2.0\r\n\r\n",
        "GET http://allowed.example/\r\n\r\n",
        "POST http://allowed.example/ HTTP/1.1\r\nContent-Length: 4\r\nContent-Length: 40\r\n\r\n",
        "POST http://allowed.example/ HTTP/1.1\r\nContent-Length: +4\r\n\r\n",
        "POST http://allowed.example/ HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
    };
    for (const QByteArray& head : heads)
        EXPECT_EQ(refusalOf(head), unparsable) << head.constData();
    EXPECT_TRUE(dialer->dialed.isEmpty());
    // Counts what actually arrived at the upstream, independently of what the dialer recorded.
    EXPECT_EQ(upstream.connections, 0);
    EXPECT_TRUE(proxy->log()->events().isEmpty());
}

TEST_F(PolicyProxyServerTest, ComparesInternationalNamesInTheirAsciiForm)
{
    // Takes the place of the fixture's proxy, whose list does not contain this name. The entry is
    // written with its umlaut, so the list has to be converted as well as the request.
    proxy = runTask(PolicyProxyServer::start(core::HostAllowList({QStringLiteral("bücher.example")}), QStringLiteral("idn"),
                                             PolicyProxyServer::Options{nullptr, resolver, dialer, &time, &time}));
    // The table knows only the ASCII form, so a tunnel for bücher.example also proves that the
    // lookup uses the converted name.
    resolver->table.insert(QStringLiteral("xn--bcher-kva.example"), {QHostAddress(QStringLiteral("93.184.216.34"))});
    // Upper case, a trailing dot and raw UTF-8 must all come down to the one name in the table.
    for (const QByteArray& host : {QByteArray("xn--bcher-kva.example"), QByteArray("XN--BCHER-KVA.example."), QByteArray("bücher.example"),
                                   QByteArray("BÜCHER.example")}) {
        Client client(proxy->port());
        client.send("CONNECT " + host + ":443 HTTP/1.1\r\n\r\n");
        EXPECT_TRUE(pumpUntil([&] { return client.received == "HTTP/1.1 200 Connection Established\r\n\r\n"; })) << host.constData();
    }
    // Near misses: the name without its umlaut, the allowed name as a mere prefix, and its first
    // label alone. None may match.
    for (const QByteArray& host : {QByteArray("bucher.example"), QByteArray("xn--bcher-kva.example.evil"), QByteArray("xn--bcher-kva"),
                                   QByteArray("bücher.example.evil")})
        EXPECT_TRUE(refusalOf("CONNECT " + host + ":443 HTTP/1.1\r\n\r\n").contains("is not in allowed_hosts")) << host.constData();
    EXPECT_TRUE(refusalOf("GET http://bücher.evil/ HTTP/1.1\r\n\r\n").contains("is not in allowed_hosts"));
    Client plain(proxy->port());
    plain.send("GET http://bücher.example/ HTTP/1.1\r\n\r\n");
    // The forwarded Host header carries the ASCII form too, not the bytes the client sent.
    EXPECT_TRUE(pumpUntil([&] { return upstream.received.contains("GET / HTTP/1.1\r\nHost: xn--bcher-kva.example\r\n"); }))
        << upstream.received.constData();
}

TEST_F(PolicyProxyServerTest, AClientThatNeverReadsCannotMakeTheProxyHoldAFlood)
{
    // A client that sends its CONNECT and then never reads: a raw socket, which buffers nothing itself.
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(proxy->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const QByteArray head = "CONNECT allowed.example:443 HTTP/1.1\r\n\r\n";
    ASSERT_EQ(::write(client, head.constData(), size_t(head.size())), head.size());
    ASSERT_TRUE(pumpUntil([&] { return upstream.socket != nullptr; }));
    // The condition never holds, so this simply pumps for 100 ms and lets the tunnel's set-up
    // settle before memory is measured.
    pumpUntil([] { return false; }, std::chrono::milliseconds(100));

    const qint64 before = residentBytes();
    // Offers 512 MiB, far more than the limits below, so that the flow can only stop because the
    // proxy stops reading.
    Flood flood(*upstream.socket, qint64(512) << 20);
    const qint64 sent = flood.untilStalled();
    const qint64 growth = residentBytes() - before;
    // Two limits are needed. The first shows that the stall reached the sender; the second that
    // the proxy, which shares this process, did not store the data. More may be sent than memory
    // grows, because the kernel's socket buffers do not count as resident memory.
    EXPECT_LT(sent, qint64(128) << 20) << "the flow never stalled";
    EXPECT_LT(growth, qint64(8) << 20) << "sent " << sent;
    ::close(client);
}

TEST_F(PolicyProxyServerTest, ADialThatGetsNoAnswerFailsAfterItsBound)
{
    SilentListener silent;
    dialer->upstreamPort = silent.port();
    // With two addresses the test can see that the second is tried only after the first has run
    // out of time.
    resolver->table.insert(QStringLiteral("allowed.example"),
                           {QHostAddress(QStringLiteral("93.184.216.34")), QHostAddress(QStringLiteral("93.184.216.35"))});
    Client client(proxy->port());
    client.send("CONNECT allowed.example:443 HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(pumpUntil([&] { return dialer->dialed.size() == 1; }));
    // Real time passes but fake time does not, so neither a second dial nor an answer may appear
    // yet.
    EXPECT_FALSE(pumpUntil([&] { return dialer->dialed.size() > 1 || !client.received.isEmpty(); }, std::chrono::milliseconds(300)));
    // Each address has its own 10 s, so with two of them the client gets its 502 after 20 s and
    // nothing before that.
    time.advance(std::chrono::seconds(10));
    ASSERT_TRUE(pumpUntil([&] { return dialer->dialed.size() == 2; }));
    EXPECT_TRUE(client.received.isEmpty());
    time.advance(std::chrono::seconds(10));
    EXPECT_TRUE(client.waitClosed());
    EXPECT_EQ(client.received, answer(502, "upstream-unreachable"));
}

TEST_F(PolicyProxyServerTest, CapsTheConnectionsStillSendingTheirHead)
{
    // The last value allows two connections at a time whose head is still incomplete.
    PolicyProxyServer::Options options{nullptr, resolver, dialer, &time, &time, 2};
    proxy = runTask(PolicyProxyServer::start(core::HostAllowList({QStringLiteral("allowed.example")}), QStringLiteral("cap"), options));
    Client first(proxy->port());
    Client second(proxy->port());
    first.send("CONNECT allowed");
    second.send("CONNECT allowed");
    // Gives the proxy time to accept both and count them before the third arrives.
    pumpUntil([] { return false; }, std::chrono::milliseconds(100));
    QTcpSocket third;
    bool thirdConnected = false;
    // A refused connect would also end unconnected. The flag shows that the third was connected
    // first and then closed, without a single byte of answer.
    QObject::connect(&third, &QTcpSocket::connected, [&] { thirdConnected = true; });
    third.connectToHost(QHostAddress::LocalHost, quint16(proxy->port()));
    EXPECT_TRUE(pumpUntil([&] { return thirdConnected && third.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(third.bytesAvailable(), 0);

    // A head that ends frees its place.
    first.send(".example:443 HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(pumpUntil([&] { return !first.received.isEmpty(); }));
    Client fourth(proxy->port());
    fourth.send("CONNECT allowed.example:443 HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(pumpUntil([&] { return fourth.received == "HTTP/1.1 200 Connection Established\r\n\r\n"; }));
    // The second still holds its place with half a head, so the fourth can only have got in
    // through the place that the first gave up.
    EXPECT_EQ(second.socket.state(), QAbstractSocket::ConnectedState);
}

TEST_F(PolicyProxyServerTest, ServesAThousandConcurrentTunnels)
{
    // A tunnel takes four descriptors, two for each of its connections. With 256 to spare, the
    // limit has to reach 4256.
    constexpr int count = 1000;
    // Both ends of every client and upstream connection live in this process, as the program lets them.
    if (toolchain::raiseDescriptorLimit() < 4 * count + 256)
        GTEST_SKIP() << "the hard descriptor limit is below what both ends of a thousand tunnels need";
    QList<QTcpSocket*> accepted;
    // The fixture's handler would take connections from the queue and remember only the newest;
    // here each one has to be kept and echoed.
    QObject::disconnect(&upstream.server, nullptr, nullptr, nullptr);
    QObject::connect(&upstream.server, &QTcpServer::newConnection, [&] {
        // Takes all that are waiting, so no connection depends on a signal of its own.
        while (QTcpSocket* socket = upstream.server.nextPendingConnection()) {
            accepted.append(socket);
            QObject::connect(socket, &QTcpSocket::readyRead, [socket] { socket->write(socket->readAll()); });
        }
    });
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    std::vector<QByteArray> received(count);
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket* raw = socket.get();
        // Each client sends its own number behind the head and must get that same number back:
        // client 7 expects the 200 answer and then "7". Bytes that cross between tunnels therefore
        // show up.
        QObject::connect(raw, &QTcpSocket::connected, [raw, i] { raw->write("CONNECT allowed.example:443 HTTP/1.1\r\n\r\n" + QByteArray::number(i)); });
        QObject::connect(raw, &QTcpSocket::readyRead, [raw, &received, i] { received[size_t(i)] += raw->readAll(); });
        raw->connectToHost(QHostAddress::LocalHost, quint16(proxy->port()));
        clients.push_back(std::move(socket));
    }
    // Demands exact equality, so a tunnel with surplus or foreign bytes never counts as served and
    // the wait runs out.
    const auto served = [&] {
        for (int i = 0; i < count; ++i)
            if (received[size_t(i)] != "HTTP/1.1 200 Connection Established\r\n\r\n" + QByteArray::number(i))
                return false;
        return true;
    };
    EXPECT_TRUE(pumpUntil(served, std::chrono::seconds(60)));
    EXPECT_EQ(accepted.size(), count);
    EXPECT_EQ(dialer->dialed.size(), count);
}
