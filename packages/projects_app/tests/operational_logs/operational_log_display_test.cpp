/*
 * Checks the functions that turn log state into the texts on screen: range and level labels, the
 * status line, connection details, event rows and export names. They are plain functions of their
 * arguments, with the time zone passed in, so the results don't depend on the machine's settings.
 * The helpers build events and batches from the shared fixture window, which starts at 09:00 UTC.
 */
#include "projects_app/operational_logs/operational_log_display.h"

#include "projects_app/tests/operational_logs/log_fixtures.h"

#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace log_display_test {

using namespace std::chrono_literals;
using Level = OperationalLogLevel;

// Nine hours ahead of UTC, so that a local text that is really UTC shows.
const QTimeZone kSeoul(9 * 3600);

// Built through fromCloudWatch, so level and source come from the message text just as they do for
// fetched events. The default time lies 1.5 seconds after kFromMs.
OperationalLogEvent event(const char* message, qint64 atMs = log_fixtures::kFromMs + 1500)
{
    const Json entry{{"logStreamName", "api/1"}, {"timestamp", atMs}, {"message", message}, {"ingestionTime", atMs}, {"eventId", "e1"}};
    return OperationalLogEvent::fromCloudWatch(entry, log_fixtures::query(), log_fixtures::connection());
}

// The events are identical, down to their id, because the tests look only at how many there are.
OperationalLogBatch batch(int events, bool hasMore)
{
    OperationalLogBatch made{.connection = log_fixtures::connection(QStringLiteral("api/")),
                             .query = log_fixtures::query(),
                             .callerArn = QStringLiteral("arn:aws:iam::123456789012:user/dev"),
                             .hasMore = hasMore,
                             .pagesFetched = 1};
    for (int i = 0; i < events; ++i)
        made.events.append(event("started"));
    return made;
}

TEST(OperationalLogDisplay, RangesHaveTheirLabelsAndAnyOtherIsSevenDays)
{
    EXPECT_EQ(operationalLogRangeLabel(15min), u"최근 15분");
    EXPECT_EQ(operationalLogRangeLabel(1h), u"최근 1시간");
    EXPECT_EQ(operationalLogRangeLabel(24h), u"최근 24시간");
    EXPECT_EQ(operationalLogRangeLabel(std::chrono::days(7)), u"최근 7일");
    // The label function refuses nothing, so a range it doesn't know reads as seven days; refusing
    // such a range is the controller's task.
    EXPECT_EQ(operationalLogRangeLabel(2h), u"최근 7일");
}

// A full set reads as "전체" in any order. A partial one follows the order given, so warning before
// error stays that way although the enum has error first.
TEST(OperationalLogDisplay, TheLevelChipNamesAllNoneOrTheChosenInTheirOrder)
{
    const struct {
        QList<Level> levels;
        const char16_t* value;
    } cases[] = {
        {{Level::error, Level::warning, Level::info, Level::debug, Level::unknown}, u"전체"},
        {{Level::unknown, Level::debug, Level::info, Level::warning, Level::error}, u"전체"},
        {{}, u"선택 없음"},
        {{Level::warning, Level::error}, u"경고 · 오류"},
        {{Level::unknown}, u"분류 없음"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(operationalLogLevelsValue(c.levels), QString::fromUtf16(c.value));
}

TEST(OperationalLogDisplay, ALevelTurnedOnGoesToTheEndAndOneTurnedOffLeaves)
{
    const QList<Level> levels{Level::error, Level::warning, Level::info};
    EXPECT_EQ(toggledOperationalLogLevels(levels, Level::warning, false), (QList<Level>{Level::error, Level::info}));
    EXPECT_EQ(toggledOperationalLogLevels(levels, Level::debug, true), (QList<Level>{Level::error, Level::warning, Level::info, Level::debug}));
    // Turning on a level that is already there moves it to the end and doesn't add it twice.
    EXPECT_EQ(toggledOperationalLogLevels(levels, Level::error, true), (QList<Level>{Level::warning, Level::info, Level::error}));
}

TEST(OperationalLogDisplay, TheStatusCountsFetchedAndVisibleEvents)
{
    EXPECT_EQ(operationalLogStatusText(nullptr, 0), u"CloudWatch · 조회 대기");
    const OperationalLogBatch whole = batch(3, false);
    // The first number comes from the batch and the second from the caller, who knows the filters.
    // The ending depends on hasMore, not on the counts.
    EXPECT_EQ(operationalLogStatusText(&whole, 1), u"CloudWatch · 가져온 3건 중 1건 · 조회 완료");
    const OperationalLogBatch partial = batch(2000, true);
    EXPECT_EQ(operationalLogStatusText(&partial, 2000), u"CloudWatch · 가져온 2000건 중 2000건 · 일부 결과");
}

TEST(OperationalLogDisplay, TheDetailsNameTheGroupProfileCallerAndTheWindowInLocalTime)
{
    EXPECT_EQ(operationalLogDetailsText(nullptr, kSeoul), u"CloudWatch 연결 설정");
    const OperationalLogBatch shown = batch(0, false);
    // The window starts 700 microseconds into its second, so its times carry six digits.
    EXPECT_EQ(operationalLogDetailsText(&shown, kSeoul),
              QStringLiteral("arn:aws:logs:us-east-1:123456789012:log-group:/shop/production\n"
                             "AWS 프로필 dev\n"
                             "arn:aws:iam::123456789012:user/dev\n"
                             "2025-03-04 18:00:00.000700 ~ 2025-03-04 19:00:00.000700"));
    // 23:59:59 UTC plus nine hours falls on the next day, so the date must be converted too. A
    // whole number of milliseconds prints three digits, anything finer six.
    EXPECT_EQ(operationalLogLocalTime(*parseIso(u"2025-03-04T23:59:59.250Z"), kSeoul), u"2025-03-05 08:59:59.250");
    EXPECT_EQ(operationalLogLocalTime(*parseIso(u"2025-03-04T00:00:00.000001Z"), QTimeZone::utc()), u"2025-03-04 00:00:00.000001");
}

TEST(OperationalLogDisplay, ARowReadsItsLocalTimeLevelSourceAndMessage)
{
    const OperationalLogEvent structured = event(R"({"level":"error","message":"disk full","source":"worker"})");
    // The event is at 1.5 seconds past the minute and reads 01, so fractions are cut, not rounded.
    EXPECT_EQ(operationalLogRowTime(structured.timestamp(), kSeoul), u"18:00:01");
    EXPECT_EQ(operationalLogRowLabel(structured, kSeoul), u"18:00:01 · 오류 · worker · disk full");
    EXPECT_EQ(operationalLogExportName(DeploymentEnvironment::production), u"varnel-logs-production.json");
    EXPECT_EQ(operationalLogExportName(DeploymentEnvironment::development), u"varnel-logs-development.json");
}

} // namespace log_display_test
} // namespace varnel::projects_app
