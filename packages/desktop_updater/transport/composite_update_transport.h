#pragma once
// Dispatches a download on the URL's scheme: http and https to the HTTP transport, file to the file
// transport; any other scheme is refused.

#include "desktop_updater/transport/file_update_transport.h"
#include "desktop_updater/transport/http_update_transport.h"

namespace varnel::desktop_updater {

class CompositeUpdateTransport final : public UpdateTransport {
public:
    explicit CompositeUpdateTransport(HttpUpdateTransport::Options httpOptions = {});
    QCoro::Task<void> downloadBounded(QUrl uri, QString destination, qint64 maximumBytes, UpdateProgress onProgress = {}) override;

private:
    HttpUpdateTransport http_;
    FileUpdateTransport file_;
};

// The update client's bound for the index and the descriptor.
inline constexpr qint64 metadataMaximumBytes = 4 * 1024 * 1024;

} // namespace varnel::desktop_updater
