#pragma once
// A scriptable HTTP/1.1 server on 127.0.0.1 for the update engine's tests. Per path it answers from a
// queue of scripted responses (the last one repeats): a status, headers and a body, an honoured or
// ignored Range, a stall after the headers, a close in the middle of the body, or a declared length
// other than the body's. Every request is logged with its headers (names in lower case). Given a TLS
// configuration it speaks https only.

#include <QHash>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QUrl>
#include <memory>
#include <optional>

class QTcpSocket;

namespace varnel::desktop_updater::testing {

struct ScriptedResponse {
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Content-Length: the body's size unless set; none at all when `sendLength` is off.
    std::optional<qint64> declaredLength;
    bool sendLength = true;
    // A "bytes=N-" request gets 206, a Content-Range and the body from N.
    bool honourRange = false;
    // Sends the head and then nothing, keeping the connection open.
    bool stallAfterHeaders = false;
    // Sends this many body bytes and closes.
    std::optional<qint64> closeAfterBodyBytes;
};

struct RecordedRequest {
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers;
};

class ScriptedHttpServer : public QObject {
public:
    explicit ScriptedHttpServer(std::optional<QSslConfiguration> tls = std::nullopt);
    ~ScriptedHttpServer() override;
    QUrl url(const QString& path) const;
    void script(const QString& path, QList<ScriptedResponse> responses);
    const QList<RecordedRequest>& requests() const { return requests_; }

private:
    void accept();
    void answer(QTcpSocket* socket, const RecordedRequest& request);

    std::unique_ptr<QTcpServer> server_;
    bool tls_ = false;
    QHash<QString, QList<ScriptedResponse>> scripts_;
    QList<RecordedRequest> requests_;
    QList<QTcpSocket*> stalled_;
};

} // namespace varnel::desktop_updater::testing
