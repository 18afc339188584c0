#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the browser sign-in callback and the local stand-in of the
// hosted service. One request per connection: the handler gets the parsed request and a responder it
// may answer at once or much later; the answer carries exactly the handler's status and headers plus
// Content-Length and "Connection: close", and the connection closes after it. A body over the owner's
// limit gets 413 and a request that does not parse gets 400, without reaching the handler.
//
// Any local process can connect, so what one may cost is bounded: the connections open at one time
// are capped, a head or body past its limit is refused before it is buffered, and a client that has
// not delivered its whole request in time, or does not take its answer in time, is cut off. Idle
// connections at the cap cannot shut out a real client: a newcomer takes the place of the one that
// has waited longest without delivering its request.

#include "base/clock.h"
#include "base/failures.h"
#include "base/lifetime.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace varnel::customer_app {

struct HttpRequest {
    QByteArray method;
    // Percent-decoded, without the query.
    QString path;
    // Percent-decoded name and value pairs, in request order.
    QList<std::pair<QString, QString>> query;
    // Names in lower case.
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;

    // The first value of `name`, or none.
    std::optional<QString> queryValue(const QString& name) const;
    QByteArray header(const QByteArray& lowerCaseName) const { return headers.value(lowerCaseName); }
};

struct HttpResponse {
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

// Answers one request once. Answering again, after the client left or after the server closed, does
// nothing.
class HttpResponder {
public:
    void respond(const HttpResponse& response) const;
    // The request still waits for its answer on an open connection.
    bool isOpen() const;

private:
    friend class LoopbackHttpServer;
    struct Exchange;
    explicit HttpResponder(std::shared_ptr<Exchange> exchange) : exchange_(std::move(exchange)) {}
    std::shared_ptr<Exchange> exchange_;
};

// The server failed to bind for another reason than a taken port.
class HttpServerBindError : public VarnelError {
public:
    explicit HttpServerBindError(QString message) : message_(std::move(message)) {}
    QString text() const override { return QStringLiteral("Cannot listen on 127.0.0.1: ") + message_; }

private:
    QString message_;
};

class LoopbackHttpServer final : public QObject {
public:
    using Handler = std::function<void(const HttpRequest&, const HttpResponder&)>;
    enum class WhenTaken { useAnyPort, fail };

    struct Limits {
        // Open connections at one time, answered ones still sending included. Past it, a newcomer
        // replaces the longest-open connection whose request is not complete yet; when every one
        // has reached the handler, the newcomer is closed at once.
        int maxConnections = 16;
        // The request line and headers up to the blank line that ends them; a longer head is
        // refused with 400.
        qsizetype maxHeadBytes = 64 * 1024;
        // A longer body is refused with 413.
        qint64 maxBodyBytes = 1024 * 1024;
        // From connecting to the last byte of the request, and again from giving an answer to its
        // last byte sent: a client still sending, or not reading its answer, then is dropped.
        std::chrono::milliseconds requestTime = std::chrono::seconds(10);
    };

    // Bodies above `maxBodyBytes` are refused with 413.
    explicit LoopbackHttpServer(Handler handler, qint64 maxBodyBytes = 1024 * 1024);
    LoopbackHttpServer(Handler handler, Limits limits, TimerSource& timers = RealTimerSource::instance());
    ~LoopbackHttpServer() override;

    // Listens on 127.0.0.1 at `port`; when that port is taken, on a port the system picks (or fails,
    // as asked). Answers the port it got.
    quint16 bind(quint16 port, WhenTaken whenTaken = WhenTaken::useAnyPort);
    quint16 port() const;
    bool isListening() const;
    // Stops listening and drops every open connection; waiting responders answer nothing.
    void close();

private:
    struct Connection;
    void accept();
    void read(Connection& connection);
    // Frees a place by cutting off the longest-open connection still receiving its request.
    bool makeRoom();
    void cutOff(Connection& connection);
    void drop(QTcpSocket* socket);
    QCoro::Task<void> dropWhenLate(QTcpSocket* socket);

    Handler handler_;
    Limits limits_;
    TimerSource& timers_;
    QTcpServer* server_;
    QHash<QTcpSocket*, std::shared_ptr<Connection>> connections_;
    quint64 accepted_ = 0;
    Lifetime lifetime_{QStringLiteral("the loopback HTTP server")};
};

} // namespace varnel::customer_app
