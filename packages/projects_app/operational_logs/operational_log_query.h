#pragma once
// The time window of one log read: UTC, from 2024 on, at most seven days long.
#include "base/iso_time.h"
#include "base/json.h"

namespace varnel::projects_app {

class OperationalLogQuery {
public:
    static constexpr Micros kLongest = std::chrono::days(7);

    // Fails with OperationalLogFailure `invalid` unless `from` is not before 2024-01-01T00:00:00Z,
    // `until` is after it and the window is at most kLongest.
    OperationalLogQuery(Timestamp fromUtc, Timestamp untilUtc);

    Timestamp fromUtc() const { return from_; }
    Timestamp untilUtc() const { return until_; }
    // The bounds as the log service gets them: whole milliseconds since the epoch, fractions dropped.
    qint64 startMillis() const;
    qint64 endMillis() const;

    // {"fromUtc": ISO-8601, "untilUtc": ISO-8601}
    Json toJson() const;

    bool operator==(const OperationalLogQuery&) const = default;

private:
    Timestamp from_;
    Timestamp until_;
};

} // namespace varnel::projects_app
