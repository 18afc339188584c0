/*
 * Reads JSON usage replies into CustomerCompanyUsageReport and CustomerCompanyUsage and compares
 * the values, captions, CSV text and failures that come out. The reply tables take a valid reply,
 * change one part of it and expect one outcome, so a failing row points at a single rule.
 * usageOutcome turns a normal return and both kinds of exception into text, which lets accepted
 * and refused replies share a table. Tests that need the report's values go through readReport.
 * Period bounds are UTC instants, while days are Korean dates held as midnight UTC, so the two
 * differ by nine hours for the same date.
 */
#include "customer_app/model/customer_usage.h"

#include "base/failures.h"
#include "customer_app/data/customer_errors.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

using namespace std::chrono_literals;

// The text must be a valid date-time, because the parse result is dereferenced without a check.
Timestamp at(const char* text) { return *parseIso(QString::fromLatin1(text)); }

// A small valid report: Korean days 1 and 3 of November reported, as of the afternoon of day 3.
Json usageReportFixture()
{
    // The numbers depend on each other: the days add up to the requests (5 + 7 = 12), the listed
    // actor's 8 and the 2 pending stay within those 12, and actorCount 3 covers the one actor
    // listed. Changing one of them means adjusting the others, or the rows that expect "ok" start
    // failing. The period starts at 15:00 UTC on 31 October, which is midnight on 1 November in
    // Korea.
    return Json{{"configured", true},
                {"periodStart", "2026-10-31T15:00:00Z"},
                {"periodEnd", "2026-11-30T15:00:00Z"},
                {"asOf", "2026-11-03T05:00:00Z"},
                {"scope", "company"},
                {"coverage", "customer_workspace"},
                {"requests", 12},
                {"days", Json::array({Json{{"day", "2026-11-01"}, {"requests", 5}, {"warnings", 1}},
                                      Json{{"day", "2026-11-03"}, {"requests", 7}, {"warnings", 0}}})},
                {"actors", Json::array({Json{{"name", "관리자"}, {"models", {"gpt-5", "claude-sonnet-4"}}, {"requests", 8}}})},
                {"actorCount", 3},
                {"pendingRequests", 2},
                {"limitMicroKrw", "500000000"},
                {"previousRequests", 10},
                {"spentMicroKrw", "1250000"},
                {"reservedMicroKrw", "0"},
                {"pricingCurrent", true},
                {"deployments", 4},
                {"productionDeployments", 1},
                {"stagingDeployments", 3},
                {"previewLinks", nullptr}};
}

// Each name repeats one Hangul character, which takes three bytes in UTF-8. The limit of 100 is
// therefore tested in characters: a name of 100 is 300 bytes long and still accepted. Callers keep
// actorCount at or above count themselves.
Json usageActors(int count, int nameLength = 2)
{
    Json actors = Json::array();
    // Zero requests per actor keep their sum below the report's total, however many are listed.
    for (int i = 0; i < count; ++i)
        actors.push_back(Json{{"name", toStd(QString(nameLength, u'가'))}, {"models", Json::array()}, {"requests", 0}});
    return actors;
}

// "ok", the FormatError's message, or "type error".
QString usageOutcome(const std::function<void()>& read)
{
    // Only these two exception types become text. Another one leaves the function and fails the
    // running test.
    try {
        read();
        return QStringLiteral("ok");
    } catch (const FormatError& error) {
        return error.message();
    } catch (const CustomerTypeError&) {
        return QStringLiteral("type error");
    }
}

QString reportOutcome(const Json& reply)
{
    // The result is dropped, so a reply that yields no report without throwing would count as "ok"
    // too. The table using this leaves "configured" at true for that reason to stay out of play.
    return usageOutcome([&reply] { CustomerCompanyUsageReport::fromJson(reply); });
}

CustomerCompanyUsageReport readReport(const Json& reply)
{
    const std::optional<CustomerCompanyUsageReport> report = CustomerCompanyUsageReport::fromJson(reply);
    // ASSERT_TRUE needs a function returning void, so the failure is only recorded here and the
    // caller goes on with an empty report.
    EXPECT_TRUE(report.has_value());
    return report.value_or(CustomerCompanyUsageReport{});
}

