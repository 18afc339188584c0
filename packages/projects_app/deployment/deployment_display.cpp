/*
 * Words a past moment by how long ago it was, through thresholds that each rely on the earlier
 * ones having returned, and passes on the theme's font families.
 */
#include "projects_app/deployment/deployment_display.h"

#include "ui/theme/varnel_fonts.h"

namespace varnel::projects_app {

QString deploymentRelative(const QDateTime& time, const QDateTime& now)
{
    constexpr qint64 minute = 60 * 1000;
    constexpr qint64 hour = 60 * minute;
    constexpr qint64 day = 24 * hour;
    const qint64 ago = time.msecsTo(now);
    if (ago < minute)
        return QStringLiteral("방금");
    // Integer division rounds down: 119,000 ms ago gives 119000 / 60000 = 1, so "1분 전".
    if (ago < hour)
        return QStringLiteral("%1분 전").arg(ago / minute);
    if (ago < day)
        return QStringLiteral("%1시간 전").arg(ago / hour);
    // Covers 24 to just under 48 elapsed hours, not calendar days.
    if (ago < 2 * day)
        return QStringLiteral("어제");
    return QStringLiteral("%1월 %2일").arg(time.date().month()).arg(time.date().day());
}

QString deploymentRelative(Timestamp time, Timestamp now)
{
    // Microseconds become milliseconds, dropping the remainder.
    const auto utc = [](Timestamp t) { return QDateTime::fromMSecsSinceEpoch(epochMicros(t) / 1000, Qt::UTC); };
    return deploymentRelative(utc(time), utc(now));
}

QString DeploymentDisplay::fontFamily()
{
    return ui::VarnelFonts::interfaceFamily();
}

QString DeploymentDisplay::monoFamily()
{
    return ui::VarnelFonts::monoFamily();
}

} // namespace varnel::projects_app
