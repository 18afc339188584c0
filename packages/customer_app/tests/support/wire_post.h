#pragma once
// Plain HTTP exchanges for the tests: a JSON POST through a real QNetworkAccessManager, and raw bytes
// over a TCP socket for what a well-behaved client would never send.

#include "base/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;

namespace varnel::customer_app::testing {

struct WireReply {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    // The body as JSON, or null when it is not JSON.
    Json json() const;
};

QCoro::Task<WireReply> postJson(QNetworkAccessManager& client, QUrl url, Json body, QString bearer = {});
QCoro::Task<WireReply> getUrl(QNetworkAccessManager& client, QUrl url);

// Sends `bytes` to 127.0.0.1:`port` and answers everything read until the server closed the connection.
QByteArray rawExchange(quint16 port, const QByteArray& bytes);

} // namespace varnel::customer_app::testing
