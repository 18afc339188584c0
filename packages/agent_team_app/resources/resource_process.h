#pragma once
// One line of the process table, and the parse of the table's text form
// ("pid ppid rss time lstart(5 tokens) command", no header line).

#include <QList>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::agent_team_app {

struct ResourceProcess {
    qint64 pid = 0;
    qint64 parentPid = 0;
    qint64 rssBytes = 0;
    double cpuSeconds = 0;
    // The start time as the table gives it, white space runs collapsed to one blank; with `pid` it
    // tells one process from a later one that reuses the pid.
    QString started;
    // May contain blanks.
    QString command;

    bool operator==(const ResourceProcess&) const = default;

    // Lines that do not match, or whose CPU time does not read, are skipped; table order is kept.
    static QList<ResourceProcess> parse(const QString& text);
    // "[days-][hours:]minutes:seconds[.fraction]" in seconds, or none.
    static std::optional<double> parseTime(const QString& text);
};

void PrintTo(const ResourceProcess& process, std::ostream* out);

} // namespace varnel::agent_team_app
