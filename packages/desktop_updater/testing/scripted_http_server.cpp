/*
 * Accepts loopback connections, gathers bytes until the blank line that ends a request head, logs
 * the request and writes the next response scripted for its path. Each connection serves one
 * request. The work is driven by socket signals, so the server's thread must run its event loop
 * for a client to get an answer. Plain and TLS servers differ only in how the constructor sets
 * them up.
 */
#include "desktop_updater/testing/scripted_http_server.h"

#include <QSslServer>
#include <QTcpSocket>

namespace varnel::desktop_updater::testing {

ScriptedHttpServer::ScriptedHttpServer(std::optional<QSslConfiguration> tls) : tls_(tls.has_value())
{
    if (tls) {
        // Configured before the move, because server_ has the base type, which has no TLS
        // settings.
        auto secure = std::make_unique<QSslServer>();
        secure->setSslConfiguration(*tls);
        // A TLS connection is pending only once its handshake is done.
        connect(secure.get(), &QSslServer::pendingConnectionAvailable, this, &ScriptedHttpServer::accept);
        server_ = std::move(secure);
    } else {
        server_ = std::make_unique<QTcpServer>();
        connect(server_.get(), &QTcpServer::newConnection, this, &ScriptedHttpServer::accept);
    }
    // Port 0 lets the system pick a free port, which url() reads back, so servers can run side by
    // side.
    if (!server_->listen(QHostAddress::LocalHost, 0))
        qFatal("the scripted HTTP server cannot listen on 127.0.0.1");
}

// Stalled connections were never closed by answer(), so they are cut here.
ScriptedHttpServer::~ScriptedHttpServer()
{
    for (QTcpSocket* socket : std::as_const(stalled_))
        socket->abort();
}

QUrl ScriptedHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(server_->serverPort()).arg(path));
}

void ScriptedHttpServer::script(const QString& path, QList<ScriptedResponse> responses)
{
    scripts_.insert(path, std::move(responses));
}

void ScriptedHttpServer::accept()
{
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        // Owned by this object, the sockets live as long as it does, which keeps the pointers in
        // stalled_ valid after a client leaves.
        socket->setParent(this);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            // A head may arrive in pieces, hence the buffer. Once answered, later bytes such as a
            // request body are ignored.
            if (end < 0 || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            RecordedRequest request;
            // value() yields an empty string for a missing part, so a malformed request line is
            // still logged.
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                // Skips lines without a name. A repeated header keeps its last value.
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            requests_.append(request);
            answer(socket, request);
        });
    }
}

void ScriptedHttpServer::answer(QTcpSocket* socket, const RecordedRequest& request)
{
    // The path is the raw request target, so a query string is part of the key.
    QList<ScriptedResponse>& queue = scripts_[QString::fromUtf8(request.path)];
    ScriptedResponse response = queue.isEmpty() ? ScriptedResponse{404, {}, "no script"} : queue.first();
    if (queue.size() > 1)
        queue.removeFirst();

    int status = response.status;
    QByteArray body = response.body;
    QList<std::pair<QByteArray, QByteArray>> headers = response.headers;
    const QByteArray range = request.headers.value("range");
    if (response.honourRange && range.startsWith("bytes=") && range.endsWith('-')) {
        // For "bytes=4-" the size is 8, so mid(6, 1) gives "4". With a 10-byte body the header
        // reads "bytes 4-9/10" and 6 bytes follow; it needs the full size, so the body is cut only
        // afterwards. A range with an end, such as "bytes=0-3", gets the plain response.
        const qint64 start = range.mid(6, range.size() - 7).toLongLong();
        status = 206;
        headers.append({"Content-Range", QByteArray("bytes ") + QByteArray::number(start) + '-'
                                             + QByteArray::number(body.size() - 1) + '/' + QByteArray::number(body.size())});
        body = body.mid(start);
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " Scripted\r\n";
    for (const auto& [name, value] : headers)
        head += name + ": " + value + "\r\n";
    if (response.sendLength)
        head += "Content-Length: " + QByteArray::number(response.declaredLength.value_or(body.size())) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (response.stallAfterHeaders) {
        stalled_.append(socket);
        return;
    }
    // The Content-Length already sent is not shortened, so the client can notice the missing
    // bytes. disconnectFromHost() sends what is still buffered before it closes.
    socket->write(response.closeAfterBodyBytes ? body.left(*response.closeAfterBodyBytes) : body);
    socket->disconnectFromHost();
}

} // namespace varnel::desktop_updater::testing
