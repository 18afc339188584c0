/*
 * Turns the monitor's rows and readings into what the list displays: which rows appear, in what
 * order, in which groups, and with what texts. visibleResourceRows filters before it sorts;
 * groupResourceRows keeps the incoming order inside each group, so that sorting survives the
 * grouping. Usage is looked up by id through resourceUsageOf, and a missing reading stays distinct
 * from zero throughout. Nothing is kept between calls.
 */
#include "agent_team_app/resources/resource_manager_rows.h"

#include <QFileInfo>

#include <algorithm>

namespace varnel::agent_team_app {

QString resourceCpuText(std::optional<double> percent)
{
    if (!percent)
        return QStringLiteral("—");
    return QString::number(*percent, 'f', 1) + QLatin1Char('%');
}

bool resourceRowMatches(const ResourceWorkspace& row, const QString& query)
{
    // The fields are joined with spaces, so a query can also match across neighbours: label "api"
    // with group path "core" is found by "api core". An empty query matches every row.
    const QString haystack = QStringList{row.label, row.groupPath, row.path, row.detail.value_or(QString())}.join(QLatin1Char(' '));
    return haystack.toLower().contains(query.toLower());
}

std::optional<ResourceUsage> resourceUsageOf(const ResourceUsageList& usage, const QString& id)
{
    for (const auto& [group, value] : usage)
        if (group == id)
            return value;
    return std::nullopt;
}

QList<ResourceWorkspace> visibleResourceRows(const QList<ResourceWorkspace>& rows, const ResourceRowFilter& filter,
                                             const ResourceRowReadings& readings)
{
    QList<ResourceWorkspace> shown;
    for (const ResourceWorkspace& row : rows) {
        if (!resourceRowMatches(row, filter.query))
            continue;
        // eligibleOnly counts only in clean-up mode, and there a missing eligible callback hides
        // every row.
        if (filter.cleanupMode && filter.eligibleOnly && !(readings.eligible && readings.eligible(row)))
            continue;
        shown.append(row);
    }
    if (filter.sortBySize) {
        // A known size comes before an unknown one and two unknown sizes count as equal, which
        // keeps this a valid strict ordering for stable_sort.
        std::stable_sort(shown.begin(), shown.end(), [&](const ResourceWorkspace& a, const ResourceWorkspace& b) {
            const auto left = readings.sizes.constFind(a.id);
            const auto right = readings.sizes.constFind(b.id);
            if (left == readings.sizes.cend() || right == readings.sizes.cend())
                return left != readings.sizes.cend() && right == readings.sizes.cend();
            return *left > *right;
        });
    }
    // This sort runs after the one by size, so in the process view the size order survives only
    // between rows with equal keys.
    if (!filter.cleanupMode) {
        // Rows without usage sort last; a row whose CPU is unknown counts below every known value.
        const auto key = [&](const ResourceWorkspace& row) -> std::optional<double> {
            const std::optional<ResourceUsage> usage = resourceUsageOf(readings.usage, row.id);
            if (!usage)
                return std::nullopt;
            if (filter.sortKey == ResourceSortKey::memory)
                return double(usage->rssBytes);
            return usage->cpuPercent.value_or(-1.0);
        };
        QList<std::pair<std::optional<double>, ResourceWorkspace>> keyed;
        // Keys are computed once per row, since resourceUsageOf walks the list on each call. CPU
        // keys 3.0, 0.0, -1.0 (unknown) and none (no usage) end up in that order.
        for (const ResourceWorkspace& row : std::as_const(shown))
            keyed.append({key(row), row});
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            if (!a.first || !b.first)
                return a.first.has_value() && !b.first.has_value();
            return *a.first > *b.first;
        });
        shown.clear();
        for (const auto& [value, row] : std::as_const(keyed))
            shown.append(row);
    }
    return shown;
}

