#pragma once
// The one way the update engine fetches bytes: copy the resource a URL names into a destination file,
// never accepting more than a bound, reporting progress, and leaving either the whole file at the
// destination or none. Bytes go to destination + ".part" only; the destination appears by one rename.

#include "base/failures.h"

#include <QCoroTask>
#include <QUrl>
#include <functional>
#include <optional>

namespace varnel::desktop_updater {

// (bytes now in the partial file, including any already there; the whole size when declared)
using UpdateProgress = std::function<void(qint64 receivedBytes, std::optional<qint64> totalBytes)>;

class UpdateTransport {
public:
    virtual ~UpdateTransport() = default;
    // `maximumBytes` must be 0 or more (an InvalidArgumentError naming it otherwise, before any file
    // operation).
    virtual QCoro::Task<void> downloadBounded(QUrl uri, QString destination, qint64 maximumBytes,
                                              UpdateProgress onProgress = {}) = 0;
};

// Text: "Update download from <uri> exceeds the <maximumBytes>-byte limit (<actualBytes> bytes)."
class UpdateDownloadSizeLimitException : public varnel::VarnelError {
public:
    UpdateDownloadSizeLimitException(QUrl uri, qint64 maximumBytes, qint64 actualBytes);
    const QUrl& uri() const { return uri_; }
    qint64 maximumBytes() const { return maximumBytes_; }
    qint64 actualBytes() const { return actualBytes_; }
    QString text() const override;

private:
    QUrl uri_;
    qint64 maximumBytes_, actualBytes_;
};

// An HTTP answer the engine refuses; carries the URL. Text: the message.
class UpdateHttpError : public varnel::VarnelError {
public:
    UpdateHttpError(QString message, QUrl uri);
    const QString& message() const { return message_; }
    const QUrl& uri() const { return uri_; }
    QString text() const override { return message_; }

private:
    QString message_;
    QUrl uri_;
};

// A failure below HTTP: refused connection, reset, unknown host, time-out. Retried by the HTTP
// transport. Text: "UpdateNetworkError: <reason> (<uri>)".
class UpdateNetworkError : public varnel::VarnelError {
public:
    UpdateNetworkError(QString reason, QUrl uri);
    const QString& reason() const { return reason_; }
    QString text() const override;

private:
    QString reason_;
    QUrl uri_;
};

namespace transport {

// Throws the InvalidArgumentError for a negative bound.
void checkMaximumBytes(qint64 maximumBytes);
QString partialPathOf(const QString& destination);
// Removes a file when it exists; a missing file is not an error.
void removeIfExists(const QString& path);
// Creates a folder with its missing ancestors.
void createParentOf(const QString& path);
// Replaces the destination by the partial file, in one rename.
void promotePartial(const QString& partial, const QString& destination);

} // namespace transport
} // namespace varnel::desktop_updater
