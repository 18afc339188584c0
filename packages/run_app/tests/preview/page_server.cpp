/*
 * Serves the stored pages from the test's own event loop, so nothing is answered unless the test
 * processes events. Each connection gathers its request, gets one response and is closed.
 */
#include "run_app/tests/preview/page_server.h"

#include <QTcpSocket>

namespace varnel::run_app::testing {

PageServer::PageServer(quint16 port)
{
    server_.listen(QHostAddress::LocalHost, port);
    connect(&server_, &QTcpServer::newConnection, this, &PageServer::accept);
}

QUrl PageServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

void PageServer::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Shared with the read handler, because a request may arrive in several pieces.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n") || request->size() > 65536)
                return;
            const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
            // The query is cut off, so "GET /a?x=1 HTTP/1.1" looks up and counts "/a".
            const QString path = line.size() > 1 ? QString::fromLatin1(line[1]).section(QLatin1Char('?'), 0, 0) : QString();
            request->clear();
            // Counted before the lookup, so paths answered with 404 count too.
            requests_[path] += 1;
            const bool found = pages_.contains(path);
            const QByteArray body = found ? pages_.value(path) : QByteArray("not here");
            socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") + QByteArray("Content-Type: text/html; charset=utf-8\r\n")
                          + "Cache-Control: no-store\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            // Closes only after the pending bytes are written.
            socket->disconnectFromHost();
        });
    }
}

} // namespace varnel::run_app::testing
