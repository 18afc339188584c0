#pragma once
// The icon resolver's way to the icon-set web service: one GET per call, never shared. Only https
// addresses are fetched; an answer must come within the time-out and stay within 4 MiB, since the
// body is held whole and parsed. Every failure (network, TLS, status, size, time) reads as no answer:
// the resolver then simply does not know the icons.

#include "base/clock.h"

#include <QList>
#include <QPointer>
#include <QSslConfiguration>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace varnel::vexa_kit {

class IconSetClient {
public:
    static constexpr qint64 maxBodyBytes = 4 * 1024 * 1024;

    // `network` is not owned (the client makes its own when it is null); `ssl` is used for every
    // request, so tests can trust their own certificate. The time-out runs on `timers` (the real
    // timers when null), so a test decides when it has passed.
    IconSetClient(QNetworkAccessManager* network, QSslConfiguration ssl, std::chrono::milliseconds timeout,
                  varnel::TimerSource* timers = nullptr);
    // Aborts the requests in flight, so their callers resume now (with no answer) rather than wait on
    // replies that the network access may delete with itself.
    ~IconSetClient();
    IconSetClient(const IconSetClient&) = delete;
    IconSetClient& operator=(const IconSetClient&) = delete;

    // The body of a 200 answer; nothing otherwise.
    QCoro::Task<std::optional<QByteArray>> get(QUrl url);

private:
    QNetworkAccessManager& network();

    QNetworkAccessManager* network_;
    std::unique_ptr<QNetworkAccessManager> own_;
    QSslConfiguration ssl_;
    std::chrono::milliseconds timeout_;
    varnel::TimerSource& timers_;
    QList<QPointer<QNetworkReply>> inFlight_;
};

} // namespace varnel::vexa_kit
