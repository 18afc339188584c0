/*
 * Derives the share status text and the usable link from a project and a given time, with expiry
 * counted from the exact moment on.
 */
#include "customer_app/share/customer_share_status.h"

namespace varnel::customer_app {

QString customerShareStatus(const CustomerProject& project, Timestamp now)
{
    if (!project.shareUrl)
        return QStringLiteral("닫힘");
    if (!project.shareExpiresAt || now >= *project.shareExpiresAt)
        return QStringLiteral("만료됨");
    constexpr qint64 day = 86400;
    const qint64 seconds = std::chrono::floor<std::chrono::seconds>(*project.shareExpiresAt - now).count();
    // Adding day - 1 rounds up: 86400 seconds left give 1 day, 86401 give 2.
    return QStringLiteral("열림 · %1일").arg((seconds + day - 1) / day);
}

std::optional<QString> customerShareActiveUrl(const CustomerProject& project, bool canShare, Timestamp now)
{
    if (!canShare || !project.shareUrl || !project.shareExpiresAt || now >= *project.shareExpiresAt)
        return std::nullopt;
    return project.shareUrl->toString();
}

} // namespace varnel::customer_app
