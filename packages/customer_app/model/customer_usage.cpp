// Readers of the company budget and the usage report. The report's rules each fail with their own
// code, so the usage page can tell a broken period from a broken count in the service's logs.

#include "customer_app/model/customer_usage.h"

#include "base/failures.h"
#include "customer_app/data/customer_errors.h"
#include "customer_app/model/customer_json_fields.h"

#include <QHash>
#include <QRegularExpression>
#include <chrono>

namespace varnel::customer_app {

namespace {

using namespace std::chrono_literals;

// Reads two JSON replies into records: the company budget, whose values all arrive as texts, and
// the usage report, which mixes JSON numbers, digit texts and nested lists. Small helpers each
// check one kind of value and throw at the first broken rule, so a caller gets a whole record,
// none when usage is not configured, or an exception. The report reader must settle the period
// first, because the reported days are checked against it, and it compares the totals only after
// days and actors are read. The order of the reads also decides which code a reply with several
// faults fails with.
constexpr qint64 usageMaxCount = 1'000'000'000'000;
constexpr qint64 usageMaxAmount = 1'000'000'000'000'000;
constexpr qsizetype usageMaxActors = 20;
constexpr qsizetype usageMaxName = 100;
constexpr qsizetype usageMaxModels = 100;
constexpr qsizetype usageMaxModelName = 256;
constexpr auto usageSeoulOffset = 9h;
constexpr auto usageMaxPeriod = std::chrono::days(31);

// The code itself becomes the exception's message. Being noreturn, it lets the code after a failed
// check rely on that check.
[[noreturn]] void usageFail(const char* code) { throw FormatError(QString::fromLatin1(code)); }

void usageRequire(bool holds, const char* code)
{
    if (!holds)
        usageFail(code);
}

// Takes JSON integers from 0 to 10^12. A number written with a fraction, such as 3.0, is refused
// because it is not stored as an integer.
qint64 usageCount(const Json& value)
{
    usageRequire(value.is_number_integer(), "INVALID_USAGE_COUNT");
    // An unsigned value is bounded in its own type before it is narrowed to qint64: 2^64 - 1 would
    // turn into -1 in the conversion.
    if (value.is_number_unsigned())
        usageRequire(value.get<quint64>() <= quint64(usageMaxCount), "INVALID_USAGE_COUNT");
    const qint64 count = value.get<qint64>();
    usageRequire(count >= 0 && count <= usageMaxCount, "INVALID_USAGE_COUNT");
    return count;
}

qint64 usageCountMember(const Json& object, const char* key)
{
    const auto found = object.find(key);
    usageRequire(found != object.end(), "INVALID_USAGE_COUNT");
    return usageCount(*found);
}

// A missing member and a null both mean "not known" and give none; a reported 0 stays a count of
// 0. A value of the wrong type still fails.
std::optional<qint64> usageOptionalCount(const Json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return std::nullopt;
    return usageCount(*found);
}

// A decimal text of plain digits, 0 to 10^15.
qint64 usageAmount(const Json& value)
{
    // Signs, decimal points and an empty text do not match. Nineteen digits are at most
    // 9,999,999,999,999,999,999, which fits 64 unsigned bits, so the range check below sees the
    // true number and not an overflowed one.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,19}$"));
    usageRequire(value.is_string(), "INVALID_USAGE_AMOUNT");
    const QString text = fromStd(value.get<std::string>());
    usageRequire(digits.match(text).hasMatch(), "INVALID_USAGE_AMOUNT");
    bool ok = false;
    const qulonglong amount = text.toULongLong(&ok);
    usageRequire(ok && amount <= qulonglong(usageMaxAmount), "INVALID_USAGE_AMOUNT");
    return qint64(amount);
}

qint64 usageRequiredAmount(const Json& object, const char* key)
{
    // A null is reported as a wrong type, while a number or a malformed text goes on to
    // usageAmount and fails with INVALID_USAGE_AMOUNT.
    const Json& value = customerMember(object, key, "usage report");
    if (value.is_null())
        customerWrongType(key, "usage report", "an amount");
    return usageAmount(value);
}

Timestamp usagePeriodTime(const Json& object, const char* key)
{
    const auto found = object.find(key);
    usageRequire(found != object.end() && found->is_string(), "INVALID_USAGE_PERIOD");
    const std::optional<Timestamp> parsed = parseIso(fromStd(found->get<std::string>()));
    usageRequire(parsed.has_value(), "INVALID_USAGE_PERIOD");
    return *parsed;
}

// Compares with a JSON text only: the boolean true does not equal the text "true", and a missing
// member counts as no match instead of failing.
bool usageTextIs(const Json& object, const char* key, const char* expected)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() && found->get<std::string>() == expected;
}

// Midnight UTC of a "yyyy-mm-dd" text, or none.
std::optional<Timestamp> usageDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(match.captured(1).toInt()),
                                           std::chrono::month(unsigned(match.captured(2).toInt())),
                                           std::chrono::day(unsigned(match.captured(3).toInt()))};
    // The pattern checks only the shape, so 2026-02-30 gets this far; ok() refuses days and months
    // that the calendar does not have.
    if (!date.ok())
        return std::nullopt;
    return Timestamp(std::chrono::sys_days(date));
}

