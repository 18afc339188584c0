#pragma once
// The company's AI budget and its usage report, read strictly from the hosted service's replies.
// Money is counted in micro-won (1,000,000 per won) and kept as 64-bit integers: every amount the
// readers admit stays inside qint64 even when multiplied by 100. Customer-mode dates are Korean
// time, UTC plus 9 hours; the records hold UTC instants.

#include "base/iso_time.h"
#include "base/json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <iosfwd>
#include <optional>

namespace varnel::customer_app {

// The monthly budget of the company, when one is configured.
struct CustomerCompanyUsage {
    qint64 limitMicroKrw = 0;
    qint64 spentMicroKrw = 0;
    qint64 reservedMicroKrw = 0;
    Timestamp periodEnd;
    bool pricingCurrent = false;

    // None unless `configured` is the text "true". Every value arrives as a text: an amount that is
    // no number fails with the number parser's FormatError, one out of range with FormatError
    // "INVALID_COMPANY_USAGE".
    static std::optional<CustomerCompanyUsage> fromJson(const Json& reply);
    // The end of the budget period in Korean time.
    Timestamp resetsAtSeoul() const;
    QString toString() const;
    bool operator==(const CustomerCompanyUsage&) const = default;
};

struct CustomerUsageDay {
    // Its first ten ISO-8601 characters are the Korean date.
    Timestamp date;
    qint64 requests = 0;
    // Requests whose cost still needs a check; never above `requests`.
    qint64 warnings = 0;

    // "2026-11-01"
    QString dateText() const;
    QString toString() const;
    bool operator==(const CustomerUsageDay&) const = default;
};

struct CustomerUsageActor {
    QString name;
    QStringList models;
    qint64 requests = 0;

    QString toString() const;
    bool operator==(const CustomerUsageActor&) const = default;
};

// One period of company usage. Reading refuses the whole reply on the first broken rule, with a
// FormatError whose message is the rule's code ("INVALID_USAGE_PERIOD", "INCONSISTENT_USAGE_REPORT"
// …); missing required amounts and a mistyped pricing flag are CustomerTypeErrors.
struct CustomerCompanyUsageReport {
    Timestamp periodStart;
    Timestamp periodEnd;
    Timestamp asOf;
    qint64 requests = 0;
    qint64 previousRequests = 0;
    qint64 pendingRequests = 0;
    qint64 actorCount = 0;
    // One entry per Korean date from the period start to the as-of date; unreported days count 0.
    QList<CustomerUsageDay> days;
    QList<CustomerUsageActor> actors;
    std::optional<qint64> limitMicroKrw;
    qint64 spentMicroKrw = 0;
    qint64 reservedMicroKrw = 0;
    std::optional<bool> pricingCurrent;
    std::optional<qint64> deployments;
    std::optional<qint64> productionDeployments;
    std::optional<qint64> stagingDeployments;
    std::optional<qint64> previewLinks;

    // None unless `configured` is the JSON boolean true.
    static std::optional<CustomerCompanyUsageReport> fromJson(const Json& reply);

    // The requests of everyone but the listed actors.
    qint64 otherRequests() const;
    // "11월 1일 ~ 11월 30일": the first and the last Korean date of the period.
    QString periodLabel() const;
    // The change against last month: "지난달 전체 대비 +20%", or "지난달 요청 0회".
    QString requestCaption() const;
    QString usageCaption() const;
    // The usage export: begins with U+FEFF, rows end with CR LF, every cell quoted and guarded
    // against being read as a formula by a spreadsheet.
    QString toCsv() const;

    QString toString() const;
    bool operator==(const CustomerCompanyUsageReport&) const = default;
};

void PrintTo(const CustomerCompanyUsage& usage, std::ostream* out);
void PrintTo(const CustomerUsageDay& day, std::ostream* out);
void PrintTo(const CustomerUsageActor& actor, std::ostream* out);
void PrintTo(const CustomerCompanyUsageReport& report, std::ostream* out);

} // namespace varnel::customer_app
