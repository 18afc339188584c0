#pragma once
// The numbers at the top of the resource manager: the program's totals, the measured folder sizes
// without double counting, the three metric cards of each view and the points of a sparkline.

#include "agent_team_app/resources/resource_usage.h"
#include "agent_team_app/resources/resource_workspace.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::agent_team_app {

class ResourceMonitor;

// What the cards are made of, as the monitor holds it.
struct ResourceOverviewInputs {
    ResourceUsageList usage;
    int cores = 0;
    ResourceCapacity capacity;
    bool capacityChecked = false;
    // A sample has been kept.
    bool sampled = false;
    QList<double> cpuHistory;
    QList<double> memoryHistory;
    QList<ResourceWorkspace> rows;
    QHash<QString, qint64> sizes;
    QSet<QString> scanned;
    std::function<bool(const ResourceWorkspace&)> eligible;

    static ResourceOverviewInputs of(const ResourceMonitor& monitor);
};

struct ResourceTotals {
    qint64 totalRss = 0;
    std::optional<double> totalCpu;
    std::optional<double> memoryFraction;
    std::optional<double> usedDiskFraction;
    // Rows with a measured size, and those of them that may be deleted.
    QList<ResourceWorkspace> measured;
    QList<ResourceWorkspace> deletable;
};

struct ResourceMetricCard {
    QString title;
    QString value;
    QString subtitle;
    QList<double> history;
    std::optional<double> fraction;
    QColor colour;
    bool operator==(const ResourceMetricCard&) const = default;
};

inline const QColor resourceRed{0xF0, 0x44, 0x52};
inline const QColor resourceBlue{0x31, 0x82, 0xF6};
inline const QColor resourceGreen{0x14, 0xC3, 0x7E};
inline const QColor resourceSparklineGrey{0xB1, 0xB5, 0xBA};

ResourceTotals resourceTotals(const ResourceOverviewInputs& inputs);
// The sizes of the rows' folders, a folder inside another measured folder counted once (with it).
qint64 resourceSizeOf(const QList<ResourceWorkspace>& rows, const QHash<QString, qint64>& sizes);
// Three cards: CPU, memory and disk in the process view; scanned size, freeable size and disk in the
// clean-up view.
QList<ResourceMetricCard> resourceOverviewCards(const ResourceOverviewInputs& inputs, bool cleanupMode);
// The sparkline's points in a box of `width` × `height`; none below two values. The top is the
// largest value, or 1 when no value is above 1, so light load stays near the bottom.
QList<QPointF> resourceSparklinePoints(const QList<double>& values, double width, double height);

} // namespace varnel::agent_team_app
