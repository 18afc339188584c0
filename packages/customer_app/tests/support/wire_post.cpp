/*
 * Sends HTTP requests for tests and returns each answer as a plain WireReply. postJson and getUrl
 * both end in finishReply, which awaits the network reply and copies out what the tests look at.
 * rawExchange goes around the network manager with a socket of its own and collects bytes until
 * the peer closes.
 */
#include "customer_app/tests/support/wire_post.h"

#include "base/testing/run_task.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>

namespace varnel::customer_app::testing {

Json WireReply::json() const
{
    // A body that does not parse becomes null here, so a test can inspect an HTML or empty answer
    // without catching anything.
    try {
        return parseJson(body);
    } catch (const std::exception&) {
        return nullptr;
    }
}

namespace {

QCoro::Task<WireReply> finishReply(QNetworkReply* reply)
{
    co_await reply;
    // Deletion waits for the event loop, so the reads below still have a live reply.
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without an HTTP response, as after a refused connection, the attribute is invalid and status
    // is 0.
    co_return WireReply{status.isValid() ? status.toInt() : 0, reply->readAll(), reply->rawHeader("Content-Type")};
}

} // namespace

QCoro::Task<WireReply> postJson(QNetworkAccessManager& client, QUrl url, Json body, QString bearer)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    if (!bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    QNetworkReply* reply = client.post(request, dumpJson(body));
    WireReply out = co_await finishReply(reply);
    co_return out;
}

QCoro::Task<WireReply> getUrl(QNetworkAccessManager& client, QUrl url)
{
    QNetworkReply* reply = client.get(QNetworkRequest(url));
    WireReply out = co_await finishReply(reply);
    co_return out;
}

QByteArray rawExchange(quint16 port, const QByteArray& bytes)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    // A server that closes a connection at once may do so before a wait here sees it connected.
    varnel::testing::pumpUntil([&] {
        return socket.state() == QAbstractSocket::ConnectedState || socket.state() == QAbstractSocket::UnconnectedState;
    });
    if (socket.state() != QAbstractSocket::ConnectedState)
        return {};
    socket.write(bytes);
    QByteArray received;
    varnel::testing::pumpUntil([&] {
        received += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    });
    // Bytes can arrive together with the close, after the last read in the loop.
    received += socket.readAll();
    return received;
}

} // namespace varnel::customer_app::testing