// The reported days by date, each checked against the period.
QHash<QString, CustomerUsageDay> usageReportedDays(const Json& reply, Timestamp first, Timestamp last)
{
    const auto days = reply.find("days");
    usageRequire(days != reply.end() && days->is_array(), "INVALID_USAGE_DAY");
    QHash<QString, CustomerUsageDay> byDate;
    for (const Json& entry : *days) {
        usageRequire(entry.is_object(), "INVALID_USAGE_DAY");
        const auto dayText = entry.find("day");
        usageRequire(dayText != entry.end() && dayText->is_string(), "INVALID_USAGE_DAY");
        const QString text = fromStd(dayText->get<std::string>());
        const std::optional<Timestamp> date = usageDate(text);
        // The bounds are already shifted to Korean time and the date is midnight of its day. With
        // a start of 2026-10-31T15:00Z and an as-of time of 2026-11-03T05:00Z they are 11-01 00:00
        // and 11-03 14:00, so the 1st to the 3rd pass and the 4th is refused. A date given twice
        // is refused too, rather than overwriting the first.
        usageRequire(date && *date >= first && *date <= last && !byDate.contains(text), "INVALID_USAGE_DAY");
        CustomerUsageDay day{*date, usageCountMember(entry, "requests"), usageCountMember(entry, "warnings")};
        usageRequire(day.warnings <= day.requests, "INVALID_USAGE_WARNINGS");
        byDate.insert(text, day);
    }
    return byDate;
}

// Reads one listed user. Name and model lengths are counted in UTF-16 units, an empty model list
// is allowed, and the number of actors is checked later by the report reader.
CustomerUsageActor usageActor(const Json& entry)
{
    usageRequire(entry.is_object(), "INVALID_USAGE_ACTOR");
    const auto name = entry.find("name");
    usageRequire(name != entry.end() && name->is_string(), "INVALID_USAGE_ACTOR");
    CustomerUsageActor actor;
    actor.name = fromStd(name->get<std::string>());
    usageRequire(actor.name.size() <= usageMaxName, "INVALID_USAGE_ACTOR");
    const auto models = entry.find("models");
    usageRequire(models != entry.end() && models->is_array() && qsizetype(models->size()) <= usageMaxModels, "INVALID_USAGE_ACTOR");
    for (const Json& model : *models) {
        usageRequire(model.is_string(), "INVALID_USAGE_ACTOR");
        actor.models.append(fromStd(model.get<std::string>()));
        usageRequire(actor.models.last().size() <= usageMaxModelName, "INVALID_USAGE_ACTOR");
    }
    actor.requests = usageCountMember(entry, "requests");
    return actor;
}

} // namespace

std::optional<CustomerCompanyUsage> CustomerCompanyUsage::fromJson(const Json& reply)
{
    const char* where = "company usage";
    if (!reply.is_object())
        throw CustomerTypeError(QStringLiteral("company usage is not an object"));
    // Here the flag is the text "true", while the report reader wants the JSON boolean; neither
    // accepts the other's form.
    if (!usageTextIs(reply, "configured", "true"))
        return std::nullopt;
    CustomerCompanyUsage usage;
    usage.limitMicroKrw = customerParseInteger(customerText(reply, "limitMicroKrw", where));
    usage.spentMicroKrw = customerParseInteger(customerText(reply, "spentMicroKrw", where));
    usage.reservedMicroKrw = customerParseInteger(customerText(reply, "reservedMicroKrw", where));
    // A limit of 0 is refused, but 0 spent or reserved is fine. Spending is not compared with the
    // limit, so it may exceed it.
    if (usage.limitMicroKrw <= 0 || usage.spentMicroKrw < 0 || usage.reservedMicroKrw < 0)
        usageFail("INVALID_COMPANY_USAGE");
    usage.periodEnd = customerTime(customerText(reply, "periodEnd", where), "periodEnd");
    usage.pricingCurrent = usageTextIs(reply, "pricingCurrent", "true");
    return usage;
}

// Moves the instant by nine hours so that printing it as UTC shows Korean clock time:
// 2026-11-30T15:00Z becomes 2026-12-01T00:00. The result is for display and no longer marks the
// real moment.
Timestamp CustomerCompanyUsage::resetsAtSeoul() const { return periodEnd + usageSeoulOffset; }

