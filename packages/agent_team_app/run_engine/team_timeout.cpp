/*
 * Formats an expired wait as hours, minutes, seconds and microseconds, followed by its message.
 */
#include "agent_team_app/run_engine/team_timeout.h"

namespace varnel::agent_team_app {

QString TeamTimeout::text() const
{
    // 3725250 ms becomes 3725 seconds and 250000 microseconds, shown as 1:02:05.250000.
    const qint64 micros = qint64(duration_.count()) * 1000;
    const qint64 seconds = micros / 1000000;
    // The message is appended after the substitutions, so a "%1" inside it stays as written.
    return QStringLiteral("TimeoutException after %1:%2:%3.%4: ")
               .arg(seconds / 3600)
               .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
               .arg(seconds % 60, 2, 10, QLatin1Char('0'))
               .arg(micros % 1000000, 6, 10, QLatin1Char('0')) +
           message_;
}

} // namespace varnel::agent_team_app
