/*
 * Carries one accepted client through its stages: collect the request head, judge it, resolve and
 * dial, then copy bytes both ways until both sides have ended. Refusals and failures leave that
 * path through respond, which answers and closes. The checks that need only the request text run
 * before resolving; the address check runs after it, and the addresses dialled are the very ones
 * checked, with no second lookup between. Socket signals and coroutines drive all this, so
 * callbacks consult stage_ before acting, and finish is where the object gives itself up.
 */
#include "toolchain/proxy/proxy_connection.h"

#include "base/async.h"
#include "base/completer.h"
#include "toolchain/proxy/bounded_copy.h"
#include "toolchain/proxy/egress_address_check.h"

namespace varnel::toolchain {

namespace {

const QList<int> allowedPorts{80, 443};

const char* const unparsable = "varnel ADE sandbox: unparsable request refused (allowed_hosts).";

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
    // Leaves the switch for the final return, which also serves a value that no case names.
    case BlockedHostReason::nonPublicAddress:
        break;
    }
    return prefix + QStringLiteral("host ") + quoted(target.host) +
           QStringLiteral(" resolves to a private, loopback, link-local or metadata address (allowed_hosts).");
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 403:
        return "Forbidden";
    case 408:
        return "Request Timeout";
    case 431:
        return "Request Header Fields Too Large";
    // Stands for 502, the other status sent from here; a new status needs its own case or goes out
    // with this phrase.
    default:
        return "Bad Gateway";
    }
}

using DialOutcome = varnel::Completer<QPointer<QTcpSocket>>;

// Settles the outcome from the dial's side. Failures become a null socket, so whoever awaits the
// outcome sees a failed dial and an expired one alike. Parameters are taken by value because this
// runs detached from its caller.
QCoro::Task<void> settleDial(std::shared_ptr<ProxyDialer> dialer, QHostAddress address, quint16 port, DialOutcome outcome)
{
    std::unique_ptr<QTcpSocket> socket;
    try {
        socket = co_await dialer->dial(address, port);
    } catch (...) {
        socket.reset();
    }
    if (!socket) {
        outcome.complete(QPointer<QTcpSocket>());
    } else if (outcome.isCompleted()) {
        socket.release()->deleteLater(); // too late: the bound has passed
    } else {
        // Ownership leaves the unique_ptr here: whoever receives the pointer must give the socket
        // a parent or delete it.
        outcome.complete(QPointer<QTcpSocket>(socket.release()));
    }
}

// The sleep is not cancelled when the dial wins, so this may complete an outcome that is already
// settled; the first result has to stand.
QCoro::Task<void> expireDial(varnel::TimerSource* timers, DialOutcome outcome)
{
    co_await timers->sleep(ProxyConnection::dialBound);
    outcome.complete(QPointer<QTcpSocket>());
}

// A connected socket that the caller owns, or null when the dial failed or did not finish in time.
QCoro::Task<QPointer<QTcpSocket>> dialWithinBound(std::shared_ptr<ProxyDialer> dialer, varnel::TimerSource* timers,
                                                  QHostAddress address, quint16 port)
{
    DialOutcome outcome;
    varnel::detach(settleDial(std::move(dialer), address, port, outcome), QStringLiteral("egress proxy dial"));
    // A dial that settled at once needs no timer.
    if (!outcome.isCompleted())
        varnel::detach(expireDial(timers, outcome), QStringLiteral("egress proxy dial bound"));
    co_return co_await outcome.future();
}

// Where a head ends: past its CR LF CR LF, or -1 while it may still come. A line ended by a bare LF
// before that is a head that some servers would read differently: -2.
qsizetype headEnd(const QByteArray& buffer)
{
    // Whichever empty line comes first decides, so an LF LF inside a body after a proper head does
    // no harm.
    const qsizetype blank = buffer.indexOf("\n\n");
    const qsizetype crlfBlank = buffer.indexOf("\n\r\n");
    // In "GET / HTTP/1.1\r\n\r\n" the match is at 15 with a CR at 14, so the head ends at 18, the
    // full length. In "A\n\r\n" the match at 1 follows an "A", which gives -2.
    if (crlfBlank >= 0 && (blank < 0 || crlfBlank < blank))
        return crlfBlank > 0 && buffer.at(crlfBlank - 1) == '\r' ? crlfBlank + 3 : -2;
    return blank >= 0 ? -2 : -1;
}

} // namespace

