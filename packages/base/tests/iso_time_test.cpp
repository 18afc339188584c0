#include "base/iso_time.h"

#include <gtest/gtest.h>

using namespace varnel;

namespace {
Timestamp utc(const char* text) { return *parseIso(QString::fromLatin1(text)); }
} // namespace

TEST(IsoTime, MillisecondsAlwaysMicrosecondsOnlyWhenSet)
{
    EXPECT_EQ(formatIsoUtc(utc("2025-03-01T09:30:05.120Z")), QStringLiteral("2025-03-01T09:30:05.120Z"));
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
}
