#include "vexa_kit/icons/icon_set_client.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace varnel::vexa_kit {

IconSetClient::IconSetClient(QNetworkAccessManager* network, QSslConfiguration ssl, std::chrono::milliseconds timeout)
    : network_(network), ssl_(std::move(ssl)), timeout_(timeout)
{
}

IconSetClient::~IconSetClient() = default;

QNetworkAccessManager& IconSetClient::network()
{
    if (!network_) {
        own_ = std::make_unique<QNetworkAccessManager>();
        network_ = own_.get();
    }
    return *network_;
}

QCoro::Task<std::optional<QByteArray>> IconSetClient::get(QUrl url)
{
    if (url.scheme() != u"https")
        co_return std::nullopt;
    QNetworkRequest request(url);
    request.setSslConfiguration(ssl_);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(network().get(request),
                                                                      [](QNetworkReply* r) { r->deleteLater(); });
    // Stops reading as soon as the announced or received size passes the cap.
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [r = reply.get()](qint64 received, qint64 total) {
        if (received > maxBodyBytes || total > maxBodyBytes)
            r->abort();
    });
    auto waiting = qCoro(reply.get());
    bool finished = false;
    finished = co_await waiting.waitForFinished(timeout_);
    QObject::disconnect(reply.get(), nullptr, nullptr, nullptr);
    if (!finished) {
        reply->abort();
        co_return std::nullopt;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200)
        co_return std::nullopt;
    QByteArray body = reply->readAll();
    if (body.size() > maxBodyBytes)
        co_return std::nullopt;
    co_return body;
}

} // namespace varnel::vexa_kit