void ProxyConnection::handle(QTcpSocket* client, std::shared_ptr<const PolicyProxyServer::Context> context)
{
    // Compared before the constructor counts the new connection: with a cap of 1024, the 1024th
    // pending head is admitted and the next client is cut off without an answer.
    if (*context->pendingHeads >= context->maxPendingHeads) {
        client->abort();
        client->deleteLater();
        return;
    }
    // No one else holds this object; finish schedules its deletion.
    auto* connection = new ProxyConnection(client, std::move(context));
    varnel::detach(expireHead(QPointer<ProxyConnection>(connection), connection->context_->timers),
                   QStringLiteral("egress proxy head bound"));
    // Bytes may already be waiting.
    connection->clientReadable();
}

ProxyConnection::ProxyConnection(QTcpSocket* client, std::shared_ptr<const PolicyProxyServer::Context> context)
    : client_(client), context_(std::move(context))
{
    // Paired with the single decrement in leaveHeadStage.
    ++*context_->pendingHeads;
    client_->setParent(this);
    // With a full buffer the socket stops reading, and TCP flow control then slows the sender.
    client_->setReadBufferSize(readBufferBytes);
    connect(client_, &QTcpSocket::readyRead, this, &ProxyConnection::clientReadable);
    connect(client_, &QTcpSocket::disconnected, this, &ProxyConnection::clientEnded);
    // A remote close is left to `disconnected`. Other errors may raise both signals, and
    // clientEnded tolerates the second call.
    connect(client_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError)
            clientEnded();
    });
}

ProxyConnection::~ProxyConnection() { leaveHeadStage(); }

// The flag lets the several paths that end the head stage, and the destructor, call this freely
// while the count drops once.
void ProxyConnection::leaveHeadStage()
{
    if (pendingHead_) {
        pendingHead_ = false;
        --*context_->pendingHeads;
    }
}

// The bound runs from acceptance, not from the last byte, so sending slowly does not extend it.
// The function is static and holds a QPointer because the connection may be deleted during the
// sleep.
QCoro::Task<void> ProxyConnection::expireHead(QPointer<ProxyConnection> connection, varnel::TimerSource* timers)
{
    co_await timers->sleep(headBound);
    if (connection && connection->stage_ == Stage::readingHead)
        connection->respond(408, QStringLiteral("varnel ADE sandbox: the request head did not arrive in time."));
}

void ProxyConnection::clientReadable()
{
    if (stage_ == Stage::splicing) {
        copyToUpstream();
        return;
    }
    if (stage_ != Stage::readingHead)
        return; // Kept in the socket, whose buffer is bounded, until the connection is spliced.
    buffer_ += client_->readAll();
    const qsizetype end = headEnd(buffer_);
    // Tested before the size, so a head completed by the same read that passes the limit is still
    // accepted.
    if (end >= 0) {
        // Set before judging, so bytes that arrive during resolving and dialling stay in the
        // socket and keep their order behind `rest`.
        stage_ = Stage::forwarding;
        leaveHeadStage();
        const QByteArray head = buffer_.left(end);
        const QByteArray rest = buffer_.mid(end);
        buffer_.clear();
        judge(head, rest);
    } else if (end == -2) {
        respond(403, QString::fromLatin1(unparsable));
    } else if (buffer_.size() > maxHeadBytes) {
        respond(431, QStringLiteral("varnel ADE sandbox: the request head is too large."));
    }
}

