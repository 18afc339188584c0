#pragma once
// What the company usage card and page hand the usage views, worked out from the service's budget
// and report: budget shares in 64-bit integers, the chart's days, the actors and the export's name.

#include "customer_app/model/customer_usage.h"
#include "ui/usage/varnel_usage_overview.h"

#include <optional>

namespace varnel::customer_app {

// (spent + reserved) × 100 / limit, the remainder dropped; none without a positive limit.
std::optional<qint64> customerUsagePercent(qint64 spent, qint64 reserved, std::optional<qint64> limit);
std::optional<double> customerUsageRatio(qint64 spent, qint64 reserved, std::optional<qint64> limit);
// The card's line under the bar: the message when one is set, else what the budget says.
QString customerUsageCardCaption(const std::optional<CustomerCompanyUsage>& usage, const std::optional<QString>& message);
// The chart's bars: the last 15 of the report's days, "12월 1일", marked when a request's cost is unchecked.
QList<ui::VarnelUsageDay> customerUsageDays(const CustomerCompanyUsageReport& report);
QList<ui::VarnelUsageActor> customerUsageActors(const CustomerCompanyUsageReport& report);
// "varnel-ai-usage-2026-03.csv", from the period start in Korean time.
QString customerUsageCsvName(Timestamp periodStart);

} // namespace varnel::customer_app
