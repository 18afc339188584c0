#pragma once
// What each workspace costs in one sample, what the machine offers, and how processes are attributed
// to workspaces: a process belongs to the first root met on the walk up its parents.

#include "agent_team_app/resources/resource_process.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace varnel::agent_team_app {

struct ResourceUsage {
    // In table order.
    QList<ResourceProcess> processes;
    qint64 rssBytes = 0;
    // None when it cannot be computed (no earlier sample of any of its processes).
    std::optional<double> cpuPercent;
};

struct ResourceCapacity {
    std::optional<qint64> memoryBytes;
    std::optional<qint64> diskTotalBytes;
    std::optional<qint64> diskFreeBytes;
    bool operator==(const ResourceCapacity&) const = default;
};

// Group id and usage, groups in order of first appearance; groups without processes are absent.
using ResourceUsageList = QList<std::pair<QString, ResourceUsage>>;

// `roots` maps a process id to a group id. CPU counts only for a process that the previous sample
// held with the same pid and start text and a CPU time not above the current one; 100 percent means
// every logical processor was busy for the whole interval.
ResourceUsageList attributeResources(int cores, const QList<ResourceProcess>& processes, const QHash<qint64, QString>& roots,
                                     const QList<ResourceProcess>& previous, double elapsedSeconds);

// The CPU seconds `process` used since `previous` held it, or none when it is not the same process
// or its time went down.
std::optional<double> cpuSecondsSince(const ResourceProcess& process, const QHash<qint64, ResourceProcess>& previous);
QHash<qint64, ResourceProcess> indexByPid(const QList<ResourceProcess>& processes);

// "측정되지 않음", "<MiB with one decimal> MB" below 2^30, "<GiB with two decimals> GB" from there.
QString resourceBytes(std::optional<qint64> bytes);

} // namespace varnel::agent_team_app