QList<ResourceRowGroup> groupResourceRows(const QList<ResourceWorkspace>& rows)
{
    QList<ResourceRowGroup> groups;
    QHash<QString, qsizetype> index;
    for (const ResourceWorkspace& row : rows) {
        const auto found = index.constFind(row.groupPath);
        if (found == index.cend()) {
            // The position must be taken before the append, while size() still equals the new
            // group's index. Paths A, B, A give A index 0 and B index 1, and the third row joins
            // group 0. Positions stay valid when the list reallocates; pointers to groups would
            // not.
            index.insert(row.groupPath, groups.size());
            groups.append({row.groupPath, {row}});
        } else {
            groups[*found].rows.append(row);
        }
    }
    return groups;
}

QString resourceGroupUsage(const QList<ResourceWorkspace>& rows, const ResourceUsageList& usage)
{
    bool any = false;
    std::optional<double> cpu;
    qint64 rss = 0;
    for (const ResourceWorkspace& row : rows) {
        const std::optional<ResourceUsage> found = resourceUsageOf(usage, row.id);
        if (!found)
            continue;
        any = true;
        rss += found->rssBytes;
        // The sum stays empty until some row has a known CPU, so a group of unknowns shows "—"
        // beside its memory instead of 0.0%. Values 2.5 and unknown add up to 2.5.
        if (found->cpuPercent)
            cpu = cpu.value_or(0) + *found->cpuPercent;
    }
    if (!any)
        return QStringLiteral("프로세스 없음");
    return resourceCpuText(cpu) + QStringLiteral(" CPU · ") + resourceBytes(rss);
}

bool resourceShowsApplicationRow(const ResourceRowFilter& filter, const ResourceUsageList& usage)
{
    // "application" is the id under which ResourceMonitor::refresh files the program's own
    // process.
    return !filter.cleanupMode && filter.query.isEmpty() && resourceUsageOf(usage, QStringLiteral("application")).has_value();
}

QString resourceCleanupStatus(const QString& id, const QHash<QString, QString>& removalFailures,
                              const QHash<QString, QString>& checkFailures, bool scanned)
{
    // The removal text must be tried first: a failed removal is stored in both maps, and a later
    // scan may replace only the check text.
    if (const auto removal = removalFailures.constFind(id); removal != removalFailures.cend())
        return *removal;
    if (const auto check = checkFailures.constFind(id); check != checkFailures.cend())
        return *check;
    return scanned ? QStringLiteral("정리 가능 · 삭제 직전 다시 검사") : QStringLiteral("Git 상태 검사 전");
}

ResourceQuestion resourceStopQuestion(const ResourceWorkspace& row)
{
    return {QStringLiteral("실행을 중지할까요?"),
            row.label + QLatin1Char('\n') + QStringLiteral("터미널 프로세스를 종료합니다. 작업 파일과 출력은 유지됩니다."),
            QStringLiteral("중지")};
}

ResourceQuestion resourceDeletionQuestion(const QList<ResourceWorkspace>& rows)
{
    QStringList entries;
    for (const ResourceWorkspace& row : rows)
        entries.append(row.label + QLatin1Char('\n') + row.path);
    const QString body = entries.join(QStringLiteral("\n\n")) + QStringLiteral("\n\n")
                         + QStringLiteral("폴더와 작업 기록을 삭제합니다. 브랜치와 커밋은 남습니다. 실행 중이거나 변경·미추적·무시된 파일이 있는 항목은 삭제하지 않습니다.");
    return {QStringLiteral("워크트리 ") + QString::number(rows.size()) + QStringLiteral("개를 정리할까요?"), body,
            QStringLiteral("선택 항목 삭제")};
}

QString resourceSampledText(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" 업데이트");
}

QString resourceBaseName(const QString& path)
{
    QString trimmed = path;
    // QFileInfo gives an empty file name for a path ending in a slash, so "/a/b//" is first cut to
    // "/a/b" and yields "b". The size test keeps "/" whole.
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const QString name = QFileInfo(trimmed).fileName();
    return name.isEmpty() ? trimmed : name;
}

} // namespace varnel::agent_team_app
