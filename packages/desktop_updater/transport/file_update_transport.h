#pragma once
// Fetches file URLs (local feeds) by copying the source into the partial file chunk by chunk.

#include "desktop_updater/transport/update_transport.h"

namespace varnel::desktop_updater {

class FileUpdateTransport final : public UpdateTransport {
public:
    QCoro::Task<void> downloadBounded(QUrl uri, QString destination, qint64 maximumBytes, UpdateProgress onProgress = {}) override;
};

} // namespace varnel::desktop_updater
