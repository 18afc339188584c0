#include "base/failures.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "toolchain/proxy/policy_proxy_server.h"
#include "toolchain/testing/loopback_dialer.h"
#include "toolchain/testing/table_resolver.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::toolchain;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using toolchain::testing::LoopbackDialer;
using toolchain::testing::TableResolver;

namespace {

class Upstream {
public:
    Upstream()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this] { received += socket->readAll(); });
        });
    }
    QTcpServer server;
    QTcpSocket* socket = nullptr;
    QByteArray received;
};

class Client {
public:
    explicit Client(int port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        EXPECT_TRUE(pumpUntil([this] { return socket.state() == QAbstractSocket::ConnectedState; }));
    }
    void send(const QByteArray& bytes) { socket.write(bytes); }
    bool waitClosed() { return pumpUntil([this] { return socket.state() == QAbstractSocket::UnconnectedState; }); }
    QTcpSocket socket;
    QByteArray received;
};

QByteArray answer(int status, const QByteArray& body)
{
    return "HTTP/1.1 " + QByteArray::number(status) + (status == 403 ? " Forbidden" : " Bad Gateway") +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

class PolicyProxyServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resolver->table.insert(QStringLiteral("allowed.example"), {QHostAddress(QStringLiteral("93.184.216.34"))});
        resolver->table.insert(QStringLiteral("inside.example"),
                               {QHostAddress(QStringLiteral("93.184.216.34")), QHostAddress(QStringLiteral("10.1.2.3"))});
        dialer->upstreamPort = upstream.server.serverPort();
        PolicyProxyServer::Options options;
        options.resolver = resolver;
        options.dialer = dialer;
        options.clock = &time;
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
        EXPECT_TRUE(client.waitClosed());
        return client.received;
    }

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
    client.send("CONNECT allowed.example:443 HTTP/1.1\r\nHost: allowed.example:443\r\n\r\nearly");
    ASSERT_TRUE(pumpUntil([&] { return client.received.size() >= 39 && upstream.received == "early"; }));
    EXPECT_EQ(client.received, QByteArray("HTTP/1.1 200 Connection Established\r\n\r\n"));
    ASSERT_EQ(dialer->dialed.size(), 1);
    EXPECT_EQ(dialer->dialed.first().first, QHostAddress(QStringLiteral("93.184.216.34")));
    EXPECT_EQ(dialer->dialed.first().second, 443);

    client.send("ping");
    ASSERT_TRUE(pumpUntil([&] { return upstream.received == "earlyping"; }));
    upstream.socket->write("pong");
    ASSERT_TRUE(pumpUntil([&] { return client.received.endsWith("pong"); }));
    upstream.socket->disconnectFromHost();
    EXPECT_TRUE(client.waitClosed());
    EXPECT_TRUE(proxy->log()->events().isEmpty());
}

TEST_F(PolicyProxyServerTest, RefusesOnPolicyWithTheFixedTextsAndOneEventEach)
{
    const struct {
        QByteArray head;
        QByteArray body;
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
        const auto before = proxy->log()->events().size();
        EXPECT_EQ(refusalOf(c.head), answer(403, c.body)) << c.head.constData();
        const auto events = proxy->log()->events();
        if (!c.reason) {
            EXPECT_EQ(events.size(), before);
            continue;
        }
        ASSERT_EQ(events.size(), before + 1) << c.head.constData();
        EXPECT_EQ(events.last(), (BlockedHostEvent{c.host, time.now(), QStringLiteral("codex+login"), *c.reason, c.port}));
    }
    EXPECT_TRUE(dialer->dialed.isEmpty());
    EXPECT_EQ(upstream.socket, nullptr);
}

TEST_F(PolicyProxyServerTest, UnresolvableNameIsUnreachableWithoutAnEvent)
{
    EXPECT_EQ(refusalOf("CONNECT nowhere.example:443 HTTP/1.1\r\n\r\n"), answer(502, "upstream-unreachable"));
    EXPECT_TRUE(proxy->log()->events().isEmpty());
}