TEST(CustomerCompanyUsageReport, EachBrokenRuleFailsWithItsOwnCode)
{
    // The rows sit on both sides of each bound. A period may last 31 days but not a second more,
    // and asOf may equal the start but not the end. Amounts are digit texts up to 10^15, counts
    // are whole JSON numbers up to 10^12. Only the limit may be missing or null among the amounts;
    // a missing spent amount is a type error. The row with 21 actors also sets actorCount to 21,
    // so that the length of the list is what fails and not the count.
    const struct {
        const char* name;
        std::function<void(Json&)> change;
        const char* outcome;
    } cases[] = {
        {"the fixture", [](Json&) {}, "ok"},
        {"exactly 31 days", [](Json& r) { r["periodEnd"] = "2026-12-01T15:00:00Z"; }, "ok"},
        {"31 days and a second", [](Json& r) { r["periodEnd"] = "2026-12-01T15:00:01Z"; }, "INVALID_USAGE_PERIOD"},
        {"end before start", [](Json& r) { r["periodEnd"] = "2026-10-30T15:00:00Z"; }, "INVALID_USAGE_PERIOD"},
        {"as of the end", [](Json& r) { r["asOf"] = r["periodEnd"]; }, "INVALID_USAGE_PERIOD"},
        {"as of the start",
         [](Json& r) {
             // The as-of date moves back to 1 November here, which would put the fixture's 3
             // November after it. The days are therefore replaced by a single one holding all 12
             // requests, and the sum still matches.
             r["asOf"] = r["periodStart"];
             r["days"] = Json::array({Json{{"day", "2026-11-01"}, {"requests", 12}, {"warnings", 0}}});
         },
         "ok"},
        {"as of before the start", [](Json& r) { r["asOf"] = "2026-10-31T14:59:59Z"; }, "INVALID_USAGE_PERIOD"},
        {"start no date-time", [](Json& r) { r["periodStart"] = "gestern"; }, "INVALID_USAGE_PERIOD"},
        {"another scope", [](Json& r) { r["scope"] = "workspace"; }, "INVALID_USAGE_PERIOD"},
        {"another coverage", [](Json& r) { r["coverage"] = "all"; }, "INVALID_USAGE_PERIOD"},
        {"no limit", [](Json& r) { r.erase("limitMicroKrw"); }, "ok"},
        {"a null limit", [](Json& r) { r["limitMicroKrw"] = nullptr; }, "ok"},
        {"a zero limit", [](Json& r) { r["limitMicroKrw"] = "0"; }, "INVALID_USAGE_LIMIT"},
        {"a limit as a JSON number", [](Json& r) { r["limitMicroKrw"] = 500000000; }, "INVALID_USAGE_AMOUNT"},
        {"a signed amount", [](Json& r) { r["spentMicroKrw"] = "+5"; }, "INVALID_USAGE_AMOUNT"},
        {"the largest amount", [](Json& r) { r["spentMicroKrw"] = "1000000000000000"; }, "ok"},
        {"an amount past the largest", [](Json& r) { r["reservedMicroKrw"] = "1000000000000001"; }, "INVALID_USAGE_AMOUNT"},
        {"no spent amount", [](Json& r) { r.erase("spentMicroKrw"); }, "type error"},
        {"a null reserved amount", [](Json& r) { r["reservedMicroKrw"] = nullptr; }, "type error"},
        {"pricing as a text", [](Json& r) { r["pricingCurrent"] = "true"; }, "type error"},
        {"a count as a text", [](Json& r) { r["previousRequests"] = "10"; }, "INVALID_USAGE_COUNT"},
        {"a negative count", [](Json& r) { r["previewLinks"] = -1; }, "INVALID_USAGE_COUNT"},
        {"a count past 10^12", [](Json& r) { r["deployments"] = 1'000'000'000'001; }, "INVALID_USAGE_COUNT"},
        {"a fractional count", [](Json& r) { r["actorCount"] = 3.5; }, "INVALID_USAGE_COUNT"},
        {"20 actors", [](Json& r) { r["actors"] = usageActors(20); r["actorCount"] = 20; }, "ok"},
        {"21 actors", [](Json& r) { r["actors"] = usageActors(21); r["actorCount"] = 21; }, "INCONSISTENT_USAGE_REPORT"},
        {"a name of 100 characters", [](Json& r) { r["actors"] = usageActors(1, 100); }, "ok"},
        {"a name of 101 characters", [](Json& r) { r["actors"] = usageActors(1, 101); }, "INVALID_USAGE_ACTOR"},
        {"101 models", [](Json& r) { r["actors"][0]["models"] = Json(std::vector<std::string>(101, "m")); }, "INVALID_USAGE_ACTOR"},
        {"a model name of 257 characters", [](Json& r) { r["actors"][0]["models"] = {std::string(257, 'm')}; }, "INVALID_USAGE_ACTOR"},
        {"fewer actors counted than listed", [](Json& r) { r["actorCount"] = 0; }, "INCONSISTENT_USAGE_REPORT"},
        {"actors above the total", [](Json& r) { r["actors"][0]["requests"] = 13; }, "INCONSISTENT_USAGE_REPORT"},
        {"days not adding up", [](Json& r) { r["requests"] = 13; r["actors"] = Json::array(); }, "INCONSISTENT_USAGE_REPORT"},
        {"more pending than requests", [](Json& r) { r["pendingRequests"] = 13; }, "INCONSISTENT_USAGE_REPORT"},
        {"a repeated day",
         [](Json& r) { r["days"][1]["day"] = "2026-11-01"; },
         "INVALID_USAGE_DAY"},
        {"a day before the period", [](Json& r) { r["days"][0]["day"] = "2026-10-31"; }, "INVALID_USAGE_DAY"},
        {"a day after the as-of date", [](Json& r) { r["days"][1]["day"] = "2026-11-04"; }, "INVALID_USAGE_DAY"},
        {"a day that does not exist", [](Json& r) { r["days"][1]["day"] = "2026-11-31"; }, "INVALID_USAGE_DAY"},
        {"a day with a time", [](Json& r) { r["days"][1]["day"] = "2026-11-03T00:00:00Z"; }, "INVALID_USAGE_DAY"},
        {"more warnings than requests", [](Json& r) { r["days"][1]["warnings"] = 8; }, "INVALID_USAGE_WARNINGS"},
        {"a day's count as a text", [](Json& r) { r["days"][1]["requests"] = "7"; }, "INVALID_USAGE_COUNT"},
    };
    for (const auto& c : cases) {
        // A new fixture for each row keeps the change of one row out of the next.
        Json reply = usageReportFixture();
        c.change(reply);
        EXPECT_EQ(reportOutcome(reply), QString::fromUtf8(c.outcome)) << c.name;
    }
}

