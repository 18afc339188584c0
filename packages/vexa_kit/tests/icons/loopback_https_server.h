#pragma once
// An HTTPS server on 127.0.0.1 for the icon resolver's tests, with a self-signed certificate for
// 127.0.0.1 kept in its source (valid 2000-2100). Answers each path (query left out) with the answer
// set for it, 404 otherwise, and records every request target (path and query as sent).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QSslServer>
#include <QUrl>

class QSslSocket;

namespace varnel::vexa_kit::testing {

struct LoopbackAnswer {
    int status = 200;
    QByteArray body;
    // Sends nothing at all and keeps the connection open.
    bool stall = false;
};

class LoopbackHttpsServer : public QObject {
public:
    LoopbackHttpsServer();

    // "https://127.0.0.1:<port>/".
    QUrl base() const;
    // Trusts the server's certificate (and nothing else).
    static QSslConfiguration clientSsl();

    void answer(const QByteArray& path, LoopbackAnswer answer) { answers_.insert(path, std::move(answer)); }
    const QList<QByteArray>& targets() const { return targets_; }

private:
    void serve(QSslSocket* socket);

    QSslServer server_;
    QHash<QByteArray, LoopbackAnswer> answers_;
    QList<QByteArray> targets_;
};

} // namespace varnel::vexa_kit::testing
