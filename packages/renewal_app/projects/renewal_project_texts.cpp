/*
 * Turns a project's source and timestamps into the Korean texts shown for it.
 */
#include "renewal_app/projects/renewal_project_texts.h"

#include <QDateTime>

namespace varnel::renewal_app {

QString renewalProjectOriginText(projects_app::ProjectSource source)
{
    switch (source) {
    case projects_app::ProjectSource::local: return QStringLiteral("폴더 추가");
    case projects_app::ProjectSource::cloned: return QStringLiteral("URL 복제");
    case projects_app::ProjectSource::created: return QStringLiteral("새로 만들기");
    }
    return QString();
}

QString renewalProjectDate(Timestamp time)
{
    // Microseconds are divided down to milliseconds for Qt, and the local conversion comes before
    // the date is taken: 20:00 UTC on 6 March gives "2025.3.7" at UTC+9.
    const QDate date = QDateTime::fromMSecsSinceEpoch(epochMicros(time) / 1000).toLocalTime().date();
    return QStringLiteral("%1.%2.%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QString renewalProjectLastOpenedText(const std::optional<Timestamp>& lastOpenedAt)
{
    return lastOpenedAt ? renewalProjectDate(*lastOpenedAt) : QStringLiteral("아직 열지 않음");
}

} // namespace varnel::renewal_app
