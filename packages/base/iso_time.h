#pragma once
// Times as the system stores them: microsecond instants, ISO-8601 text with milliseconds always and
// three more digits only when the microseconds are not zero, in UTC ("Z") or local time (no zone).

#include <QString>
#include <chrono>
#include <optional>

namespace varnel {

using Micros = std::chrono::microseconds;
using Timestamp = std::chrono::sys_time<std::chrono::microseconds>;

Timestamp nowTimestamp();
qint64 epochMicros(Timestamp t);
Timestamp timestampFromEpochMicros(qint64 micros);

// 2025-03-01T09:30:05.120Z or 2025-03-01T09:30:05.120450Z; a year of at least four digits after
// its sign (-0152-02-20…, 10000-01-01…), so that parseIso reads every text back as the same instant.
QString formatIsoUtc(Timestamp t);
// The same in the machine's local time, without zone designator.
QString formatIsoLocal(Timestamp t);
// Accepts a date alone (a year of four to six digits, signed or not), or a date and time ('T' or
// ' '), an optional fraction of up to 6 digits (more are truncated) and an optional zone ("Z", ±hh,
// ±hh:mm, ±hhmm). Without a zone the text is local time. Answers nothing for text that does not
// parse and for an instant a Timestamp cannot hold.
std::optional<Timestamp> parseIso(QStringView text);

// Hours:minutes:seconds.microseconds, as in "0:00:00.020000"; negative durations get a leading '-'.
QString formatDuration(Micros d);

} // namespace varnel
