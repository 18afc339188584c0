/*
 * Accepts loopback connections, gathers one request from each and passes it to the handler with a
 * responder. accept() registers a Connection in connections_, read() collects its bytes until head
 * and body are complete, and respond() writes the answer and closes. connections_ decides which
 * sockets the server still owns: signals look their socket up there, and drop() acts just on the
 * first removal. The Exchange is shared by a connection and its responders, so an answer given
 * late finds out whether there is still a socket to write to. Timed waits run beside this and
 * check again after sleeping, because the socket or the server may be gone by then.
 */
#include "customer_app/net/loopback_http_server.h"

#include "base/async.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace varnel::customer_app {

namespace {

// A status not listed still gets a phrase; HTTP clients go by the number.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Content Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QByteArray serialise(const HttpResponse& response)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) {
        // Header names ignore case, so the comparison is made in lower case. The server writes
        // both of these itself; a second Content-Length could contradict the real size of the
        // body.
        const QByteArray lower = name.toLower();
        if (lower == "content-length" || lower == "connection")
            continue;
        out += name + ": " + value + "\r\n";
    }
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    out += response.body;
    return out;
}

// Used for methods and header names. Bytes above 127 are refused whether char is signed (they are
// negative, so below the space) or unsigned. A space is refused too, which rejects "Host : x".
bool isToken(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (c <= ' ' || c >= 127 || QByteArrayView("()<>@,;:\\\"/[]?={}").contains(c))
            return false;
    }
    return true;
}

// Decodes %XX sequences and nothing else: "a%20b" becomes "a b", while "a+b" keeps its plus.
QString percentDecoded(const QByteArray& text) { return QUrl::fromPercentEncoding(text); }

// An answer its client does not read stays in the socket's write buffer for as long as the client
// likes; it is dropped after its time, also from a socket the server has let go of on closing.
QCoro::Task<void> abortWhenUnsent(TimerSource& timers, QPointer<QTcpSocket> socket, std::chrono::milliseconds patience)
{
    // The socket may be deleted during this wait, hence the QPointer. One that has finished
    // closing by then is left alone.
    co_await timers.sleep(patience);
    if (socket && socket->state() == QAbstractSocket::ClosingState)
        socket->abort();
}

} // namespace

// A name sent without a value is found with an empty text, so "?error" differs from a query that
// lacks it.
std::optional<QString> HttpRequest::queryValue(const QString& name) const
{
    for (const auto& [key, value] : query) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

// Shared by the connection and all copies of its responder, so an answer through one copy counts
// for the others. It may outlive the connection; the socket pointer is then null.
struct HttpResponder::Exchange {
    QPointer<QTcpSocket> socket;
    bool answered = false;
};

void HttpResponder::respond(const HttpResponse& response) const
{
    if (!exchange_ || exchange_->answered || !exchange_->socket)
        return;
    // Set before anything is written, so that no second answer can follow, whatever the closing
    // below sets off.
    exchange_->answered = true;
    QTcpSocket* socket = exchange_->socket;
    socket->write(serialise(response));
    // Sends what is buffered, then closes.
    socket->disconnectFromHost();
}

bool HttpResponder::isOpen() const
{
    // The state is asked as well, because a socket whose client has left exists until its deferred
    // deletion runs.
    return exchange_ && !exchange_->answered && exchange_->socket && exchange_->socket->state() == QAbstractSocket::ConnectedState;
}

struct LoopbackHttpServer::Connection {
    QTcpSocket* socket = nullptr;
    // Acceptance order: the lowest one has been open longest.
    quint64 order = 0;
    // Bytes received and not yet used; once the head is read, just those of the body.
    QByteArray buffer;
    bool headRead = false;
    // Set when the request goes to the handler and also when it is refused. From then on incoming
    // bytes are thrown away, and neither makeRoom() nor the request time cuts the connection off.
    bool dispatched = false;
    qint64 bodyLength = 0;
    HttpRequest request;
    std::shared_ptr<HttpResponder::Exchange> exchange = std::make_shared<HttpResponder::Exchange>();
};

LoopbackHttpServer::LoopbackHttpServer(Handler handler, qint64 maxBodyBytes)
    : LoopbackHttpServer(std::move(handler), Limits{.maxBodyBytes = maxBodyBytes})
{
}

// `timers` is kept by reference and is also used by waits that run detached, so it must outlive
// them. Nothing listens until bind() is called.
LoopbackHttpServer::LoopbackHttpServer(Handler handler, Limits limits, TimerSource& timers)
    : handler_(std::move(handler)), limits_(limits), timers_(timers), server_(new QTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
}

LoopbackHttpServer::~LoopbackHttpServer() { close(); }

quint16 LoopbackHttpServer::bind(quint16 port, WhenTaken whenTaken)
{
    if (server_->listen(QHostAddress::LocalHost, port))
        return server_->serverPort();
    const bool taken = server_->serverError() == QAbstractSocket::AddressInUseError;
    // Port 0 already asks the system to pick, so a second try with 0 would change nothing.
    if (!taken || whenTaken == WhenTaken::fail || port == 0)
        throw HttpServerBindError(server_->errorString());
    if (!server_->listen(QHostAddress::LocalHost, 0))
        throw HttpServerBindError(server_->errorString());
    return server_->serverPort();
}

quint16 LoopbackHttpServer::port() const { return server_->serverPort(); }

bool LoopbackHttpServer::isListening() const { return server_->isListening(); }

void LoopbackHttpServer::close()
{
    server_->close();
    // The map is emptied first, so a lookup or drop() during the loop finds nothing, and a second
    // close(), as from the destructor, has nothing to do. `open` keeps the connections alive
    // meanwhile.
    const auto open = std::exchange(connections_, {});
    for (const auto& connection : open) {
        QTcpSocket* socket = connection->socket;
        socket->disconnect(this);
        // An answer already given still reaches its client: the socket leaves the server, which may
        // be deleted next, and goes once it has sent everything.
        if (connection->exchange->answered && socket->state() == QAbstractSocket::ClosingState) {
            // The socket is a child of the QTcpServer and would be deleted with it.
            socket->setParent(nullptr);
            connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QAbstractSocket::errorOccurred, socket, &QObject::deleteLater);
            continue;
        }
        // deleteLater() runs later, so the pointer is cleared by hand; a responder the handler
        // still holds then does nothing.
        connection->exchange->socket = nullptr;
        socket->abort();
        socket->deleteLater();
    }
}

