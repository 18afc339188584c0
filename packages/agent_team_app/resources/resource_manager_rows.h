#pragma once
// What the resource manager's list shows, as plain functions of the monitor's rows and readings: which
// rows a search and the filters keep, their order, their groups, and the texts beside them.

#include "agent_team_app/resources/resource_usage.h"
#include "agent_team_app/resources/resource_workspace.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

namespace varnel::agent_team_app {

enum class ResourceSortKey { cpu, memory };

// The window's filters; the order by size lives in both views, the CPU or memory order only in the
// process view.
struct ResourceRowFilter {
    QString query;
    bool cleanupMode = false;
    bool eligibleOnly = false;
    bool sortBySize = false;
    ResourceSortKey sortKey = ResourceSortKey::memory;
};

struct ResourceRowReadings {
    // Measured folder sizes by row id.
    QHash<QString, qint64> sizes;
    ResourceUsageList usage;
    std::function<bool(const ResourceWorkspace&)> eligible;
};

struct ResourceRowGroup {
    QString groupPath;
    QList<ResourceWorkspace> rows;
};

// "—" for none, else one decimal and "%".
QString resourceCpuText(std::optional<double> percent);
// Whether the search text (compared in lower case) lies in the row's label, group path, path or detail.
bool resourceRowMatches(const ResourceWorkspace& row, const QString& query);
std::optional<ResourceUsage> resourceUsageOf(const ResourceUsageList& usage, const QString& id);
// The rows the list shows, in the order it shows them.
QList<ResourceWorkspace> visibleResourceRows(const QList<ResourceWorkspace>& rows, const ResourceRowFilter& filter,
                                             const ResourceRowReadings& readings);
// Grouped by group path, groups in the order each first occurs.
QList<ResourceRowGroup> groupResourceRows(const QList<ResourceWorkspace>& rows);
// Beside a group's header: "프로세스 없음", or the summed CPU + " CPU · " + the summed memory.
QString resourceGroupUsage(const QList<ResourceWorkspace>& rows, const ResourceUsageList& usage);
// The application's own header row shows only without a search and once it has been measured.
bool resourceShowsApplicationRow(const ResourceRowFilter& filter, const ResourceUsageList& usage);

// The clean-up line under a row: its removal failure, else its check failure, else whether it was scanned.
QString resourceCleanupStatus(const QString& id, const QHash<QString, QString>& removalFailures,
                              const QHash<QString, QString>& checkFailures, bool scanned);

// The questions the window asks before acting.
struct ResourceQuestion {
    QString title;
    QString body;
    QString confirmLabel;
    bool operator==(const ResourceQuestion&) const = default;
};
ResourceQuestion resourceStopQuestion(const ResourceWorkspace& row);
ResourceQuestion resourceDeletionQuestion(const QList<ResourceWorkspace>& rows);

// "<hh:mm:ss> 업데이트".
QString resourceSampledText(const QTime& time);
// The base name of a path, or the path itself when it has none (the root).
QString resourceBaseName(const QString& path);

} // namespace varnel::agent_team_app