// While splicing, what the client sent last is still passed on before the upstream is closed. In
// other stages nothing is left to deliver, so the connection finishes at once.
void ProxyConnection::clientEnded()
{
    if (stage_ == Stage::splicing) {
        if (clientEnded_)
            return;
        clientEnded_ = true;
        if (upstream_) {
            copyToUpstream();
            upstream_->disconnectFromHost();
        }
        finishIfBothEnded();
        return;
    }
    finish();
}

void ProxyConnection::judge(const QByteArray& head, const QByteArray& rest)
{
    const auto request = RequestHead::parse(head);
    const auto target = request ? ProxyTarget::parse(request->requestLine()) : std::nullopt;
    // A body is forwarded only by its length; a chunked one would need parsing to know where it ends.
    if (!target || (!target->tunnel && request->transferEncoding)) {
        respond(403, QString::fromLatin1(unparsable));
        return;
    }
    if (EgressAddressCheck::isIpLiteral(target->host))
        return refuse(*target, BlockedHostReason::ipLiteral);
    if (!context_->asciiAllowList.allows(ProxyTarget::asciiHost(target->host)))
        return refuse(*target, BlockedHostReason::notAllowed);
    if (!allowedPorts.contains(target->port))
        return refuse(*target, BlockedHostReason::port);
    // The arguments are copied into the coroutine, which outlives the locals of this function.
    varnel::detach(forward(*target, target->tunnel ? std::nullopt : request, rest), QStringLiteral("egress proxy connection"));
}

QCoro::Task<void> ProxyConnection::forward(ProxyTarget target, std::optional<RequestHead> plain, QByteArray rest)
{
    QPointer<ProxyConnection> self(this);
    // A client that left while we waited has finished the connection; its deletion is only queued.
    const auto gone = [&self] { return !self || self->stage_ == Stage::done; };
    // Held locally because members may be touched after a wait only once gone() has said no.
    const auto context = context_;
    QList<QHostAddress> addresses;
    try {
        addresses = co_await context->resolver->resolve(ProxyTarget::asciiHost(target.host));
    } catch (...) {
        // A failed lookup is treated like an empty one and answered with 502 below.
        addresses.clear();
    }
    if (gone())
        co_return;
    if (addresses.isEmpty())
        co_return respond(502, QStringLiteral("upstream-unreachable"));
    // One non-public address refuses the whole name, even when the others are public; otherwise
    // the outcome would hang on which address is dialled.
    if (std::any_of(addresses.begin(), addresses.end(), EgressAddressCheck::isNonPublic))
        co_return refuse(target, BlockedHostReason::nonPublicAddress);

    QPointer<QTcpSocket> upstream;
    // Tries at most four addresses in resolver order; at ten seconds each, the client may wait up
    // to forty.
    for (qsizetype i = 0; i < std::min<qsizetype>(4, addresses.size()) && !upstream; ++i) {
        upstream = co_await dialWithinBound(context->dialer, context->timers, addresses.at(i), quint16(target.port));
        if (gone()) {
            // The socket has no parent yet, so nothing else would delete it.
            if (upstream)
                upstream->deleteLater();
            co_return;
        }
    }
    if (!upstream)
        co_return respond(502, QStringLiteral("upstream-unreachable"));

    upstream_ = upstream;
    // From here the connection owns the socket.
    upstream_->setParent(this);
    upstream_->setReadBufferSize(readBufferBytes);
    if (target.tunnel) {
        // Queued before splice connects the copying, so no upstream byte can precede it.
        client_->write("HTTP/1.1 200 Connection Established\r\n\r\n");
        client_->flush();
        upstream_->write(rest);
    } else {
        // One request per upstream connection: its head, its body by length, nothing after it.
        bodyLeft_ = plain->contentLength.value_or(0);
        upstream_->write(rewritePlainRequestHead(*plain, target));
        // With a length of 10 and 14 bytes in `rest`, 10 go out and 4 are dropped; with 6 in
        // `rest`, 4 remain for copyToUpstream. No length means no body.
        const QByteArray body = rest.left(*bodyLeft_);
        *bodyLeft_ -= body.size();
        upstream_->write(body);
    }
    upstream_->flush();
    splice();
}

