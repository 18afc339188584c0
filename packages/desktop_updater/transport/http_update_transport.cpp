/*
 * Downloads over HTTP into a partial file, resuming one left by an earlier call, and promotes it
 * once it is complete. The outer loop owns retries, backoff and cleanup; a single attempt sends
 * the request, judges status and headers, and streams the body to disk. Failures travel as
 * exceptions whose type decides whether the loop tries again. Reply signals are turned into
 * awaitable pulses, and a waiting coroutine checks the reply's state again after each pulse.
 */
#include "desktop_updater/transport/http_update_transport.h"

#include "base/completer.h"
#include "desktop_updater/feed/update_errors.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>

namespace varnel::desktop_updater {

using namespace std::chrono_literals;

std::chrono::milliseconds UpdateRetryPolicy::cap(std::chrono::milliseconds duration) const
{
    return std::min(duration, maxDelay);
}

// Attempts count from 1. With an initial delay of 500 ms, attempt 1 gives 500, attempt 2 gives
// 1000 and attempt 3 gives 2000, as far as maxDelay allows. The loop stops at maxDelay, so a large
// attempt number can't overflow the doubling.
std::chrono::milliseconds UpdateRetryPolicy::delayAfter(int attempt) const
{
    std::chrono::milliseconds delay = initialDelay;
    for (int i = 1; i < attempt && delay < maxDelay; ++i)
        delay = std::min(delay * 2, maxDelay);
    // Needed when initialDelay is itself above maxDelay, in which case the loop never runs.
    return cap(delay);
}

namespace transport {

// "bytes 100-199/200" gives 100, 199 and 200. An unknown total, written as *, does not match and
// yields nullopt. Whether the three numbers fit together is left to validateContentRange.
std::optional<ContentRange> ContentRange::parse(const QString& headerValue)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^bytes\s+(\d+)-(\d+)/(\d+)$)"));
    const auto match = pattern.match(headerValue.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern admits any number of digits, so a value too large for qint64 is caught by these
    // flags.
    bool a = false, b = false, c = false;
    ContentRange out{match.captured(1).toLongLong(&a), match.captured(2).toLongLong(&b), match.captured(3).toLongLong(&c)};
    if (!a || !b || !c)
        return std::nullopt;
    return out;
}

} // namespace transport

namespace {

// A status the policy retries; becomes the HTTP error after the last attempt.
struct RetryableHttpStatus {
    // This is a plain struct and not an error callers know, so downloadBounded has to catch it by
    // type and convert it.
    int statusCode;
    UpdateHttpError toHttpException(const QUrl& uri) const
    {
        return UpdateHttpError(QStringLiteral("Failed to download %1: HTTP %2").arg(uri.toString(QUrl::FullyEncoded)).arg(statusCode), uri);
    }
};

// One request and its reply: waits for the head, hands out the body chunk by chunk, and on close
// aborts whatever was not read, so nothing of an attempt outlives it.
class HttpRequestAttempt {
public:
    // The handlers capture this while their context object is the reply, so close() must cut the
    // connections before this object goes away.
    HttpRequestAttempt(QNetworkReply* reply, QUrl uri) : reply_(reply), uri_(std::move(uri))
    {
        auto wake = [this] { pulse_.complete(); };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, wake] {
            headersSeen_ = true;
            wake();
        });
        QObject::connect(reply, &QNetworkReply::readyRead, reply, wake);
        QObject::connect(reply, &QNetworkReply::finished, reply, wake);
    }
    // Runs on exceptions too, so an attempt that throws midway still aborts its request.
    ~HttpRequestAttempt() { close(); }
    HttpRequestAttempt(const HttpRequestAttempt&) = delete;
    HttpRequestAttempt& operator=(const HttpRequestAttempt&) = delete;

    QNetworkReply& reply() { return *reply_; }

    // Until the status line and headers are in, or the request ended without them.
    QCoro::Task<void> awaitHead()
    {
        // A pulse may come from any of the three signals, so the condition is tested again after
        // each one.
        while (!headersSeen_ && !reply_->isFinished())
            co_await nextPulse();
    }

    std::optional<int> status() const
    {
        // The attribute is invalid when no HTTP response arrived, for example after a refused
        // connection.
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return status.isValid() ? std::optional<int>(status.toInt()) : std::nullopt;
    }

    // The request failed below HTTP (no status), or the body broke off.
    UpdateNetworkError networkError() const { return UpdateNetworkError(reply_->errorString(), uri_); }

    // Buffered bytes are handed out before the end of the request is looked at, so the tail of a
    // broken transfer still reaches onChunk before the error is thrown. An exception from onChunk
    // ends the loop and passes to the caller.
    QCoro::Task<void> consume(std::function<void(const QByteArray&)> onChunk)
    {
        while (true) {
            if (reply_->bytesAvailable() > 0) {
                onChunk(reply_->read(64 * 1024));
                continue;
            }
            if (reply_->isFinished()) {
                // Qt also sets an error for statuses such as 404, although their body arrived in
                // full; those must not count as a broken transfer.
                if (reply_->error() != QNetworkReply::NoError && !isStatusError(reply_->error()))
                    throw networkError();
                co_return;
            }
            co_await nextPulse();
        }
    }

    QCoro::Task<void> drain()
    {
        // A named handler: GCC 12 destroys a non-trivial temporary of a co_await operand twice.
        const std::function<void(const QByteArray&)> discard = [](const QByteArray&) {};
        try {
            co_await consume(discard);
        } catch (...) {
            // A body that breaks off while being thrown away changes nothing.
        }
    }

    void close()
    {
        // Makes a second call harmless, as when the destructor follows an explicit close().
        if (!reply_)
            return;
        // Must come before abort(), which emits finished and would otherwise run the wake handler.
        QObject::disconnect(reply_, nullptr, nullptr, nullptr);
        if (!reply_->isFinished())
            reply_->abort();
        // The caller of get() has to delete the reply, and deleteLater() allows that even from
        // inside one of its signals.
        reply_->deleteLater();
        reply_ = nullptr;
        pulse_.complete();
    }

