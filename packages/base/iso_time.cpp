#include "base/iso_time.h"

#include <QRegularExpression>
#include <cerrno>
#include <ctime>
#include <limits>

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

// At least four digits after the sign: the reader counts only digits in the width.
QString yearText(qint64 year)
{
    const QString digits = QStringLiteral("%1").arg(year < 0 ? -year : year, 4, 10, QLatin1Char('0'));
    return year < 0 ? QLatin1Char('-') + digits : digits;
}

QString formatTm(const std::tm& tm, int micros)
{
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
               .arg(yearText(qint64(tm.tm_year) + 1900))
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

namespace {

bool isLeapYear(qint64 y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

int daysInMonth(qint64 y, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(y) ? 29 : days[month - 1];
}

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar, for any 64-bit year
// the text can hold (std::chrono::year stops at 16 bits).
qint64 daysFromCivil(qint64 y, int month, int day)
{
    y -= month <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yearOfEra = y - era * 400;
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The instant, or nothing when it lies outside what a Timestamp holds. The sum is taken in 128
// bits: the whole seconds of an instant near either limit overflow 64 bits before the fraction
// brings them back.
std::optional<Timestamp> instantOf(__int128 seconds, int micros)
{
    const __int128 total = seconds * 1000000 + micros;
    if (total < std::numeric_limits<qint64>::min() || total > std::numeric_limits<qint64>::max())
        return std::nullopt;
    return timestampFromEpochMicros(qint64(total));
}

} // namespace

std::optional<Timestamp> parseIso(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?\s?(Z|z|[+-]\d\d(?::?\d\d)?)?)?$)"));
    const auto m = pattern.match(text.toString());
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 y = m.captured(1).toLongLong();
    const int mo = m.captured(2).toInt(), d = m.captured(3).toInt();
    const int hour = m.captured(4).toInt(), minute = m.captured(5).toInt(), second = m.captured(6).toInt();
    QString frac = m.captured(7).left(6);
    while (frac.size() < 6)
        frac += QLatin1Char('0');
    const int micros = frac.toInt();
    if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || hour > 24 || minute > 59 || second > 59)
        return std::nullopt;

    const QString zone = m.captured(8);
    const __int128 wallSeconds = __int128(daysFromCivil(y, mo, d)) * 86400 + hour * 3600 + minute * 60 + second;
    if (!zone.isEmpty()) {
        qint64 offset = 0;
        if (zone != QLatin1String("Z") && zone != QLatin1String("z")) {
            const QString digits = QString(zone.mid(1)).remove(QLatin1Char(':'));
            offset = digits.left(2).toInt() * 3600 + (digits.size() > 2 ? digits.mid(2, 2).toInt() * 60 : 0);
            if (zone.startsWith(QLatin1Char('-')))
                offset = -offset;
        }
        return instantOf(wallSeconds - offset, micros);
    }
    // Local wall time: let the C library find the offset in force then. A year a day away from what
    // an instant holds is refused before the C library is asked, so its answer always fits.
    if (!instantOf(wallSeconds + 86400, micros) || !instantOf(wallSeconds - 86400, micros))
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = int(y - 1900);
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    errno = 0;
    const std::time_t local = std::mktime(&tm);
    if (local == std::time_t(-1) && errno != 0)
        return std::nullopt;
    return instantOf(local, micros);
}

QString formatDuration(Micros d)
{
    const bool negative = d.count() < 0;
    // Unsigned, so that the most negative duration has a magnitude too.
    const quint64 us = negative ? 0 - quint64(d.count()) : quint64(d.count());
    const quint64 hours = us / 3600000000ULL;
    const quint64 minutes = (us / 60000000ULL) % 60;
    const quint64 seconds = (us / 1000000ULL) % 60;
    const quint64 micros = us % 1000000ULL;
    return QStringLiteral("%1%2:%3:%4.%5")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(micros, 6, 10, QLatin1Char('0'));
}

} // namespace varnel
