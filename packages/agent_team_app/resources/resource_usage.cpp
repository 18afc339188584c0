/*
 * Assigns every process to a workspace by climbing its parent chain, totals memory and CPU for
 * each group, and formats byte counts for display. attributeResources first indexes both samples
 * by pid, then fills the groups in table order, and only afterwards sums them with the help of
 * cpuSecondsSince. The functions keep no state, so the caller must hold on to the previous sample
 * and the time between the two.
 */
#include "agent_team_app/resources/resource_usage.h"

#include <QSet>

namespace varnel::agent_team_app {

QHash<qint64, ResourceProcess> indexByPid(const QList<ResourceProcess>& processes)
{
    QHash<qint64, ResourceProcess> index;
    for (const ResourceProcess& process : processes)
        index.insert(process.pid, process);
    return index;
}

// The start text is compared because a pid can be reused: a new process with an old pid must not
// be charged against its predecessor's time.
std::optional<double> cpuSecondsSince(const ResourceProcess& process, const QHash<qint64, ResourceProcess>& previous)
{
    const auto before = previous.constFind(process.pid);
    if (before == previous.constEnd() || before->started != process.started || process.cpuSeconds < before->cpuSeconds)
        return std::nullopt;
    return process.cpuSeconds - before->cpuSeconds;
}

ResourceUsageList attributeResources(int cores, const QList<ResourceProcess>& processes, const QHash<qint64, QString>& roots,
                                     const QList<ResourceProcess>& previous, double elapsedSeconds)
{
    const QHash<qint64, ResourceProcess> current = indexByPid(processes);
    const QHash<qint64, ResourceProcess> before = indexByPid(previous);
    ResourceUsageList groups;
    QHash<QString, qsizetype> position;
    for (const ResourceProcess& process : processes) {
        QSet<qint64> visited;
        qint64 pid = process.pid;
        // The walk begins at the process itself, so a root is its own first match. It ends at a
        // parent missing from the table or at pid 0, and the visited set stops it when the parent
        // links form a loop.
        while (pid > 0) {
            if (visited.contains(pid))
                break;
            visited.insert(pid);
            const auto root = roots.constFind(pid);
            if (root != roots.constEnd()) {
                auto at = position.constFind(*root);
                if (at == position.constEnd()) {
                    // The map stores an index, not a pointer, because appending a group may move
                    // the earlier ones in memory.
                    at = position.insert(*root, groups.size());
                    groups.append({*root, ResourceUsage{}});
                }
                groups[*at].second.processes.append(process);
                break;
            }
            const auto record = current.constFind(pid);
            if (record == current.constEnd())
                break;
            pid = record->parentPid;
        }
    }
    for (auto& [id, usage] : groups) {
        double cpu = 0;
        bool qualified = false;
        for (const ResourceProcess& process : std::as_const(usage.processes)) {
            usage.rssBytes += process.rssBytes;
            if (const std::optional<double> used = cpuSecondsSince(process, before)) {
                cpu += *used;
                qualified = true;
            }
        }
        // On 4 cores, 4 CPU seconds over a 2 second interval give 4 / 2 / 4 * 100 = 50 percent.
        if (qualified && elapsedSeconds > 0 && cores >= 1)
            usage.cpuPercent = cpu / elapsedSeconds / cores * 100;
    }
    return groups;
}

QString resourceBytes(std::optional<qint64> bytes)
{
    if (!bytes)
        return QStringLiteral("측정되지 않음");
    constexpr double gib = 1024.0 * 1024 * 1024;
    if (*bytes < qint64(gib))
        return QString::number(double(*bytes) / (1024.0 * 1024), 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(*bytes) / gib, 'f', 2) + QStringLiteral(" GB");
}

} // namespace varnel::agent_team_app