private:
    // Errors that Qt reports for an HTTP status it was given, not for a broken transfer.
    static bool isStatusError(QNetworkReply::NetworkError error)
    {
        // The three protocol errors lie between the content and server errors in Qt's enum, so
        // they are taken out of the range by name.
        return error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownServerError
            && error != QNetworkReply::ProtocolUnknownError && error != QNetworkReply::ProtocolInvalidOperationError
            && error != QNetworkReply::ProtocolFailure;
    }

    // Each wait gets a fresh completer, so a pulse from an earlier signal can't satisfy it.
    // Callers test the reply's state just before, with no suspension in between, so no return to
    // the event loop can slip a signal into the gap. The local copy holds on to this wait's
    // completer if pulse_ is replaced.
    QCoro::Task<void> nextPulse()
    {
        pulse_ = varnel::Completer<>();
        const varnel::Completer<> waiting = pulse_;
        co_await waiting.future();
    }

    // The reply is a child of its network manager. If the manager is destroyed first, this turns
    // null and close() does nothing.
    QPointer<QNetworkReply> reply_;
    QUrl uri_;
    bool headersSeen_ = false;
    varnel::Completer<> pulse_;
};

QString uriText(const QUrl& uri)
{
    return uri.toString(QUrl::FullyEncoded);
}

// A missing length passes, and the running count in writeStream then enforces the bound.
void checkDeclaredSize(std::optional<qint64> declared, qint64 maximumBytes, const QUrl& uri)
{
    if (declared && *declared > maximumBytes)
        throw UpdateDownloadSizeLimitException(uri, maximumBytes, *declared);
}

// Keeps a missing header apart from a declared length of 0.
std::optional<qint64> contentLengthOf(QNetworkReply& reply)
{
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? std::optional<qint64>(length.toLongLong()) : std::nullopt;
}

