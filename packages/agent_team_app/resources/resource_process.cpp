/*
 * Turns a textual process table into records, one line at a time. The line pattern splits the
 * columns, and the CPU time column then goes through its own parser. A line that fails at either
 * step is dropped without touching its neighbours.
 */
#include "agent_team_app/resources/resource_process.h"

#include <QRegularExpression>
#include <cmath>

namespace varnel::agent_team_app {

QList<ResourceProcess> ResourceProcess::parse(const QString& text)
{
    // The start time takes exactly five tokens and the command takes the rest of the line, which
    // is how a command with blanks stays whole.
    static const QRegularExpression line(
        QStringLiteral(R"(^\s*(\d+)\s+(\d+)\s+(\d+)\s+(\S+)\s+((?:\S+\s+){4}\S+)\s+(.+)$)"));
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    QList<ResourceProcess> result;
    for (const QString& row : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line.match(row);
        if (!match.hasMatch())
            continue;
        const std::optional<double> cpu = parseTime(match.captured(4));
        if (!cpu)
            continue;
        bool pidOk = false, parentOk = false, rssOk = false;
        ResourceProcess process;
        process.pid = match.captured(1).toLongLong(&pidOk);
        process.parentPid = match.captured(2).toLongLong(&parentOk);
        // The column is in KiB: 2048 becomes 2097152 bytes. A failed conversion yields 0 and the
        // row is dropped just below.
        process.rssBytes = match.captured(3).toLongLong(&rssOk) * 1024;
        if (!pidOk || !parentOk || !rssOk)
            continue;
        process.cpuSeconds = *cpu;
        process.started = match.captured(5).replace(blanks, QStringLiteral(" "));
        process.command = match.captured(6);
        // A table written with CR LF line ends leaves the CR on the command.
        if (process.command.endsWith(QLatin1Char('\r')))
            process.command.chop(1);
        result.append(process);
    }
    return result;
}

std::optional<double> ResourceProcess::parseTime(const QString& text)
{
    const QStringList pieces = text.split(QLatin1Char('-'));
    if (pieces.size() > 2)
        return std::nullopt;
    const QStringList parts = pieces.last().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    double value = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const double number = part.toDouble(&ok);
        if (!ok || !std::isfinite(number) || number < 0)
            return std::nullopt;
        // Each part shifts the earlier ones up by a factor of 60: "1:02:03.5" runs through 1, 62
        // and 3723.5. With "2-" in front, 172800 is added, giving 176523.5.
        value = value * 60 + number;
    }
    if (pieces.size() == 2) {
        bool ok = false;
        const qint64 days = pieces.first().toLongLong(&ok);
        // toLongLong would take a leading plus sign, which is not part of the format.
        if (!ok || days < 0 || pieces.first().startsWith(QLatin1Char('+')))
            return std::nullopt;
        value += double(days) * 86400;
    }
    return value;
}

void PrintTo(const ResourceProcess& p, std::ostream* out)
{
    *out << "ResourceProcess(" << p.pid << ", parent " << p.parentPid << ", rss " << p.rssBytes << ", cpu " << p.cpuSeconds
         << ", started '" << p.started.toStdString() << "', '" << p.command.toStdString() << "')";
}

} // namespace varnel::agent_team_app
