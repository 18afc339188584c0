/*
 * Pure functions that turn budget and report values into percentages, captions, chart rows and a
 * file name. They hold no state; missing input gives none or a fallback text.
 */
#include "customer_app/usage/customer_usage_figures.h"

#include <chrono>

namespace varnel::customer_app {

namespace {

constexpr qsizetype kChartDays = 15;
// Added to a timestamp before it is formatted as UTC, so the text shows Korean local time.
constexpr std::chrono::hours kSeoulOffset{9};

// "12월 1일" from an ISO date's "2026-12-01".
QString monthDay(const QString& isoDate)
{
    // toInt() drops the leading zeros: "2026-03-05" gives "3월 5일".
    return QStringLiteral("%1월 %2일").arg(isoDate.mid(5, 2).toInt()).arg(isoDate.mid(8, 2).toInt());
}

} // namespace

std::optional<qint64> customerUsagePercent(qint64 spent, qint64 reserved, std::optional<qint64> limit)
{
    if (!limit || *limit <= 0)
        return std::nullopt;
    // Multiplies before dividing to keep whole percents: (150 + 25) * 100 / 400 is 43. The result
    // isn't capped, so use beyond the limit gives more than 100.
    return (spent + reserved) * 100 / *limit;
}

std::optional<double> customerUsageRatio(qint64 spent, qint64 reserved, std::optional<qint64> limit)
{
    if (!limit || *limit <= 0)
        return std::nullopt;
    return double(spent + reserved) / double(*limit);
}

QString customerUsageCardCaption(const std::optional<CustomerCompanyUsage>& usage, const std::optional<QString>& message)
{
    // The order sets priority: a message hides the budget, and outdated pricing hides the reset
    // date.
    if (message)
        return *message;
    if (!usage)
        return QStringLiteral("사용량 확인 중");
    if (!usage->pricingCurrent)
        return QStringLiteral("요금 정보 갱신이 필요합니다");
    return QStringLiteral("회사 한도 기준 · ") + monthDay(formatIsoUtc(usage->resetsAtSeoul())) + QStringLiteral(" 초기화");
}

QList<ui::VarnelUsageDay> customerUsageDays(const CustomerCompanyUsageReport& report)
{
    QList<ui::VarnelUsageDay> days;
    // 31 days start at index 16 and leave 15; with fewer than 15 the max() keeps the start at 0.
    for (const CustomerUsageDay& day : report.days.mid(std::max<qsizetype>(0, report.days.size() - kChartDays)))
        days.append({monthDay(day.dateText()), day.requests, day.warnings > 0});
    return days;
}

QList<ui::VarnelUsageActor> customerUsageActors(const CustomerCompanyUsageReport& report)
{
    QList<ui::VarnelUsageActor> actors;
    for (const CustomerUsageActor& actor : report.actors)
        actors.append({actor.name, actor.models.join(QStringLiteral(" · ")), actor.requests});
    return actors;
}

QString customerUsageCsvName(Timestamp periodStart)
{
    // A period starting at 2026-02-28 15:00 UTC is 2026-03-01 00:00 in Korea, so the first seven
    // characters name March, not February.
    const QString korean = formatIsoUtc(periodStart + kSeoulOffset);
    return QStringLiteral("varnel-ai-usage-") + korean.left(7) + QStringLiteral(".csv");
}

} // namespace varnel::customer_app
