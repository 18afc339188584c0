/*
 * Accepts TLS connections on a loopback port, gathers each request up to the blank line that ends
 * its head, logs it and writes back the answer set at that moment. The constructor wires the
 * signals, and serve does the work each time a socket has bytes. It all runs on Qt signals, so
 * requests are seen only while an event loop runs.
 */
#include "projects_app/tests/deployment/release_document_server.h"

#include <QSslSocket>

namespace varnel::projects_app {

QByteArray ReleaseDocumentRequest::header(const QByteArray& name) const
{
    // The first match wins. The comparison is exact and serve stores names in lower case, so pass
    // "content-type", not "Content-Type".
    for (const auto& [key, value] : headers) {
        if (key == name)
            return value;
    }
    return {};
}

ReleaseDocumentServer::ReleaseDocumentServer(QSslConfiguration tls) : server_(std::make_unique<QSslServer>())
{
    server_->setSslConfiguration(tls);
    // Port 0 lets the system pick a free port, which port() then reports.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_.get(), &QSslServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* next = server_->nextPendingConnection()) {
            auto* socket = static_cast<QSslSocket*>(next);
            ++connections_;
            // One buffer per connection, kept alive by the readyRead lambda, so a head arriving in
            // pieces is joined.
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QSslSocket::disconnected, this, [this, socket] {
                ++closed_;
                socket->deleteLater();
            });
            connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] { serve(socket, buffer); });
            // Bytes may have arrived before readyRead was connected, and no signal would repeat
            // for them.
            serve(socket, buffer);
        }
    });
}

ReleaseDocumentServer::~ReleaseDocumentServer() = default;

void ReleaseDocumentServer::serve(QSslSocket* socket, std::shared_ptr<QByteArray> buffer)
{
    buffer->append(socket->readAll());
    const qsizetype end = buffer->indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer->left(end).split('\n');
    buffer->clear();
    ReleaseDocumentRequest request;
    const QList<QByteArray> first = lines.front().trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        request.headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    requests_.append(request);
    if (answer_.silent)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer_.status) + " Answer\r\ncontent-type: " + answer_.contentType + "\r\n";
    for (const auto& [name, value] : answer_.headers)
        head += name + ": " + value + "\r\n";
    QByteArray body = answer_.body;
    if (answer_.chunked) {
        head += "transfer-encoding: chunked\r\n";
        QByteArray chunks;
        for (qsizetype at = 0; at < body.size(); at += 1000)
            chunks += QByteArray::number(qMin<qsizetype>(1000, body.size() - at), 16) + "\r\n" + body.mid(at, 1000) + "\r\n";
        body = chunks + "0\r\n\r\n";
    } else {
        head += "content-length: " + QByteArray::number(body.size()) + "\r\n";
    }
    socket->write(head + "connection: close\r\n\r\n" + body);
    // Closes only after the pending bytes are written.
    socket->disconnectFromHost();
}

} // namespace varnel::projects_app