TEST(CustomerCompanyUsageReport, ExistsOnlyWhenConfiguredIsTheJsonTrue)
{
    // Only the JSON value true counts. The text "true" gives no report here, whereas
    // CustomerCompanyUsage below accepts that text and not the JSON value.
    for (const Json& configured : {Json("true"), Json(false), Json(nullptr)}) {
        Json reply = usageReportFixture();
        reply["configured"] = configured;
        // The rest of the reply is valid, and the answer is an empty optional, not an exception.
        EXPECT_EQ(CustomerCompanyUsageReport::fromJson(reply), std::nullopt) << configured.dump();
    }
    Json unconfigured = usageReportFixture();
    unconfigured.erase("configured");
    EXPECT_EQ(CustomerCompanyUsageReport::fromJson(unconfigured), std::nullopt);
}

TEST(CustomerCompanyUsageReport, FillsEveryKoreanDateFromTheStartToTheAsOfDate)
{
    const CustomerCompanyUsageReport report = readReport(usageReportFixture());
    // Three days come from two reported ones. The list ends at the as-of date, 3 November in
    // Korea, and not at the end of the period.
    ASSERT_EQ(report.days.size(), 3);
    // The day is held as midnight UTC of the Korean date, not as the instant at which that day
    // began in Korea, which was 15:00 UTC the day before.
    EXPECT_EQ(report.days[0], (CustomerUsageDay{at("2026-11-01T00:00:00Z"), 5, 1}));
    // The reply has no entry for 2 November, so the day is filled in with zeros.
    EXPECT_EQ(report.days[1], (CustomerUsageDay{at("2026-11-02T00:00:00Z"), 0, 0}));
    EXPECT_EQ(report.days[2], (CustomerUsageDay{at("2026-11-03T00:00:00Z"), 7, 0}));
    EXPECT_EQ(report.days[1].dateText(), QStringLiteral("2026-11-02"));
    // Requests not covered by the listed actors: 12 in total less the 8 of the one listed.
    EXPECT_EQ(report.otherRequests(), 4);
    EXPECT_EQ(report.limitMicroKrw, 500000000);
    // A null count stays unknown and does not become zero.
    EXPECT_EQ(report.previewLinks, std::nullopt);
    EXPECT_EQ(report.productionDeployments, 1);
}

