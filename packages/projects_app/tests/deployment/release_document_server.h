#pragma once
// A deployed app as the release probe meets it: an https server on 127.0.0.1 that answers every
// request with one scripted answer and logs what it was asked.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QSslServer>
#include <memory>
#include <utility>

namespace varnel::projects_app {

struct ReleaseDocumentAnswer {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    // Sent in chunks rather than with a length.
    bool chunked = false;
    // Takes the request and never answers.
    bool silent = false;
};

struct ReleaseDocumentRequest {
    QByteArray method;
    QByteArray path;
    // Names in lower case.
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray header(const QByteArray& name) const;
};

class ReleaseDocumentServer : public QObject {
public:
    explicit ReleaseDocumentServer(QSslConfiguration tls);
    ~ReleaseDocumentServer() override;

    quint16 port() const { return server_->serverPort(); }
    // For the connections made from now on.
    void present(const QSslConfiguration& tls) { server_->setSslConfiguration(tls); }
    void answer(ReleaseDocumentAnswer answer) { answer_ = std::move(answer); }

    const QList<ReleaseDocumentRequest>& requests() const { return requests_; }
    int connections() const { return connections_; }
    // Connections the client closed or that the server closed after answering.
    int closedConnections() const { return closed_; }

private:
    void serve(QSslSocket* socket, std::shared_ptr<QByteArray> buffer);

    std::unique_ptr<QSslServer> server_;
    ReleaseDocumentAnswer answer_;
    QList<ReleaseDocumentRequest> requests_;
    int connections_ = 0;
    int closed_ = 0;
};

} // namespace varnel::projects_app
