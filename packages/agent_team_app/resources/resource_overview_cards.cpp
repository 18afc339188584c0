/*
 * Turns a snapshot of the monitor into display-ready cards. The snapshot is folded into sums,
 * fractions and row lists first, and the card builder then formats these for the process view or
 * the clean-up view. Unknown CPU and capacity readings stay empty until the text is chosen, so
 * they show a placeholder instead of a false zero. No state is kept between calls; the eligibility
 * callback is the one link back to the live monitor.
 */
#include "agent_team_app/resources/resource_overview_cards.h"

#include "agent_team_app/resources/resource_monitor.h"

#include <QDir>

#include <algorithm>

namespace varnel::agent_team_app {

namespace {

QString oneDecimal(double value) { return QString::number(value, 'f', 1); }

// The folder is compared with a closing slash, so "/a/bc" does not count as inside "/a/b". The
// root "/" already ends in one and gets no second. A path is not inside itself.
bool lowerPathWithin(const QString& path, const QString& folder)
{
    if (path == folder)
        return false;
    return path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

ResourceMetricCard diskCard(const ResourceOverviewInputs& inputs, const ResourceTotals& totals)
{
    ResourceMetricCard card;
    card.title = QStringLiteral("디스크 · 현재 볼륨");
    if (inputs.capacity.diskFreeBytes)
        card.value = resourceBytes(inputs.capacity.diskFreeBytes) + QStringLiteral(" 여유");
    else
        card.value = inputs.capacityChecked ? QStringLiteral("확인 불가") : QStringLiteral("측정 중");
    card.subtitle = inputs.capacity.diskTotalBytes ? QStringLiteral("전체 ") + resourceBytes(inputs.capacity.diskTotalBytes)
                                                   : QStringLiteral("Varnel가 실행된 볼륨");
    card.fraction = totals.usedDiskFraction;
    // With 1000 bytes in total and 80 free the used share is 0.92, which is red. An unknown share
    // stays blue.
    card.colour = totals.usedDiskFraction && *totals.usedDiskFraction >= 0.9 ? resourceRed : resourceBlue;
    return card;
}

} // namespace

ResourceOverviewInputs ResourceOverviewInputs::of(const ResourceMonitor& monitor)
{
    ResourceOverviewInputs inputs;
    inputs.usage = monitor.usage();
    inputs.cores = monitor.cores();
    inputs.capacity = monitor.capacity();
    inputs.capacityChecked = monitor.capacityChecked();
    inputs.sampled = monitor.sampledAt().has_value();
    inputs.cpuHistory = monitor.cpuHistory();
    inputs.memoryHistory = monitor.memoryHistory();
    inputs.rows = monitor.rows();
    inputs.sizes = monitor.sizes();
    inputs.scanned = monitor.scanned();
    // Captures the monitor by reference, unlike the fields above: the monitor must outlive any
    // call of this function, and the answer reflects its state at that moment.
    inputs.eligible = [&monitor](const ResourceWorkspace& row) { return monitor.eligible(row); };
    return inputs;
}

ResourceTotals resourceTotals(const ResourceOverviewInputs& inputs)
{
    ResourceTotals totals;
    for (const auto& [id, usage] : inputs.usage) {
        totals.totalRss += usage.rssBytes;
        // The sum stays empty until one process has a CPU reading, which keeps "not measured"
        // apart from 0. Readings of none, 12.5 and 3 give 15.5.
        if (usage.cpuPercent)
            totals.totalCpu = totals.totalCpu.value_or(0) + *usage.cpuPercent;
    }
    if (inputs.capacity.memoryBytes && *inputs.capacity.memoryBytes >= 1)
        totals.memoryFraction = double(totals.totalRss) / double(*inputs.capacity.memoryBytes);
    // The total must be at least 1 to divide by it. The clamp gives 0 should more be reported free
    // than the volume holds.
    if (inputs.capacity.diskFreeBytes && inputs.capacity.diskTotalBytes && *inputs.capacity.diskTotalBytes >= 1)
        totals.usedDiskFraction =
            std::clamp(1.0 - double(*inputs.capacity.diskFreeBytes) / double(*inputs.capacity.diskTotalBytes), 0.0, 1.0);
    for (const ResourceWorkspace& row : inputs.rows) {
        if (!inputs.sizes.contains(row.id))
            continue;
        totals.measured.append(row);
        // Calling an empty std::function throws, so it is tested first; without a callback no row
        // is deletable.
        if (inputs.eligible && inputs.eligible(row))
            totals.deletable.append(row);
    }
    return totals;
}

// Keying by cleaned path makes rows that share a folder count once, with the last row's size. Rows
// without a size are ignored. Sizes of 100 for "/w", 30 for "/w/a" and 5 for "/x" give 105.
qint64 resourceSizeOf(const QList<ResourceWorkspace>& rows, const QHash<QString, qint64>& sizes)
{
    QHash<QString, qint64> byPath;
    for (const ResourceWorkspace& row : rows)
        if (const auto size = sizes.constFind(row.id); size != sizes.cend())
            byPath.insert(QDir::cleanPath(row.path), *size);
    qint64 sum = 0;
    for (auto it = byPath.cbegin(); it != byPath.cend(); ++it) {
        // The search also meets the folder's own key. It relies on lowerPathWithin refusing equal
        // paths, or every folder would be left out and the sum would be 0.
        const bool inside = std::any_of(byPath.keyBegin(), byPath.keyEnd(), [&](const QString& other) { return lowerPathWithin(it.key(), other); });
        if (!inside)
            sum += it.value();
    }
    return sum;
}

QList<ResourceMetricCard> resourceOverviewCards(const ResourceOverviewInputs& inputs, bool cleanupMode)
{
    const ResourceTotals totals = resourceTotals(inputs);
    // Compared in percent, not as a fraction; an unknown load is blue.
    const QColor cpuColour = totals.totalCpu && *totals.totalCpu >= 75 ? resourceRed : resourceBlue;
    QList<ResourceMetricCard> cards;
    if (cleanupMode) {
        ResourceMetricCard scanned;
        scanned.title = QStringLiteral("스캔한 워크스페이스");
        scanned.value = totals.measured.isEmpty() ? QStringLiteral("스캔 전") : resourceBytes(resourceSizeOf(totals.measured, inputs.sizes));
        scanned.subtitle = QString::number(totals.measured.size()) + QLatin1Char('/') + QString::number(inputs.rows.size())
                           + QStringLiteral("개 크기 확인");
        scanned.colour = cpuColour;
        ResourceMetricCard freeable;
        freeable.title = QStringLiteral("정리 가능 · 예상");
        // Once something is scanned and measured, an empty deletable list shows a size of 0 rather
        // than the placeholder.
        freeable.value = !inputs.scanned.isEmpty() && !totals.measured.isEmpty()
                             ? resourceBytes(resourceSizeOf(totals.deletable, inputs.sizes))
                             : QStringLiteral("디스크 스캔 전");
        freeable.subtitle = QString::number(totals.deletable.size()) + QStringLiteral("개 · 브랜치와 커밋 유지");
        freeable.colour = resourceGreen;
        cards << scanned << freeable;
    } else {
        ResourceMetricCard cpu;
        cpu.title = QStringLiteral("CPU · Varnel");
        cpu.value = totals.totalCpu ? oneDecimal(*totals.totalCpu) + QLatin1Char('%') : QStringLiteral("측정 중");
        cpu.subtitle = QStringLiteral("전체 ") + QString::number(inputs.cores) + QStringLiteral("코어 용량 기준");
        cpu.history = inputs.cpuHistory;
        if (totals.totalCpu)
            cpu.fraction = *totals.totalCpu / 100;
        cpu.colour = cpuColour;
        ResourceMetricCard memory;
        memory.title = QStringLiteral("메모리 · Varnel");
        // totalRss is a plain number that is 0 before the first sample, so the flag decides
        // whether it means anything.
        memory.value = inputs.sampled ? resourceBytes(totals.totalRss) : QStringLiteral("측정 중");
        memory.subtitle = totals.memoryFraction ? QStringLiteral("전체 ") + resourceBytes(inputs.capacity.memoryBytes) + QStringLiteral(" 중 ")
                                                      + oneDecimal(*totals.memoryFraction * 100) + QLatin1Char('%')
                                                : QStringLiteral("RSS 합계 · 공유 메모리 포함");
        memory.history = inputs.memoryHistory;
        memory.fraction = totals.memoryFraction;
        memory.colour = resourceGreen;
        cards << cpu << memory;
    }
    cards << diskCard(inputs, totals);
    return cards;
}

// Two values at least keep n - 1 above zero. The largest value lands two units below the upper
// edge, which leaves room for the line's width. Values 0, 5, 10 in a box of 100 × 20 give (0, 20),
// (50, 11) and (100, 2).
QList<QPointF> resourceSparklinePoints(const QList<double>& values, double width, double height)
{
    if (values.size() < 2)
        return {};
    const double largest = *std::max_element(values.begin(), values.end());
    const double top = largest > 1 ? largest : 1;
    QList<QPointF> points;
    const qsizetype n = values.size();
    for (qsizetype i = 0; i < n; ++i)
        points.append(QPointF(double(i) / double(n - 1) * width, height - (values[i] / top) * (height - 2)));
    return points;
}

} // namespace varnel::agent_team_app