TEST(CustomerCompanyUsageReport, CaptionsAndPeriodLabel)
{
    // Percentages are rounded to the nearest whole number, with halves going away from zero: 99
    // against 200 is -50.5 and shows -51, 101 against 200 is -49.5 and shows -50, and 201 against
    // 200 is +0.5 and shows +1. With no requests in the previous month there is nothing to divide
    // by, so the caption states the zero count instead of a percentage.
    const struct {
        qint64 requests;
        qint64 previous;
        const char* caption;
    } requestCases[] = {
        {120, 100, "지난달 전체 대비 +20%"}, {100, 100, "지난달 전체 대비 +0%"}, {99, 200, "지난달 전체 대비 -51%"},
        {101, 200, "지난달 전체 대비 -50%"}, {199, 300, "지난달 전체 대비 -34%"}, {201, 200, "지난달 전체 대비 +1%"}, {1, 200, "지난달 전체 대비 -100%"},
        {5, 0, "지난달 요청 0회"},          {0, 3, "지난달 전체 대비 -100%"},
    };
    for (const auto& c : requestCases) {
        CustomerCompanyUsageReport report;
        report.requests = c.requests;
        report.previousRequests = c.previous;
        EXPECT_EQ(report.requestCaption(), QString::fromUtf8(c.caption)) << c.requests << " against " << c.previous;
    }

    // The period's end is exclusive. It falls on midnight of 1 December in Korea, so the label
    // ends with 30 November while the caption names 1 December as the reset day.
    const CustomerCompanyUsageReport read = readReport(usageReportFixture());
    EXPECT_EQ(read.periodLabel(), QStringLiteral("11월 1일 ~ 11월 30일"));
    EXPECT_EQ(read.usageCaption(), QStringLiteral("회사 한도 기준 · 12월 1일 초기화"));
    // Outdated pricing is reported before a missing limit, and also when a limit is known. Unknown
    // pricing does not hide the missing limit.
    const struct {
        std::optional<qint64> limit;
        std::optional<bool> pricing;
        const char* caption;
    } usageCases[] = {
        {std::nullopt, std::nullopt, "회사 한도 확인 필요"},
        {std::nullopt, true, "회사 한도 확인 필요"},
        {std::nullopt, false, "요금 정보 갱신이 필요합니다"},
        {7, false, "요금 정보 갱신이 필요합니다"},
    };
    for (const auto& c : usageCases) {
        // Copying the report read above keeps its period and amounts, so only the limit and the
        // pricing flag vary.
        CustomerCompanyUsageReport report = read;
        report.limitMicroKrw = c.limit;
        report.pricingCurrent = c.pricing;
        EXPECT_EQ(report.usageCaption(), QString::fromUtf8(c.caption));
    }
}

TEST(CustomerCompanyUsageReport, CsvCellsThatASpreadsheetWouldRunAreDefused)
{
    // A cell gets a leading apostrophe inside its quotes when a formula sign comes first, even
    // behind spaces, zero-width or control characters, and also when it starts with a tab or a
    // line break. A sign further in, as in "a=1", changes nothing. Quotes within a name are
    // doubled, as CSV requires.
    const struct {
        QString name;
        QString cell;
    } cases[] = {
        {QStringLiteral("=1"), QStringLiteral("\"'=1\"")},
        {QStringLiteral(" @x"), QStringLiteral("\"' @x\"")},
        {QStringLiteral("\u200B+1"), QStringLiteral("\"'\u200B+1\"")},
        {QStringLiteral("\u2060\uFEFF\u0001-2"), QStringLiteral("\"'\u2060\uFEFF\u0001-2\"")},
        {QStringLiteral("\tA"), QStringLiteral("\"'\tA\"")},
        {QStringLiteral("\nA"), QStringLiteral("\"'\nA\"")},
        {QStringLiteral("a=1"), QStringLiteral("\"a=1\"")},
        {QStringLiteral("김 \"민지\""), QStringLiteral("\"김 \"\"민지\"\"\"")},
    };
    for (const auto& c : cases) {
        Json reply = usageReportFixture();
        reply["actors"][0]["name"] = toStd(c.name);
        const QString csv = readReport(reply).toCsv();
        // The line breaks on both sides pin the cell to the start of a row and the count to its
        // end, so a match inside another cell cannot pass.
        EXPECT_TRUE(csv.contains(QStringLiteral("\r\n") + c.cell + QStringLiteral(",\"gpt-5 · claude-sonnet-4\",\"8\"\r\n")))
            << c.name.toStdString() << "\n" << csv.toStdString();
    }
}

