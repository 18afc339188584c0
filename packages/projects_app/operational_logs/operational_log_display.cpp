/*
 * Turns log values into the texts the page shows, from plain arguments and without any shared
 * state. Clock texts go through localOf, which hands Qt whole milliseconds;
 * operationalLogLocalTime then appends the microseconds that Qt's time cannot carry. The row label
 * reuses the row time, and the details text reuses the local time for both ends of the window. A
 * null batch means nothing has been fetched, and the status and details texts each have their own
 * wording for it.
 */
#include "projects_app/operational_logs/operational_log_display.h"

#include <QDateTime>

namespace varnel::projects_app {
namespace {

// A level missing from this list would not be needed for "전체", so a new level has to be added here
// too.
const QList<OperationalLogLevel> kEveryLevel{OperationalLogLevel::error, OperationalLogLevel::warning, OperationalLogLevel::info,
                                             OperationalLogLevel::debug, OperationalLogLevel::unknown};

QDateTime localOf(Timestamp time, const QTimeZone& zone)
{
    return QDateTime::fromMSecsSinceEpoch(epochMicros(time) / 1000, zone);
}

qint64 microsWithinMilli(Timestamp time)
{
    const qint64 rest = epochMicros(time) % 1000;
    return rest < 0 ? rest + 1000 : rest;
}

} // namespace

QString operationalLogRangeLabel(Micros range)
{
    using namespace std::chrono_literals;
    if (range == 15min)
        return QStringLiteral("최근 15분");
    if (range == 1h)
        return QStringLiteral("최근 1시간");
    if (range == 24h)
        return QStringLiteral("최근 24시간");
    // Any range not matched above ends here, so a new range needs its own branch or it would read
    // as seven days.
    return QStringLiteral("최근 7일");
}

QString operationalLogLevelsValue(const QList<OperationalLogLevel>& levels)
{
    // Asks for each level by membership, so neither the order of the filter nor a duplicate in it
    // matters.
    bool all = true;
    for (const OperationalLogLevel level : kEveryLevel)
        all = all && levels.contains(level);
    if (all)
        return QStringLiteral("전체");
    if (levels.isEmpty())
        return QStringLiteral("선택 없음");
    QStringList labels;
    for (const OperationalLogLevel level : levels)
        labels.append(label(level));
    return labels.join(QStringLiteral(" · "));
}

QList<OperationalLogLevel> toggledOperationalLogLevels(const QList<OperationalLogLevel>& levels, OperationalLogLevel level, bool on)
{
    QList<OperationalLogLevel> next = levels;
    // Removing first keeps a level that is turned on twice from appearing twice, and moves it to
    // the end: error turned on in [error, info] gives [info, error].
    next.removeAll(level);
    if (on)
        next.append(level);
    return next;
}

QString operationalLogStatusText(const OperationalLogBatch* batch, qsizetype visible)
{
    if (!batch)
        return QStringLiteral("CloudWatch · 조회 대기");
    return QStringLiteral("CloudWatch · 가져온 %1건 중 %2건 · %3")
        .arg(batch->events.size())
        .arg(visible)
        .arg(batch->hasMore ? QStringLiteral("일부 결과") : QStringLiteral("조회 완료"));
}

QString operationalLogDetailsText(const OperationalLogBatch* batch, const QTimeZone& zone)
{
    if (!batch)
        return QStringLiteral("CloudWatch 연결 설정");
    return QStringList{
        batch->connection.logGroupArn(),
        QStringLiteral("AWS 프로필 ") + batch->connection.profile(),
        batch->callerArn,
        operationalLogLocalTime(batch->query.fromUtc(), zone) + QStringLiteral(" ~ ") + operationalLogLocalTime(batch->query.untilUtc(), zone),
    }
        .join(u'\n');
}

QString operationalLogLocalTime(Timestamp time, const QTimeZone& zone)
{
    QString text = localOf(time, zone).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // A time 1234567 microseconds after the epoch has 1234 whole milliseconds and 567 left, so its
    // seconds read "01.234567". A rest of 7 is padded to "007"; a rest of zero adds nothing.
    if (const qint64 micros = microsWithinMilli(time))
        text += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
    return text;
}

QString operationalLogRowTime(Timestamp time, const QTimeZone& zone) { return localOf(time, zone).toString(QStringLiteral("HH:mm:ss")); }

QString operationalLogRowLabel(const OperationalLogEvent& event, const QTimeZone& zone)
{
    return QStringList{operationalLogRowTime(event.timestamp(), zone), label(event.level()), event.source(), event.message()}.join(
        QStringLiteral(" · "));
}

QString operationalLogExportName(DeploymentEnvironment environment)
{
    return QStringLiteral("varnel-logs-") + nameOf(environment) + QStringLiteral(".json");
}

} // namespace varnel::projects_app
