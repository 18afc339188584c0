#include "base/iso_time.h"

#include <QRegularExpression>
#include <ctime>

namespace varnel {

using namespace std::chrono;

Timestamp nowTimestamp() { return time_point_cast<microseconds>(system_clock::now()); }
qint64 epochMicros(Timestamp t) { return t.time_since_epoch().count(); }
Timestamp timestampFromEpochMicros(qint64 micros) { return Timestamp(microseconds(micros)); }

namespace {

// Splits an instant into whole seconds (floor) and the non-negative microsecond remainder.
std::pair<std::time_t, int> splitSeconds(Timestamp t)
{
    const qint64 us = epochMicros(t);
    qint64 secs = us / 1000000;
    qint64 rem = us % 1000000;
    if (rem < 0) {
        rem += 1000000;
        secs -= 1;
    }
    return {std::time_t(secs), int(rem)};
}

QString fraction(int micros)
{
    const int ms = micros / 1000, us = micros % 1000;
    QString out = QStringLiteral(".%1").arg(ms, 3, 10, QLatin1Char('0'));
    if (us != 0)
        out += QStringLiteral("%1").arg(us, 3, 10, QLatin1Char('0'));
    return out;
}

QString formatTm(const std::tm& tm, int micros)
{
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
               .arg(tm.tm_year + 1900, 4, 10, QLatin1Char('0'))
               .arg(tm.tm_mon + 1, 2, 10, QLatin1Char('0'))
               .arg(tm.tm_mday, 2, 10, QLatin1Char('0'))
               .arg(tm.tm_hour, 2, 10, QLatin1Char('0'))
               .arg(tm.tm_min, 2, 10, QLatin1Char('0'))
               .arg(tm.tm_sec, 2, 10, QLatin1Char('0'))
        + fraction(micros);
}

} // namespace

QString formatIsoUtc(Timestamp t)
{
    auto [secs, micros] = splitSeconds(t);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    return formatTm(tm, micros) + QLatin1Char('Z');
}

QString formatIsoLocal(Timestamp t)
{
    auto [secs, micros] = splitSeconds(t);
    std::tm tm{};
    localtime_r(&secs, &tm);
    return formatTm(tm, micros);
}

std::optional<Timestamp> parseIso(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?\s?(Z|z|[+-]\d\d(?::?\d\d)?)?)?$)"));
    const auto m = pattern.match(text.toString());
    if (!m.hasMatch())
        return std::nullopt;
    const int y = m.captured(1).toInt();
    const int mo = m.captured(2).toInt(), d = m.captured(3).toInt();
    const int hour = m.captured(4).toInt(), minute = m.captured(5).toInt(), second = m.captured(6).toInt();
    QString frac = m.captured(7).left(6);
    while (frac.size() < 6)
        frac += QLatin1Char('0');
    const int micros = frac.toInt();
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || hour > 24 || minute > 59 || second > 59)
        return std::nullopt;

    const year_month_day ymd{std::chrono::year(y), std::chrono::month(unsigned(mo)), std::chrono::day(unsigned(d))};
    if (!ymd.ok())
        return std::nullopt;
    const QString zone = m.captured(8);
    qint64 wallSeconds = qint64(sys_days(ymd).time_since_epoch().count()) * 86400 + hour * 3600 + minute * 60 + second;
    if (!zone.isEmpty()) {
        qint64 offset = 0;
        if (zone != QLatin1String("Z") && zone != QLatin1String("z")) {
            const QString digits = QString(zone.mid(1)).remove(QLatin1Char(':'));
            offset = digits.left(2).toInt() * 3600 + (digits.size() > 2 ? digits.mid(2, 2).toInt() * 60 : 0);
            if (zone.startsWith(QLatin1Char('-')))
                offset = -offset;
        }
        return timestampFromEpochMicros((wallSeconds - offset) * 1000000 + micros);
    }
    // Local wall time: let the C library find the offset in force then.
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    const std::time_t local = std::mktime(&tm);
    return timestampFromEpochMicros(qint64(local) * 1000000 + micros);
}

QString formatDuration(Micros d)
{
    qint64 us = d.count();
    const bool negative = us < 0;
    if (negative)
        us = -us;
    const qint64 hours = us / 3600000000LL;
    const qint64 minutes = (us / 60000000LL) % 60;
    const qint64 seconds = (us / 1000000LL) % 60;
    const qint64 micros = us % 1000000LL;
    return QStringLiteral("%1%2:%3:%4.%5")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(micros, 6, 10, QLatin1Char('0'));
}

} // namespace varnel