// Streams the body into the partial file, testing the bound before each chunk is written.
QCoro::Task<void> writeStream(HttpRequestAttempt& attempt, QString partial, qint64 maximumBytes, bool append,
                              UpdateProgress onProgress, QUrl uri, std::optional<qint64> totalBytes, qint64 initialReceived)
{
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate)))
        throw varnel::FileSystemError(QStringLiteral("Cannot open file"), partial);
    // On a resume the bytes already on disk count towards the bound: with 100 on disk and a limit
    // of 150, a chunk of 60 makes 160 and throws before it is written.
    qint64 received = initialReceived;
    // Named for the reason given in drain(). It refers to locals and parameters by reference,
    // which live in this coroutine's frame until the await below is over.
    const std::function<void(const QByteArray&)> onChunk = [&](const QByteArray& chunk) {
        const qint64 next = received + chunk.size();
        if (next > maximumBytes)
            throw UpdateDownloadSizeLimitException(uri, maximumBytes, next);
        if (out.write(chunk) != chunk.size())
            throw varnel::FileSystemError(QStringLiteral("Write failed"), partial);
        received = next;
        if (onProgress)
            onProgress(received, totalBytes);
    };
    co_await attempt.consume(onChunk);
    // Brings out a delayed write error while the attempt can still fail, before the file is
    // promoted.
    if (!out.flush())
        throw varnel::FileSystemError(QStringLiteral("Write failed"), partial);
}

// The range must start exactly where the partial file ends, or appending would leave a gap or
// repeat bytes. With 100 bytes on disk, "bytes 50-99/200" is refused. The end must not lie before
// the start and must be below the total, since it is an inclusive index.
QCoro::Task<transport::ContentRange> validateContentRange(HttpRequestAttempt& attempt, qint64 start, QUrl uri)
{
    const QByteArray header = attempt.reply().rawHeader("content-range");
    const bool present = attempt.reply().hasRawHeader("content-range");
    const QString shown = present ? QString::fromLatin1(header) : QStringLiteral("<missing>");
    const auto range = present ? transport::ContentRange::parse(QString::fromLatin1(header)) : std::nullopt;
    if (!range || range->start != start || range->end < range->start || range->end >= range->total) {
        co_await attempt.drain();
        throw UpdateHttpError(QStringLiteral("Invalid Content-Range for %1: %2").arg(uriText(uri), shown), uri);
    }
    const auto length = contentLengthOf(attempt.reply());
    // Both ends are inclusive, hence the + 1: 100-199 covers 100 bytes, so a declared length of 50
    // is refused. Without a Content-Length this test is skipped.
    if (length && *length != range->end - range->start + 1) {
        co_await attempt.drain();
        throw UpdateHttpError(QStringLiteral("Invalid Content-Range length for %1: %2").arg(uriText(uri), shown), uri);
    }
    co_return *range;
}

} // namespace

HttpUpdateTransport::HttpUpdateTransport() : HttpUpdateTransport(Options{}) {}

HttpUpdateTransport::HttpUpdateTransport(Options options) : options_(std::move(options))
{
    // A client passed in stays the caller's and must outlive this transport; otherwise one is
    // created and owned here.
    if (!options_.client) {
        ownClient_ = std::make_unique<QNetworkAccessManager>();
        options_.client = ownClient_.get();
    }
    // A delay hook takes precedence, and timers is then not used. The lambda keeps a raw pointer,
    // so a timer source passed in must outlive the transport.
    if (!options_.delay) {
        varnel::TimerSource* timers = options_.timers ? options_.timers : &varnel::RealTimerSource::instance();
        options_.delay = [timers](std::chrono::milliseconds duration) { return timers->sleep(duration); };
    }
}

HttpUpdateTransport::~HttpUpdateTransport() = default;

