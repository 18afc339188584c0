/*
 * Runs the listening side of the proxy. Starting gathers the policy and its helpers into one
 * shared context, opens a loopback listener, and hands each accepted socket to ProxyConnection
 * with that context. The port learned from the listener feeds the proxy URL, which the environment
 * overrides repeat in the proxy variables.
 */
#include "toolchain/proxy/policy_proxy_server.h"

#include "base/failures.h"
#include "toolchain/proxy/proxy_connection.h"
#include "toolchain/proxy/proxy_target.h"

namespace varnel::toolchain {

QCoro::Task<std::shared_ptr<PolicyProxyServer>> PolicyProxyServer::start(core::HostAllowList allowList, QString label,
                                                                          Options options)
{
    std::shared_ptr<PolicyProxyServer> proxy(new PolicyProxyServer());
    QList<QString> asciiHosts;
    // Converted once here, since each request's host is compared in this form.
    for (const QString& host : allowList.hosts())
        asciiHosts.append(ProxyTarget::asciiHost(host));
    // The values follow the field order of Context, so both must change together. A null clock is
    // kept and replaced only when a refusal is stamped. The counter sits behind a pointer because
    // connections see the context as const but must still change it.
    auto context = std::make_shared<Context>(Context{
        allowList,
        core::HostAllowList(asciiHosts),
        std::move(label),
        options.log ? options.log : std::make_shared<BlockedHostLog>(),
        options.resolver ? options.resolver : std::make_shared<SystemProxyResolver>(),
        options.dialer ? options.dialer : std::make_shared<SystemProxyDialer>(),
        options.clock,
        options.timers ? options.timers : &varnel::RealTimerSource::instance(),
        options.maxPendingHeads,
        std::make_shared<int>(0),
    });
    proxy->context_ = context;
    proxy->server_ = std::make_unique<QTcpServer>();
    // Agents open many connections at once; a short queue would drop their attempts.
    proxy->server_->setListenBacklogSize(4096);
    // Port 0 lets the system choose, so the real port can be read only after this succeeds.
    if (!proxy->server_->listen(QHostAddress::LocalHost, 0))
        throw varnel::StateError(QStringLiteral("egress proxy cannot listen on 127.0.0.1: ") + proxy->server_->errorString());
    proxy->port_ = proxy->server_->serverPort();
    QTcpServer* server = proxy->server_.get();
    // Naming the server as receiver ends this connection with it, which keeps the raw pointer
    // valid inside the lambda.
    QObject::connect(server, &QTcpServer::newConnection, server, [server, context] {
        // Empties the queue, as several clients may be waiting by the time this runs.
        while (QTcpSocket* client = server->nextPendingConnection()) {
            // The connection outlives the server: closing stops accepting only.
            client->setParent(nullptr);
            ProxyConnection::handle(client, context);
        }
    });
    co_return proxy;
}

QCoro::Task<std::shared_ptr<PolicyProxyServer>> PolicyProxyServer::start(core::HostAllowList allowList, QString label)
{
    return start(std::move(allowList), std::move(label), Options{});
}

PolicyProxyServer::~PolicyProxyServer() = default;

QString PolicyProxyServer::proxyUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

core::EnvironmentMap PolicyProxyServer::environmentOverrides() const
{
    const QString url = proxyUrl();
    const QString noProxy = QStringLiteral("localhost,127.0.0.1,::1");
    // Both spellings are set because programs differ in which one they read.
    return {
        {QStringLiteral("HTTP_PROXY"), url},  {QStringLiteral("HTTPS_PROXY"), url}, {QStringLiteral("NO_PROXY"), noProxy},
        {QStringLiteral("http_proxy"), url},  {QStringLiteral("https_proxy"), url}, {QStringLiteral("no_proxy"), noProxy},
    };
}

QCoro::Task<void> PolicyProxyServer::close()
{
    if (server_)
        server_->close();
    co_return;
}

} // namespace varnel::toolchain