void LoopbackHttpServer::accept()
{
    // One signal may stand for several waiting connections, so all pending ones are taken.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        if (connections_.size() >= limits_.maxConnections && !makeRoom()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The head plus the largest body the limits admit; a client cannot make the socket buffer more.
        socket->setReadBufferSize(limits_.maxHeadBytes + std::max<qint64>(limits_.maxBodyBytes, 0) + 4);
        auto connection = std::make_shared<Connection>();
        connection->socket = socket;
        connection->order = ++accepted_;
        connection->exchange->socket = socket;
        connections_.insert(socket, connection);
        // The lambda captures the socket and looks the connection up, so a late signal finds
        // nothing. `found` also keeps the connection alive while read() runs, even if an immediate
        // answer makes drop() remove it.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (const auto found = connections_.value(socket))
                read(*found);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
        // An answer that did not fit the system's buffers at once leaves the socket closing.
        connect(socket, &QAbstractSocket::stateChanged, this, [this, socket](QAbstractSocket::SocketState state) {
            if (state == QAbstractSocket::ClosingState)
                detach(abortWhenUnsent(timers_, socket, limits_.requestTime), QStringLiteral("the answer time of a loopback connection"));
        });
        detach(dropWhenLate(socket), QStringLiteral("the request time of a loopback connection"));
        // Bytes that came before readyRead was connected might not be signalled again.
        if (socket->bytesAvailable() > 0)
            read(*connection);
    }
}

// Start it after the connection is in connections_, because it looks it up before sleeping. The
// time runs from acceptance and new bytes do not extend it: at 10 seconds, a client sending one
// byte a second is cut off after ten.
QCoro::Task<void> LoopbackHttpServer::dropWhenLate(QTcpSocket* socket)
{
    const LifetimeGuard guard = lifetime_.guard();
    const std::weak_ptr<Connection> watched = connections_.value(socket);
    co_await timers_.sleep(limits_.requestTime);
    // The same socket address may belong to a later connection by now: only this one is judged.
    const std::shared_ptr<Connection> connection = watched.lock();
    // guard.alive() comes first, as connections_ is gone once the server is destroyed.
    if (!guard.alive() || !connection || connection->dispatched || connections_.value(socket) != connection)
        co_return;
    cutOff(*connection);
}

// The hash has no order, so all are searched. With orders 3, 5 and 7 open and 3 already
// dispatched, 5 is cut off.
bool LoopbackHttpServer::makeRoom()
{
    Connection* oldest = nullptr;
    for (const auto& connection : std::as_const(connections_)) {
        if (!connection->dispatched && (!oldest || connection->order < oldest->order))
            oldest = connection.get();
    }
    if (!oldest)
        return false;
    cutOff(*oldest);
    return true;
}