TEST(CustomerCompanyUsageReport, CsvBytesEqualTheStoredFile)
{
    Json reply = usageReportFixture();
    // The second actor covers quotes in a name and an empty list of models. Its one request brings
    // the listed total to 9 of 12, and actorCount 3 still covers two actors, so the reply stays
    // valid.
    reply["actors"].push_back(Json{{"name", "김 \"민지\""}, {"models", Json::array()}, {"requests", 1}});
    // The two nulls bring unknown values into the file, next to the known ones.
    reply["pricingCurrent"] = nullptr;
    reply["deployments"] = nullptr;
    // The macro must be a string literal, since it is joined with the file name at compile time.
    QFile expected(QStringLiteral(VARNEL_CUSTOMER_TEST_FILES "/usage_report.csv"));
    // Opened without QIODevice::Text, so line endings are compared as stored and not translated.
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    const QByteArray bytes = readReport(reply).toCsv().toUtf8();
    // The byte order mark lets spreadsheet programs recognise the text as UTF-8.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes, expected.readAll());
}

TEST(CustomerCompanyUsage, ReadsTextsAndRefusesOutOfRangeAmounts)
{
    // In this reply the flags and amounts are all texts, unlike in the report above.
    const Json good{{"configured", "true"},           {"limitMicroKrw", "500000000"}, {"spentMicroKrw", "1250000"},
                    {"reservedMicroKrw", "0"},        {"periodEnd", "2026-11-30T15:00:00Z"}, {"pricingCurrent", "true"}};
    const std::optional<CustomerCompanyUsage> usage = CustomerCompanyUsage::fromJson(good);
    ASSERT_TRUE(usage);
    EXPECT_EQ(*usage, (CustomerCompanyUsage{500000000, 1250000, 0, at("2026-11-30T15:00:00Z"), true}));
    // 15:00 UTC on 30 November plus nine hours is midnight on 1 December, again held as if it were
    // UTC.
    EXPECT_EQ(usage->resetsAtSeoul(), at("2026-12-01T00:00:00Z"));

    // A "configured" other than the text "true" gives no value, and an unknown "pricingCurrent"
    // merely counts as not current. Amounts fail in three ways: a text that is no number names
    // itself in the message, a number out of range gives the common code, and a JSON number is a
    // type error.
    const struct {
        const char* key;
        Json value;
        const char* outcome;
    } cases[] = {
        {"configured", Json(true), "none"},
        {"configured", Json("false"), "none"},
        {"pricingCurrent", Json("yes"), "ok"},
        {"limitMicroKrw", Json("0"), "INVALID_COMPANY_USAGE"},
        {"spentMicroKrw", Json("-1"), "INVALID_COMPANY_USAGE"},
        {"reservedMicroKrw", Json("-1"), "INVALID_COMPANY_USAGE"},
        {"limitMicroKrw", Json("12만"), "Invalid number: 12만"},
        {"limitMicroKrw", Json(500000000), "type error"},
        {"periodEnd", Json("지난달"), "Invalid date-time in periodEnd: 지난달"},
    };
    for (const auto& c : cases) {
        Json reply = good;
        reply[c.key] = c.value;
        std::optional<CustomerCompanyUsage> read;
        QString outcome = usageOutcome([&] { read = CustomerCompanyUsage::fromJson(reply); });
        // A return without an exception can still mean an empty result, which the table calls
        // "none".
        if (outcome == u"ok" && !read)
            outcome = QStringLiteral("none");
        EXPECT_EQ(outcome, QString::fromUtf8(c.outcome)) << c.key << " " << c.value.dump();
        // Only the row with "yes" for pricingCurrent leaves a value here, and that text must not
        // count as true.
        if (read) {
            EXPECT_FALSE(read->pricingCurrent);
        }
    }
}

} // namespace
} // namespace varnel::customer_app
