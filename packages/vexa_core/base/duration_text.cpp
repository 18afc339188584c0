/*
 * Splits a signed microsecond count into clock fields with integer division; hours are never
 * wrapped into days.
 */
#include "vexa_core/base/duration_text.h"

namespace varnel::vexa_core {

QString formatDuration(Micros d)
{
    // The sign comes off first, since C++ remainders of a negative count would put a minus in
    // several fields.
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

} // namespace varnel::vexa_core