QCoro::Task<void> HttpUpdateTransport::downloadBounded(QUrl uri, QString destination, qint64 maximumBytes, UpdateProgress onProgress)
{
    transport::checkMaximumBytes(maximumBytes);
    if (uri.scheme() != u"http" && uri.scheme() != u"https")
        throw UnsupportedOperationError(QStringLiteral("HTTP transport cannot fetch %1.").arg(uri.scheme()));
    transport::createParentOf(destination);
    const QString partial = transport::partialPathOf(destination);
    // C++ forbids co_await inside a catch handler, so the handlers only record the outcome and the
    // backoff is awaited after them.
    std::exception_ptr failure;
    for (int attempt = 1;; ++attempt) {
        bool retry = false;
        try {
            co_await downloadOnce(uri, partial, maximumBytes, onProgress);
            // Inside the try block, so a failed move is handled as a final failure by the
            // catch-all below.
            transport::promotePartial(partial, destination);
            co_return;
        } catch (const RetryableHttpStatus& status) {
            // maxAttempts counts the first try as well: a value of 3 means at most two waits.
            if (attempt >= options_.retryPolicy.maxAttempts)
                failure = std::make_exception_ptr(status.toHttpException(uri));
            else
                retry = true;
        } catch (const UpdateNetworkError&) {
            if (attempt >= options_.retryPolicy.maxAttempts)
                failure = std::current_exception();
            else
                retry = true;
        } catch (...) {
            // Size limits, other HTTP statuses and file errors would not improve with another try,
            // so they end the loop.
            failure = std::current_exception();
        }
        if (!retry)
            break;
        // Makes the next attempt start from byte 0 without a range header. Resuming therefore
        // applies just to a partial file that was there before this call.
        transport::removeIfExists(partial);
        const std::chrono::milliseconds wait = options_.retryPolicy.delayAfter(attempt);
        co_await options_.delay(wait);
    }
    transport::removeIfExists(partial);
    try {
        // Rethrown here to sort it by type: a size failure also deletes the destination, while
        // others pass through and leave an earlier download in place.
        std::rethrow_exception(failure);
    } catch (const UpdateDownloadSizeLimitException&) {
        transport::removeIfExists(destination);
        throw;
    }
}

QCoro::Task<void> HttpUpdateTransport::downloadOnce(QUrl uri, QString partial, qint64 maximumBytes, UpdateProgress onProgress)
{
    const QFileInfo existingInfo(partial);
    const qint64 existing = existingInfo.exists() ? existingInfo.size() : 0;
    // Fails before any request is sent. A partial file exactly as large as the bound is still let
    // through.
    if (existing > maximumBytes)
        throw UpdateDownloadSizeLimitException(uri, maximumBytes, existing);

    QNetworkRequest request(uri);
    // An https request never follows a redirect to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Qt restarts this timeout whenever bytes move, so it ends stalled transfers but not slow,
    // steady ones.
    request.setTransferTimeout(int(options_.idleTimeout.count()));
    // With 100 bytes on disk this asks for "bytes=100-", from byte 100 to the end. An empty
    // partial file is treated like none.
    if (existing >= 1)
        request.setRawHeader("range", QByteArray("bytes=") + QByteArray::number(existing) + '-');
    HttpRequestAttempt attempt(options_.client->get(request), uri);
    co_await attempt.awaitHead();
    const std::optional<int> status = attempt.status();
    // Thrown as a network error, which the loop in downloadBounded retries.
    if (!status)
        throw attempt.networkError();
    if (*status < 200 || *status >= 300) {
        // Reading the body to its end lets the request finish, so close() has nothing to abort.
        co_await attempt.drain();
        if (options_.retryPolicy.retryableStatusCodes.contains(*status))
            throw RetryableHttpStatus{*status};
        throw UpdateHttpError(QStringLiteral("Failed to download %1: HTTP %2").arg(uriText(uri)).arg(*status), uri);
    }
    // Without a partial file no range was sent, so any 2xx status, 206 included, is taken as the
    // whole body.
    bool fresh = existing == 0;
    if (existing >= 1 && *status != 206) {
        if (*status != 200) {
            co_await attempt.drain();
            throw UpdateHttpError(QStringLiteral("Failed to resume %1: HTTP %2").arg(uriText(uri)).arg(*status), uri);
        }
        // The server ignored the range: start again from byte 0.
        transport::removeIfExists(partial);
        fresh = true;
    }
    if (fresh) {
        const auto length = contentLengthOf(attempt.reply());
        checkDeclaredSize(length, maximumBytes, uri);
        // Truncates, and reports progress without a total when the server declared no length.
        co_await writeStream(attempt, partial, maximumBytes, false, onProgress, uri, length, 0);
    } else {
        transport::ContentRange range;
        range = co_await validateContentRange(attempt, existing, uri);
        // Tests the size of the whole file, not of this response: with 100 bytes on disk and a
        // total of 200, Content-Length would be just 100.
        checkDeclaredSize(range.total, maximumBytes, uri);
        co_await writeStream(attempt, partial, maximumBytes, true, onProgress, uri, range.total, existing);
    }
    attempt.close();
}

} // namespace varnel::desktop_updater
