#include "vexa_kit/icons/icon_set_client.h"

#include "base/async.h"
#include "base/completer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace varnel::vexa_kit {

namespace {

QCoro::Task<void> expire(std::chrono::milliseconds timeout, varnel::TimerSource& timers, varnel::Completer<bool> done)
{
    co_await timers.sleep(timeout);
    done.complete(false);
}

// True when `reply` finished within `timeout`; false when the time ran out or the reply was deleted
// (with the network access that made it). Resumes from the signal itself, so a reply aborted by the
// client's destructor resumes its caller before anything is deleted.
QCoro::Task<bool> finishedWithin(QNetworkReply* reply, std::chrono::milliseconds timeout, varnel::TimerSource& timers)
{
    if (reply->isFinished())
        co_return true;
    varnel::Completer<bool> done;
    const QMetaObject::Connection finished
            = QObject::connect(reply, &QNetworkReply::finished, [done]() mutable { done.complete(true); });
    const QMetaObject::Connection destroyed
            = QObject::connect(reply, &QObject::destroyed, [done]() mutable { done.complete(false); });
    varnel::detach(expire(timeout, timers, done), QStringLiteral("icon set time-out"));
    bool inTime = false;
    inTime = co_await done.future();
    QObject::disconnect(finished);
    QObject::disconnect(destroyed);
    co_return inTime;
}

} // namespace

IconSetClient::IconSetClient(QNetworkAccessManager* network, QSslConfiguration ssl, std::chrono::milliseconds timeout,
                             varnel::TimerSource* timers)
    : network_(network), ssl_(std::move(ssl)), timeout_(timeout), timers_(timers ? *timers : varnel::RealTimerSource::instance())
{
}

IconSetClient::~IconSetClient()
{
    // Aborting resumes the request's coroutine at once, which takes its reply off the list.
    const QList<QPointer<QNetworkReply>> replies = inFlight_;
    for (const QPointer<QNetworkReply>& reply : replies) {
        if (reply && !reply->isFinished())
            reply->abort();
    }
}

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
    const QPointer<QNetworkReply> reply = network().get(request);
    inFlight_ << reply;
    struct Landed {
        QList<QPointer<QNetworkReply>>& list;
        QPointer<QNetworkReply> reply;
        ~Landed()
        {
            list.removeAll(reply);
            if (reply)
                reply->deleteLater();
        }
    } landed{inFlight_, reply};
    // Stops reading as soon as the announced or received size passes the cap.
    const QMetaObject::Connection progress = QObject::connect(
            reply, &QNetworkReply::downloadProgress, reply, [r = reply.data()](qint64 received, qint64 total) {
                if (received > maxBodyBytes || total > maxBodyBytes)
                    r->abort();
            });
    bool finished = false;
    finished = co_await finishedWithin(reply, timeout_, timers_);
    if (!reply)
        co_return std::nullopt;
    QObject::disconnect(progress);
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