TEST_F(PolicyProxyServerTest, ForwardsPlainRequestsInOriginFormNamingTheTargetHost)
{
    const struct {
        QByteArray head;
        QByteArray upstreamHead;
        int port;
    } cases[] = {
        {"GET http://allowed.example/p/a?q=1&r=%20 HTTP/1.1\r\nHost: evil.example\r\nProxy-Connection: keep-alive\r\n"
         "Accept: */*\r\nConnection: keep-alive\r\n\r\nBODY",
         "GET /p/a?q=1&r=%20 HTTP/1.1\r\nHost: allowed.example\r\nAccept: */*\r\nConnection: close\r\n\r\nBODY", 80},
        {"POST http://ALLOWED.example:443 HTTP/1.1\r\n\r\n", "POST / HTTP/1.1\r\nHost: allowed.example:443\r\nConnection: close\r\n\r\n", 443},
        {"HEAD https://allowed.example HTTP/1.1\r\n\r\n", "HEAD / HTTP/1.1\r\nHost: allowed.example\r\nConnection: close\r\n\r\n", 80},
    };
    for (const auto& c : cases) {
        upstream.received.clear();
        dialer->dialed.clear();
        Client client(proxy->port());
        client.send(c.head);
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

TEST_F(PolicyProxyServerTest, DropsAnOversizedHeadWithoutAnswering)
{
    Client client(proxy->port());
    client.send(QByteArray(65537, 'a'));
    EXPECT_TRUE(client.waitClosed());
    EXPECT_TRUE(client.received.isEmpty());
    EXPECT_TRUE(proxy->log()->events().isEmpty());
}

TEST_F(PolicyProxyServerTest, PointsTheSixVariablesAtItself)
{
    const QString url = QStringLiteral("http://127.0.0.1:%1").arg(proxy->port());
    EXPECT_EQ(proxy->proxyUrl(), url);
    QList<QString> names;
    for (const auto& [name, value] : proxy->environmentOverrides()) {
        names.append(name);
        EXPECT_EQ(value, name.toLower() == QLatin1String("no_proxy") ? QStringLiteral("localhost,127.0.0.1,::1") : url);
    }
    EXPECT_EQ(names, (QList<QString>{QStringLiteral("HTTP_PROXY"), QStringLiteral("HTTPS_PROXY"), QStringLiteral("NO_PROXY"),
                                     QStringLiteral("http_proxy"), QStringLiteral("https_proxy"), QStringLiteral("no_proxy")}));
}

TEST_F(PolicyProxyServerTest, ClosingStopsAcceptingButAcceptedTunnelsRunOn)
{
    Client client(proxy->port());
    client.send("CONNECT allowed.example:443 HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(pumpUntil([&] { return upstream.socket != nullptr && !client.received.isEmpty(); }));
    runTask(proxy->close());
    client.send("after");
    EXPECT_TRUE(pumpUntil([&] { return upstream.received == "after"; }));
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, quint16(proxy->port()));
    EXPECT_TRUE(pumpUntil([&] { return late.state() == QAbstractSocket::UnconnectedState; }));
}

TEST(BlockedHostLog, KeepsTheNewest512AndTellsListeners)
{
    BlockedHostLog log;
    QList<BlockedHostEvent> heard;
    QObject::connect(&log, &BlockedHostLog::recorded, [&](const BlockedHostEvent& event) { heard.append(event); });
    for (int i = 1; i <= 513; ++i)
        log.record(BlockedHostEvent{QStringLiteral("h%1.example").arg(i), {}, QStringLiteral("blocked"), BlockedHostReason::port, i});
    EXPECT_EQ(log.events().size(), 512);
    EXPECT_EQ(log.events().first().port, 2);
    EXPECT_EQ(log.events().last().port, 513);
    EXPECT_EQ(heard.size(), 513);
    EXPECT_EQ(log.events().first().toString(), QStringLiteral("BlockedHostEvent(h2.example:2 · port · blocked)"));
    EXPECT_EQ(toString(BlockedHostReason::nonPublicAddress), QStringLiteral("BlockedHostReason.nonPublicAddress"));
    EXPECT_EQ(toString(ProxyEgressPolicy::strict), QStringLiteral("ProxyEgressPolicy.strict"));
}
