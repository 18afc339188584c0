#include "toolchain/proxy/proxy_connection.h"

#include "base/async.h"
#include "toolchain/proxy/egress_address_check.h"

namespace varnel::toolchain {

namespace {

const QList<int> allowedPorts{80, 443};

QString quoted(const QString& host) { return QLatin1Char('"') + host + QLatin1Char('"'); }

QString refusalText(const ProxyTarget& target, BlockedHostReason reason)
{
    const QString prefix = QStringLiteral("varnel ADE sandbox: ");
    switch (reason) {
    case BlockedHostReason::notAllowed:
        return prefix + QStringLiteral("host ") + quoted(target.host) + QStringLiteral(" is not in allowed_hosts (AC-14).");
    case BlockedHostReason::port: {
        QStringList ports;
        for (int port : allowedPorts)
            ports.append(QString::number(port));
        return prefix + QStringLiteral("port %1 is not allowed for ").arg(target.port) + quoted(target.host) +
               QStringLiteral(" (allowed_hosts permits only ports ") + ports.join(QStringLiteral(", ")) + QStringLiteral(").");
    }
    case BlockedHostReason::ipLiteral:
        return prefix + QStringLiteral("connecting to the IP address ") + quoted(target.host) +
               QStringLiteral(" is not allowed - use a host name from allowed_hosts.");
    case BlockedHostReason::nonPublicAddress:
        break;
    }
    return prefix + QStringLiteral("host ") + quoted(target.host) +
           QStringLiteral(" resolves to a private, loopback, link-local or metadata address (allowed_hosts).");
}

} // namespace

void ProxyConnection::handle(QTcpSocket* client, std::shared_ptr<const PolicyProxyServer::Context> context)
{
    auto* connection = new ProxyConnection(client, std::move(context));
    // Bytes may already be waiting.
    connection->clientReadable();
}

ProxyConnection::ProxyConnection(QTcpSocket* client, std::shared_ptr<const PolicyProxyServer::Context> context)
    : client_(client), context_(std::move(context))
{
    client_->setParent(this);
    connect(client_, &QTcpSocket::readyRead, this, &ProxyConnection::clientReadable);
    connect(client_, &QTcpSocket::disconnected, this, &ProxyConnection::clientEnded);
    connect(client_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError)
            clientEnded();
    });
}

void ProxyConnection::clientReadable()
{
    if (stage_ == Stage::splicing) {
        if (upstream_ && !upstreamEnded_)
            upstream_->write(client_->readAll());
        return;
    }
    if (stage_ != Stage::readingHead)
        return; // Kept in the socket until the tunnel is spliced.
    buffer_ += client_->readAll();
    const qsizetype end = buffer_.indexOf("\r\n\r\n");
    if (end >= 0) {
        stage_ = Stage::forwarding;
        const QByteArray head = buffer_.left(end + 4);
        const QByteArray rest = buffer_.mid(end + 4);
        buffer_.clear();
        judge(head, rest);
    } else if (buffer_.size() > maxHeadBytes) {
        finish();
    }
}

void ProxyConnection::clientEnded()
{
    if (stage_ == Stage::splicing) {
        if (clientEnded_)
            return;
        clientEnded_ = true;
        if (upstream_)
            upstream_->disconnectFromHost();
        finishIfBothEnded();
        return;
    }
    finish();
}

void ProxyConnection::judge(const QByteArray& head, const QByteArray& rest)
{
    const qsizetype lineEnd = head.indexOf('\n');
    QString firstLine = QString::fromLatin1(head.left(lineEnd));
    while (!firstLine.isEmpty() && firstLine.back().isSpace())
        firstLine.chop(1);
    const auto target = ProxyTarget::parse(firstLine);
    if (!target) {
        respond(403, QStringLiteral("varnel ADE sandbox: unparsable request refused (allowed_hosts)."));
        return;
    }
    if (EgressAddressCheck::isIpLiteral(target->host))
        return refuse(*target, BlockedHostReason::ipLiteral);
    if (!context_->allowList.allows(target->host))
        return refuse(*target, BlockedHostReason::notAllowed);
    if (!allowedPorts.contains(target->port))
        return refuse(*target, BlockedHostReason::port);
    varnel::detach(forward(*target, head, rest), QStringLiteral("egress proxy connection"));
}

