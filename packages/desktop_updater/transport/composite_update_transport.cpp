/*
 * Checks the bound, then hands the download to one of two owned transports and awaits it, so a
 * failure there reaches the caller unchanged.
 */
#include "desktop_updater/transport/composite_update_transport.h"

#include "desktop_updater/feed/update_errors.h"

namespace varnel::desktop_updater {

CompositeUpdateTransport::CompositeUpdateTransport(HttpUpdateTransport::Options httpOptions) : http_(std::move(httpOptions)) {}

QCoro::Task<void> CompositeUpdateTransport::downloadBounded(QUrl uri, QString destination, qint64 maximumBytes,
                                                            UpdateProgress onProgress)
{
    // Comes first, so a negative bound is reported whatever the scheme is.
    transport::checkMaximumBytes(maximumBytes);
    const QString scheme = uri.scheme();
    if (scheme == u"http" || scheme == u"https")
        co_await http_.downloadBounded(uri, destination, maximumBytes, onProgress);
    else if (scheme == u"file")
        co_await file_.downloadBounded(uri, destination, maximumBytes, onProgress);
    else
        throw UnsupportedOperationError(QStringLiteral("Unsupported update URL scheme: ") + scheme);
}

} // namespace varnel::desktop_updater
