/*
 * Checks a window once, when it is built, then gives its bounds as milliseconds or ISO text.
 */
#include "projects_app/operational_logs/operational_log_query.h"

#include "projects_app/operational_logs/operational_log_failure.h"

namespace varnel::projects_app {
namespace {

// Floor drops the part below a millisecond: 1.9 ms past the epoch gives 1.
qint64 queryMillis(Timestamp t) { return std::chrono::floor<std::chrono::milliseconds>(t).time_since_epoch().count(); }

} // namespace

OperationalLogQuery::OperationalLogQuery(Timestamp fromUtc, Timestamp untilUtc) : from_(fromUtc), until_(untilUtc)
{
    static const Timestamp earliest = *parseIso(u"2024-01-01T00:00:00Z");
    // Exactly seven days passes; equal bounds fail, so a query is never empty or reversed.
    if (from_ < earliest || until_ <= from_ || until_ - from_ > kLongest)
        throw OperationalLogFailure(OperationalLogFailureKind::invalid);
}

qint64 OperationalLogQuery::startMillis() const { return queryMillis(from_); }
qint64 OperationalLogQuery::endMillis() const { return queryMillis(until_); }

Json OperationalLogQuery::toJson() const
{
    return Json{{"fromUtc", toStd(formatIsoUtc(from_))}, {"untilUtc", toStd(formatIsoUtc(until_))}};
}

} // namespace varnel::projects_app