QCoro::Task<void> ProxyConnection::forward(ProxyTarget target, QByteArray head, QByteArray rest)
{
    QPointer<ProxyConnection> self(this);
    // A client that left while we waited has finished the connection; its deletion is only queued.
    const auto gone = [&self] { return !self || self->stage_ == Stage::done; };
    const auto context = context_;
    QList<QHostAddress> addresses;
    try {
        addresses = co_await context->resolver->resolve(core::HostAllowList::normalizeHost(target.host));
    } catch (...) {
        addresses.clear();
    }
    if (gone())
        co_return;
    if (addresses.isEmpty())
        co_return respond(502, QStringLiteral("upstream-unreachable"));
    if (std::any_of(addresses.begin(), addresses.end(), EgressAddressCheck::isNonPublic))
        co_return refuse(target, BlockedHostReason::nonPublicAddress);

    std::unique_ptr<QTcpSocket> upstream;
    for (qsizetype i = 0; i < std::min<qsizetype>(4, addresses.size()) && !upstream; ++i) {
        try {
            upstream = co_await context->dialer->dial(addresses.at(i), quint16(target.port));
        } catch (...) {
            upstream.reset(); // the next address
        }
        if (gone())
            co_return;
    }
    if (!upstream)
        co_return respond(502, QStringLiteral("upstream-unreachable"));

    upstream_ = upstream.release();
    upstream_->setParent(this);
    if (target.tunnel) {
        client_->write("HTTP/1.1 200 Connection Established\r\n\r\n");
        client_->flush();
    } else {
        upstream_->write(rewritePlainRequestHead(head, target));
    }
    if (!rest.isEmpty())
        upstream_->write(rest);
    upstream_->flush();
    splice();
}

void ProxyConnection::refuse(const ProxyTarget& target, BlockedHostReason reason)
{
    const varnel::Clock& clock = context_->clock ? *context_->clock : varnel::SystemClock::instance();
    context_->log->record(
        BlockedHostEvent{core::HostAllowList::normalizeHost(target.host), clock.now(), context_->label, reason, target.port});
    respond(403, refusalText(target, reason));
}

void ProxyConnection::respond(int status, const QString& body)
{
    stage_ = Stage::answering;
    const QByteArray bytes = body.toUtf8();
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + ' ' + (status == 403 ? "Forbidden" : "Bad Gateway") + "\r\n";
    answer += "Content-Type: text/plain; charset=utf-8\r\n";
    answer += "Content-Length: " + QByteArray::number(bytes.size()) + "\r\n";
    answer += "Connection: close\r\n\r\n";
    client_->write(answer + bytes);
    // Sends what is queued, then closes; `disconnected` finishes the connection.
    client_->disconnectFromHost();
    if (client_->state() == QAbstractSocket::UnconnectedState)
        finish();
}

void ProxyConnection::splice()
{
    stage_ = Stage::splicing;
    connect(upstream_, &QTcpSocket::readyRead, this, [this] {
        if (!clientEnded_)
            client_->write(upstream_->readAll());
    });
    connect(upstream_, &QTcpSocket::disconnected, this, &ProxyConnection::upstreamEnded);
    connect(upstream_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError)
            upstreamEnded();
    });
    if (client_->bytesAvailable() > 0)
        clientReadable();
    if (client_->state() == QAbstractSocket::UnconnectedState)
        clientEnded();
    if (upstream_ && upstream_->state() == QAbstractSocket::UnconnectedState)
        upstreamEnded();
}

void ProxyConnection::upstreamEnded()
{
    if (upstreamEnded_)
        return;
    upstreamEnded_ = true;
    if (upstream_ && upstream_->bytesAvailable() > 0 && !clientEnded_)
        client_->write(upstream_->readAll());
    client_->disconnectFromHost();
    finishIfBothEnded();
}

void ProxyConnection::finishIfBothEnded()
{
    if (clientEnded_ && upstreamEnded_)
        finish();
}

void ProxyConnection::finish()
{
    if (stage_ == Stage::done)
        return;
    stage_ = Stage::done;
    client_->abort();
    if (upstream_)
        upstream_->abort();
    deleteLater();
}

} // namespace varnel::toolchain