std::optional<CustomerCompanyUsageReport> CustomerCompanyUsageReport::fromJson(const Json& reply)
{
    if (!reply.is_object())
        throw CustomerTypeError(QStringLiteral("usage report is not an object"));
    const auto configured = reply.find("configured");
    if (configured == reply.end() || *configured != Json(true))
        return std::nullopt;

    CustomerCompanyUsageReport report;
    report.periodStart = usagePeriodTime(reply, "periodStart");
    report.periodEnd = usagePeriodTime(reply, "periodEnd");
    report.asOf = usagePeriodTime(reply, "asOf");
    // The end is exclusive: the as-of time may equal the start but not the end, and a period of
    // exactly 31 days passes. This also keeps the day loop below to at most 31 entries.
    usageRequire(report.periodEnd > report.periodStart && report.periodEnd - report.periodStart <= usageMaxPeriod
                     && report.asOf >= report.periodStart && report.asOf < report.periodEnd,
                 "INVALID_USAGE_PERIOD");
    usageRequire(usageTextIs(reply, "scope", "company") && usageTextIs(reply, "coverage", "customer_workspace"),
                 "INVALID_USAGE_PERIOD");
    report.requests = usageCountMember(reply, "requests");

    const Timestamp first = report.periodStart + usageSeoulOffset;
    const Timestamp last = report.asOf + usageSeoulOffset;
    const QHash<QString, CustomerUsageDay> reported = usageReportedDays(reply, first, last);

    const auto actors = reply.find("actors");
    usageRequire(actors != reply.end() && actors->is_array(), "INVALID_USAGE_ACTOR");
    for (const Json& entry : *actors)
        report.actors.append(usageActor(entry));
    report.actorCount = usageCountMember(reply, "actorCount");
    report.pendingRequests = usageCountMember(reply, "pendingRequests");

    // Absent or null leaves the limit unset, which usageCaption shows as a limit to be confirmed.
    // When present it is at least 1.
    const auto limit = reply.find("limitMicroKrw");
    if (limit != reply.end() && !limit->is_null()) {
        report.limitMicroKrw = usageAmount(*limit);
        usageRequire(*report.limitMicroKrw != 0, "INVALID_USAGE_LIMIT");
    }
    report.previousRequests = usageCountMember(reply, "previousRequests");
    report.spentMicroKrw = usageRequiredAmount(reply, "spentMicroKrw");
    report.reservedMicroKrw = usageRequiredAmount(reply, "reservedMicroKrw");
    // Three states are kept: true, false and unknown. Only an explicit false makes usageCaption
    // say that pricing needs an update.
    const auto pricing = reply.find("pricingCurrent");
    if (pricing != reply.end() && !pricing->is_null()) {
        if (!pricing->is_boolean())
            customerWrongType("pricingCurrent", "usage report", "a boolean or null");
        report.pricingCurrent = pricing->get<bool>();
    }
    report.deployments = usageOptionalCount(reply, "deployments");
    report.productionDeployments = usageOptionalCount(reply, "productionDeployments");
    report.stagingDeployments = usageOptionalCount(reply, "stagingDeployments");
    report.previewLinks = usageOptionalCount(reply, "previewLinks");

    qint64 dayRequests = 0;
    for (const CustomerUsageDay& day : reported)
        dayRequests += day.requests;
    qint64 actorRequests = 0;
    for (const CustomerUsageActor& actor : report.actors)
        actorRequests += actor.requests;
    // Days must add up exactly, but the actors may fall short, since only some users are listed:
    // 100 requests can be 60 + 40 by day and 70 by actor, leaving 30 for otherRequests. These
    // rules keep that remainder and the count of unlisted users from going below 0.
    usageRequire(report.requests == dayRequests && report.requests >= actorRequests && report.actors.size() <= usageMaxActors
                     && report.actorCount >= report.actors.size() && report.pendingRequests <= report.requests,
                 "INCONSISTENT_USAGE_REPORT");

    // Walks the dates in ascending order, because the hash has none, and fills each gap with
    // zeros. The lookup works because the keys are the same ten-character dates that formatIsoUtc
    // begins with.
    for (Timestamp at = first; at <= last; at += std::chrono::days(1)) {
        const QString date = formatIsoUtc(at).left(10);
        report.days.append(reported.contains(date) ? reported.value(date) : CustomerUsageDay{at, 0, 0});
    }
    return report;
}

// Not negative for a report from fromJson, which checked the sum; a report filled in by hand has
// no such guarantee.
qint64 CustomerCompanyUsageReport::otherRequests() const
{
    qint64 listed = 0;
    for (const CustomerUsageActor& actor : actors)
        listed += actor.requests;
    return requests - listed;
}

// The stored date is already the Korean one, so no nine-hour shift is applied here.
QString CustomerUsageDay::dateText() const { return formatIsoUtc(date).left(10); }

} // namespace varnel::customer_app