// Logs the refusal, then answers 403. Unparsable requests and unreachable hosts go straight to
// respond and leave no log entry.
void ProxyConnection::refuse(const ProxyTarget& target, BlockedHostReason reason)
{
    const varnel::Clock& clock = context_->clock ? *context_->clock : varnel::SystemClock::instance();
    context_->log->record(
        BlockedHostEvent{core::HostAllowList::normalizeHost(target.host), clock.now(), context_->label, reason, target.port});
    respond(403, refusalText(target, reason));
}

void ProxyConnection::respond(int status, const QString& body)
{
    // Stops further reading of the request and keeps the head timer from answering a second time.
    stage_ = Stage::answering;
    leaveHeadStage();
    const QByteArray bytes = body.toUtf8();
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    answer += "Content-Type: text/plain; charset=utf-8\r\n";
    // Counted in UTF-8 bytes, not characters: a host name in the text may hold letters that take
    // two bytes or more.
    answer += "Content-Length: " + QByteArray::number(bytes.size()) + "\r\n";
    answer += "Connection: close\r\n\r\n";
    client_->write(answer + bytes);
    // Sends what is queued, then closes; `disconnected` finishes the connection.
    client_->disconnectFromHost();
    // A socket that is already down will not signal again, so the connection is finished here.
    if (client_->state() == QAbstractSocket::UnconnectedState)
        finish();
}

void ProxyConnection::splice()
{
    stage_ = Stage::splicing;
    connect(upstream_, &QTcpSocket::readyRead, this, &ProxyConnection::copyToClient);
    // Room gained on one side resumes reading from the other, which is how a paused copy starts
    // again.
    connect(client_, &QTcpSocket::bytesWritten, this, &ProxyConnection::copyToClient);
    connect(upstream_, &QTcpSocket::bytesWritten, this, &ProxyConnection::copyToUpstream);
    connect(upstream_, &QTcpSocket::disconnected, this, &ProxyConnection::upstreamEnded);
    connect(upstream_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError)
            upstreamEnded();
    });
    // Bytes that came while dialling raised a signal that clientReadable ignored, so copying must
    // be started by hand.
    copyToUpstream();
    // A side that closed before this point may send no further signal, so both states are checked.
    if (client_->state() == QAbstractSocket::UnconnectedState)
        clientEnded();
    if (upstream_ && upstream_->state() == QAbstractSocket::UnconnectedState)
        upstreamEnded();
}

void ProxyConnection::copyToUpstream()
{
    if (!upstream_ || upstreamEnded_)
        return;
    // A null count marks a tunnel, which is copied without a limit.
    copyBounded(*client_, *upstream_, bodyLeft_ ? &*bodyLeft_ : nullptr);
    // After a plain request's body, the client's bytes are never forwarded: read and dropped, so a
    // pipelined request cannot reach the upstream unjudged.
    if (bodyLeft_ && *bodyLeft_ == 0)
        client_->readAll();
}

void ProxyConnection::copyToClient()
{
    if (upstream_ && !clientEnded_)
        copyBounded(*upstream_, *client_);
}

void ProxyConnection::upstreamEnded()
{
    if (upstreamEnded_)
        return;
    // Set first, so a second signal returns early and copyToUpstream stops writing.
    upstreamEnded_ = true;
    // What is left is at most one read buffer.
    if (upstream_ && upstream_->bytesAvailable() > 0 && !clientEnded_)
        client_->write(upstream_->readAll());
    // Queued bytes are sent before the close; the client's own `disconnected` then completes the
    // pair.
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
    // Must precede the aborts: they can emit `disconnected` at once and lead back here, where the
    // check above ends the repeat. It also tells a waiting forward to stop.
    stage_ = Stage::done;
    leaveHeadStage();
    client_->abort();
    if (upstream_)
        upstream_->abort();
    // Deferred because callers up the stack may still be running in this object.
    deleteLater();
}

} // namespace varnel::toolchain
