#pragma once
// Fetches http and https URLs with bounded retries and resumption of a partial file. Each attempt
// owns one request, one reply and at most one open output, all closed before the next attempt.

#include "base/clock.h"
#include "desktop_updater/transport/update_transport.h"

#include <QSet>
#include <chrono>

class QNetworkAccessManager;

namespace varnel::desktop_updater {

struct UpdateRetryPolicy {
    int maxAttempts = 3;
    std::chrono::milliseconds initialDelay{500};
    std::chrono::milliseconds maxDelay{5000};
    QSet<int> retryableStatusCodes{408, 429, 500, 502, 503, 504};

    // The duration, or 5 s when it is longer.
    std::chrono::milliseconds cap(std::chrono::milliseconds duration) const;
    // The wait after failed attempt n (1-based): 500 ms, then doubled, never over the cap.
    std::chrono::milliseconds delayAfter(int attempt) const;
};

class HttpUpdateTransport final : public UpdateTransport {
public:
    struct Options {
        // The client the surrounding context provides; one of the transport's own when null.
        QNetworkAccessManager* client = nullptr;
        UpdateRetryPolicy retryPolicy;
        // Waits between attempts; on `timers` (the real timer source when null) unless replaced.
        std::function<QCoro::Task<void>(std::chrono::milliseconds)> delay;
        varnel::TimerSource* timers = nullptr;
        // A transfer that receives nothing for this long fails as a time-out (and is retried).
        std::chrono::milliseconds idleTimeout{30000};
    };

    HttpUpdateTransport();
    explicit HttpUpdateTransport(Options options);
    ~HttpUpdateTransport() override;

    QCoro::Task<void> downloadBounded(QUrl uri, QString destination, qint64 maximumBytes, UpdateProgress onProgress = {}) override;

private:
    QCoro::Task<void> downloadOnce(QUrl uri, QString partial, qint64 maximumBytes, UpdateProgress onProgress);

    Options options_;
    std::unique_ptr<QNetworkAccessManager> ownClient_;
};

namespace transport {

// The three numbers of a "bytes start-end/total" header; nothing when it does not parse.
struct ContentRange {
    qint64 start = 0;
    qint64 end = 0;
    qint64 total = 0;
    static std::optional<ContentRange> parse(const QString& headerValue);
};

} // namespace transport
} // namespace varnel::desktop_updater
