#include "projects_app/environment/environment_display.h"

#include <QDateTime>
#include <QUrl>

namespace varnel::projects_app {

namespace {

// An http(s) address with nothing in it that could carry a secret: no user information, query or
// fragment.
bool isPlainWebAddress(const QString& value)
{
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return false;
    return url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment();
}

} // namespace

QString environmentDisplayValue(const QString& name, const QString& value)
{
    if (name == u"APP_BASE_URL" && isPlainWebAddress(value))
        return value;
    return value.isEmpty() ? QStringLiteral("(빈 값)") : QStringLiteral("•••• ••••");
}

QString environmentDisplayDate(const std::optional<Timestamp>& time)
{
    if (!time)
        return QStringLiteral("—");
    const QDate date = QDateTime::fromMSecsSinceEpoch(epochMicros(*time) / 1000).toLocalTime().date();
    return QStringLiteral("%1월 %2일").arg(date.month()).arg(date.day());
}

} // namespace varnel::projects_app
