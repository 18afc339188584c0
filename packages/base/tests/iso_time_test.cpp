/*
 * Checks that instants, ISO text and durations convert exactly, to the microsecond and out to both
 * ends of what a Timestamp holds. Many expected instants are themselves parsed through utc(), so
 * others are anchored independently, with epoch counts, Timestamp::min() and max(), or day
 * arithmetic. Refused text shows up as an empty result from parseIso.
 */
#include "base/iso_time.h"

#include <gtest/gtest.h>

using namespace varnel;

namespace {
// Only for text known to parse: the result is dereferenced without a check.
Timestamp utc(const char* text) { return *parseIso(QString::fromLatin1(text)); }
} // namespace

TEST(IsoTime, MillisecondsAlwaysMicrosecondsOnlyWhenSet)
{
    EXPECT_EQ(formatIsoUtc(utc("2025-03-01T09:30:05.120Z")), QStringLiteral("2025-03-01T09:30:05.120Z"));
    // 120450 µs is not a whole number of milliseconds, so six digits are written and the missing
    // zero is filled in.
    EXPECT_EQ(formatIsoUtc(utc("2025-03-01T09:30:05.12045Z")), QStringLiteral("2025-03-01T09:30:05.120450Z"));
    EXPECT_EQ(formatIsoUtc(utc("2025-03-01T09:30:05Z")), QStringLiteral("2025-03-01T09:30:05.000Z"));
    EXPECT_EQ(formatIsoUtc(timestampFromEpochMicros(-1)), QStringLiteral("1969-12-31T23:59:59.999999Z"));
}

TEST(IsoTime, ParsesZonesDatesAndLocalTime)
{
    EXPECT_EQ(utc("2025-03-01T10:30:05+01:00"), utc("2025-03-01T09:30:05Z"));
    EXPECT_EQ(utc("2025-03-01T04:30:05-0500"), utc("2025-03-01T09:30:05Z"));
    EXPECT_EQ(utc("2025-03-01"), *parseIso(u"2025-03-01T00:00:00"));
    const Timestamp t = utc("2025-03-01T09:30:05.000007Z");
    EXPECT_EQ(*parseIso(formatIsoLocal(t)), t); // local text round-trips
    for (const char* bad : {"", "2025-13-01", "2025-02-30", "yesterday", "2025-03-01T9:30"})
        EXPECT_FALSE(parseIso(QString::fromLatin1(bad))) << bad;
}

TEST(IsoTime, DurationText)
{
    EXPECT_EQ(formatDuration(std::chrono::milliseconds(20)), QStringLiteral("0:00:00.020000"));
    EXPECT_EQ(formatDuration(std::chrono::hours(2) + std::chrono::seconds(61)), QStringLiteral("2:01:01.000000"));
    EXPECT_EQ(formatDuration(-std::chrono::microseconds(5)), QStringLiteral("-0:00:00.000005"));
    // The magnitude of the minimum is one microsecond larger than the maximum, ending in 808
    // against 807, so it cannot be negated in the same signed type.
    EXPECT_EQ(formatDuration(Micros::min()), QStringLiteral("-2562047788:00:54.775808"));
    EXPECT_EQ(formatDuration(Micros::max()), QStringLiteral("2562047788:00:54.775807"));
}

// Every instant the program writes reads back as itself: negative years keep four digits after the
// sign, and years past 9999 are written and read with all their digits.
TEST(IsoTime, UtcTextReadsBackAsTheSameInstant)
{
    struct Case {
        const char* text;
        Timestamp at;
    };
    // Years count through zero, so one microsecond before year 0000 falls in -0001. The 225 *
    // 146097 days are 225 cycles of 400 years, which lead from year 10000 to 100000.
    const std::vector<Case> cases = {
        {"-0152-02-20T00:00:00.000Z", utc("-0152-02-20T00:00:00Z")},
        {"-0001-12-31T23:59:59.999999Z", utc("0000-01-01T00:00:00Z") - std::chrono::microseconds(1)},
        {"0000-02-29T00:00:00.000Z", utc("0000-02-29")},
        {"1970-01-01T00:00:00.000Z", timestampFromEpochMicros(0)},
        {"9999-12-31T23:59:59.999Z", utc("9999-12-31T23:59:59.999Z")},
        {"10000-01-01T00:00:00.000Z", utc("9999-12-31T23:59:59Z") + std::chrono::seconds(1)},
        {"100000-01-01T00:00:00.000Z", utc("10000-01-01T00:00:00Z") + std::chrono::days(225 * 146097)},
        {"-100000-03-01T12:00:00.000001Z", utc("-100000-03-01T12:00:00.000001Z")},
        {"294247-01-10T04:00:54.775807Z", Timestamp::max()},
        {"-290308-12-21T19:59:05.224192Z", Timestamp::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatIsoUtc(c.at), QLatin1String(c.text));
        EXPECT_EQ(parseIso(QString::fromLatin1(c.text)), c.at) << c.text;
    }
    EXPECT_EQ(epochMicros(utc("100000-01-01")) / 1000000 / 86400, 10957 + 245 * 146097); // days: to 2000, then 400-year cycles
}

// Years the text can hold but an instant cannot are refused, never read as another year.
TEST(IsoTime, RefusesInstantsPastWhatATimestampHolds)
{
    // Both ends are tried one microsecond too far. The offset counts as well: 03:01:54.775807 at
    // -01:00 is 04:01:54.775807 UTC, a minute past the maximum.
    for (const char* text : {"999925-02-01", "999925-02-01T00:00:00Z", "-999999-01-01T00:00:00Z", "294247-01-10T04:00:54.775808Z",
                             "294247-01-10T04:00:55Z", "-290308-12-21T19:59:05.224191Z", "294247-01-10T03:01:54.775807-01:00",
                             "999999-12-31T23:59:59", "-999999-01-01"})
        EXPECT_FALSE(parseIso(QString::fromLatin1(text))) << text;
    // Here the written hour lies past the maximum but the instant does not: 05:00:54 less one hour
    // is 04:00:54, so the range applies after the offset.
    EXPECT_EQ(parseIso(u"294247-01-10T05:00:54.775807+01:00"), Timestamp::max());
    EXPECT_FALSE(parseIso(u"2023-02-29"));
    EXPECT_TRUE(parseIso(u"2024-02-29"));
}