void LoopbackHttpServer::cutOff(Connection& connection)
{
    // Copied first: abort() can emit disconnected, whose drop() may free `connection`. The drop()
    // below is then a no-op, and does the work if no signal came.
    QTcpSocket* socket = connection.socket;
    connection.exchange->socket = nullptr;
    socket->abort();
    drop(socket);
}

void LoopbackHttpServer::drop(QTcpSocket* socket)
{
    if (!connections_.remove(socket))
        return;
    // Signals are cut before the deletion, which is deferred because drop() may be running inside
    // one of the socket's own signals.
    socket->disconnect(this);
    socket->deleteLater();
}

// Called again for each arrival of bytes; it returns early while head or body is incomplete and
// goes on from the stored state.
void LoopbackHttpServer::read(Connection& connection)
{
    if (connection.dispatched) {
        connection.socket->readAll();
        return;
    }
    connection.buffer += connection.socket->readAll();
    const HttpResponder responder(connection.exchange);
    auto refuse = [&](int status) {
        connection.dispatched = true;
        responder.respond(HttpResponse{.status = status});
    };

    if (!connection.headRead) {
        // With a limit of 65536, a head of just that length plus three of the four end bytes makes
        // 65539, which may still be fine. At 65540 without an end, the head is certain to be too
        // long.
        const qsizetype end = connection.buffer.indexOf("\r\n\r\n");
        // A head that arrives whole in one read is held to the limit as much as one that trickles in.
        if (end > limits_.maxHeadBytes || (end < 0 && connection.buffer.size() > limits_.maxHeadBytes + 3))
            return refuse(400);
        if (end < 0)
            return;
        const QList<QByteArray> lines = connection.buffer.left(end).split('\n');
        connection.buffer.remove(0, end + 4);
        const QList<QByteArray> parts = lines.first().trimmed().split(' ');
        // A doubled space makes a fourth, empty part and is refused.
        if (parts.size() != 3 || !isToken(parts[0]) || !parts[1].startsWith('/') || !parts[2].startsWith("HTTP/1."))
            return refuse(400);
        HttpRequest& request = connection.request;
        request.method = parts[0];
        // Split first, decode after, so encoded separators stay data: "/a%3Fb?x=1%262" gives the
        // path "/a?b" and x as "1&2".
        const qsizetype mark = parts[1].indexOf('?');
        request.path = percentDecoded(mark < 0 ? parts[1] : parts[1].left(mark));
        if (mark >= 0) {
            for (const QByteArray& pair : parts[1].mid(mark + 1).split('&')) {
                if (pair.isEmpty())
                    continue;
                // Just the first '=' divides: "t=a=b" gives t the value "a=b".
                const qsizetype equals = pair.indexOf('=');
                request.query.append({percentDecoded(equals < 0 ? pair : pair.left(equals)),
                                      percentDecoded(equals < 0 ? QByteArray() : pair.mid(equals + 1))});
            }
        }
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // Splitting at '\n' leaves a '\r' on each line but the last, whose own was cut with
            // the blank line.
            const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0 || !isToken(line.left(colon)))
                return refuse(400);
            const QByteArray name = line.left(colon).toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            // Two different lengths would leave the body's end unclear. The same length twice
            // passes; for other repeated headers the last value wins.
            if (request.headers.contains(name) && name == "content-length" && request.headers.value(name) != value)
                return refuse(400);
            request.headers.insert(name, value);
        }
        // Bodies come by length only: a chunked body would need its own parser and no client here sends one.
        if (request.headers.contains("transfer-encoding"))
            return refuse(400);
        if (request.headers.contains("content-length")) {
            const QByteArray text = request.header("content-length");
            // Digits are checked first because toLongLong() would also take a sign. A number too
            // large for it clears `ok` and gets 400, not 413.
            bool ok = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
            connection.bodyLength = ok ? text.toLongLong(&ok) : 0;
            if (!ok)
                return refuse(400);
            if (connection.bodyLength > limits_.maxBodyBytes)
                return refuse(413);
        }
        connection.headRead = true;
    }
    // Without a Content-Length the length is 0 and the request goes on at once. Bytes past the
    // stated length are discarded below.
    if (connection.buffer.size() < connection.bodyLength)
        return;
    connection.request.body = connection.buffer.left(connection.bodyLength);
    connection.buffer.clear();
    // Set before the handler runs, since it may answer, and so close the connection, within the
    // call.
    connection.dispatched = true;
    const HttpRequest request = connection.request;
    handler_(request, responder);
}

} // namespace varnel::customer_app
